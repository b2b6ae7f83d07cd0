/*
 * Builds the "shop" group of scenes, each a name, a window size and an action that drives the
 * running app into the state to show. Later scenes start as copies of the first, so whatever they
 * don't reassign carries over. Two helpers do the shared work: one opens the drawer from the Focus
 * page, the other goes on to choose a tab and click a species card. The last scene carries on from
 * there, accepts the purchase with a key press and checks where the keyboard focus ends up.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Focus/Shop/TreeDrawer.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace wren::scenes {

namespace {

/// The Focus page with the shop's drawer open over the garden.
TreeDrawer* openShopScene(SceneRun& run)
{
    run.model().setPage(Page::Focus);
    run.settle();
    run.click(QStringLiteral("treeShopButton"));
    // Null when the object found is not a TreeDrawer, so callers that go on to use the drawer test
    // for it.
    auto* drawer = qobject_cast<TreeDrawer*>(run.find(QStringLiteral("treeDrawer")));
    run.settle();
    return drawer;
}

void tapInShopScene(SceneRun& run, TreeShop::Tab tab, TreeSpecies species)
{
    // Without a drawer nothing is tapped and nothing is reported here; a caller that depends on
    // the tap has to check its outcome.
    if (TreeDrawer* drawer = openShopScene(run)) {
        drawer->setTab(tab);
        run.settle();
        // The card is found by object name, "card-" plus the text toString() gives for the
        // species, so that text and the cards' names have to change together.
        run.click(QStringLiteral("card-") + toString(species));
    }
}

} // namespace

std::vector<Scene> shopScenes()
{
    std::vector<Scene> scenes;

    Scene trees;
    trees.name = QStringLiteral("shop-trees");
    trees.group = QStringLiteral("shop");
    // The main window's first size.
    trees.windowSize = QSize(1000, 680);
    trees.act = [](SceneRun& run) { openShopScene(run); };
    scenes.push_back(trees);

    Scene narrow = trees;
    narrow.name = QStringLiteral("shop-trees-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    // As wide as the narrow scene but 80 pixels lower (560 against 640), so height alone separates
    // the two.
    Scene smallest = trees;
    smallest.name = QStringLiteral("shop-trees-smallest");
    smallest.windowSize = QSize(760, 560);
    scenes.push_back(smallest);

    Scene animals = trees;
    animals.name = QStringLiteral("shop-animals");
    animals.act = [](SceneRun& run) {
        if (TreeDrawer* drawer = openShopScene(run))
            drawer->setTab(TreeShop::Tab::animals);
        run.settle();
    };
    scenes.push_back(animals);

    Scene confirm = trees;
    confirm.name = QStringLiteral("shop-confirm");
    confirm.act = [](SceneRun& run) { tapInShopScene(run, TreeShop::Tab::trees, TreeSpecies::pine); };
    scenes.push_back(confirm);

    Scene shortfall = trees;
    shortfall.name = QStringLiteral("shop-shortfall");
    shortfall.act = [](SceneRun& run) { tapInShopScene(run, TreeShop::Tab::trees, TreeSpecies::elder); };
    scenes.push_back(shortfall);

    // Pine bought: the drawer gone, the keyboard back on the shop button, which names it.
    Scene bought = trees;
    bought.name = QStringLiteral("shop-bought-keyboard");
    bought.act = [](SceneRun& run) {
        tapInShopScene(run, TreeShop::Tab::trees, TreeSpecies::pine);
        // Looked up again because tapInShopScene() returns nothing. A missing drawer and a drawer
        // without a dialog both leave `box` null and share one failure.
        TreeDrawer* drawer = qobject_cast<TreeDrawer*>(run.find(QStringLiteral("treeDrawer")));
        QMessageBox* box = drawer != nullptr ? drawer->dialog() : nullptr;
        if (box == nullptr) {
            run.fail(QStringLiteral("no purchase to confirm"));
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            // Chosen by role, so the button's label and position don't matter.
            if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                // Qt sets this attribute itself when the user moves focus by key. Focus is moved
                // in code here, so it is set by hand for styles that draw the focus mark only
                // then.
                button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                button->setFocus(Qt::TabFocusReason);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(button, &press);
            }
        }
        // The sign that the purchase went through is the controller's selected species, not the
        // state of the drawer.
        run.waitUntil([&run] { return run.model().focus()->controller().selectedSpecies() == TreeSpecies::pine; });
        run.settle();
        // The window's own focus: the confirmation's window was the active one, and the main window takes the
        // keyboard back where it left it, as the desktop gives it back.
        const auto onShopButton = [&run] {
            return run.window().focusWidget() != nullptr &&
                   run.window().focusWidget()->objectName() == QStringLiteral("treeShopButton");
        };
        run.waitUntil(onShopButton);
        // Tested again because the wait may also end without the condition; the failure then names
        // the widget that holds the focus.
        if (!onShopButton()) {
            QWidget* focused = run.window().focusWidget();
            run.fail(QStringLiteral("the keyboard is on %1, not the shop button")
                         .arg(focused != nullptr ? focused->objectName() : QStringLiteral("nothing")));
            return;
        }
        // Comes after the check, so activating the window has no part in what the check saw.
        QApplication::setActiveWindow(&run.window());
        run.settle();
    };
    scenes.push_back(bought);

    return scenes;
}

} // namespace wren::scenes
