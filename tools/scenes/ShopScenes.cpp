#include "Scene.h"
#include "SceneRun.h"

#include "Features/Focus/Shop/TreeDrawer.h"
#include "Models/AppModel.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"

namespace wren::scenes {

namespace {

/// The Focus page with the shop's drawer open over the garden.
TreeDrawer* openShopScene(SceneRun& run)
{
    run.model().setPage(Page::Focus);
    run.settle();
    run.click(QStringLiteral("treeShopButton"));
    auto* drawer = qobject_cast<TreeDrawer*>(run.find(QStringLiteral("treeDrawer")));
    run.settle();
    return drawer;
}

void tapInShopScene(SceneRun& run, TreeShop::Tab tab, TreeSpecies species)
{
    if (TreeDrawer* drawer = openShopScene(run)) {
        drawer->setTab(tab);
        run.settle();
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

    return scenes;
}

} // namespace wren::scenes
