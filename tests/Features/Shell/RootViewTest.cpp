#include "Features/Shell/RootView.h"

#include "Features/Focus/FocusView.h"
#include "Features/Home/HomeView.h"
#include "Features/Shared/UndoBanner.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Features/Tasks/ItemEditor.h"
#include "Features/Tasks/TasksView.h"
#include "Models/AppModelFixture.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace wren::test {

class RootViewTest : public AppModelFixture
{
};

TEST_F(RootViewTest, APageMaySwitchPagesFromItsOwnButtonAndTheTitleFollows)
{
    const auto model = makeModel();
    PageRegistry pages;
    QPointer<QPushButton> button;
    pages.set(Page::Tasks, [&button](AppModel& app, QWidget* parent) -> QWidget* {
        auto* page = new QWidget(parent);
        page->setWindowTitle(QStringLiteral("Tasks"));
        button = new QPushButton(QStringLiteral("Open the calendar"), page);
        QObject::connect(button, &QPushButton::clicked, &app, [&app] { app.setPage(Page::Calendar); });
        return page;
    });
    RootView root(*model, m_services.shell(), pages);
    root.show();
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Wrenfold"));

    model->setPage(Page::Tasks);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Tasks \u2014 Wrenfold"));
    root.pageView()->setWindowTitle(QStringLiteral("Tasks (3)"));
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Tasks (3) \u2014 Wrenfold"));

    // The click's handler is still on the stack of the page it replaces.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(model->page(), Page::Calendar);
    EXPECT_NE(qobject_cast<PlaceholderPage*>(root.pageView()), nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Wrenfold"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(RootViewTest, TheStandardFocusPageIsTheFocusView)
{
    const auto model = makeModel();
    RootView root(*model, m_services.shell());
    root.show(); // pages are built when seen
    model->setPage(Page::Focus);
    EXPECT_NE(qobject_cast<FocusView*>(root.pageView()), nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Focus \u2014 Wrenfold"));
}

// The student clicks "Tasks" in the sidebar, which keeps the keyboard focus, and presses Ctrl+N: the page's
// shortcut works wherever the focus is in the window, and not while a sheet is open.
TEST_F(RootViewTest, CtrlNRightAfterChoosingTasksInTheSidebarOpensTheEditor)
{
    const auto model = makeModel();
    // The first-run sheet, itself a sheet, would take the keys: set-up is done.
    model->setup()->setShowing(false);
    RootView root(*model, m_services.shell());
    root.resize(1000, 680);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    QListWidget* sidebar = root.sidebar();
    ASSERT_NE(sidebar, nullptr);
    const int tasksRow = static_cast<int>(Pages::all().indexOf(Page::Tasks));
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {},
                      sidebar->visualItemRect(sidebar->item(tasksRow)).center());
    auto* tasks = qobject_cast<TasksView*>(root.pageView());
    ASSERT_NE(tasks, nullptr);
    // The focus stays outside the page, where a shortcut of the page's own children would not reach.
    ASSERT_FALSE(tasks->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(root.window(), Qt::Key_N, Qt::ControlModifier);
    ItemEditor* editor = root.findChild<ItemEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->target().isNew());
    EXPECT_EQ(tasks->editor(), editor);

    // While the sheet is open the window takes no page keys: still the one editor.
    QTest::keyClick(root.window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(root.findChildren<ItemEditor*>().size(), 1);
    editor->reject();
}

namespace {

/// Whether all of `control` shows: inside the viewport of every scroll area around it.
bool wholeInView(const QWidget& control)
{
    const QRect own(control.mapTo(control.window(), QPoint(0, 0)), control.size());
    for (const QWidget* around = control.parentWidget(); around != nullptr; around = around->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(around)) {
            const QWidget* view = area->viewport();
            if (view->isAncestorOf(&control) && !QRect(view->mapTo(control.window(), QPoint(0, 0)), view->size()).contains(own))
                return false;
        }
    }
    return true;
}

} // namespace

// In the smallest window the home page runs below the fold. Shift+Tab from the sidebar goes round to the page's
// last control, and Tab in from the sidebar to its first, also with the page read to its foot: either way the
// control the keyboard lands on shows.
TEST_F(RootViewTest, TabFromTheSidebarLandsOnAControlInView)
{
    const auto model = makeModel();
    model->setup()->setShowing(false);
    RootView root(*model, m_services.shell());
    root.resize(760, 560);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    model->setPage(Page::Home);
    QCoreApplication::processEvents();
    QListWidget* sidebar = root.sidebar();
    ASSERT_NE(sidebar, nullptr);
    auto* home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    ASSERT_GT(home->scrollArea()->verticalScrollBar()->maximum(), 0) << "the page fits; the test needs it to scroll";
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        // Going forward, the student had read the page to its foot before going back to the sidebar.
        home->scrollArea()->verticalScrollBar()->setValue(forward ? home->scrollArea()->verticalScrollBar()->maximum()
                                                                  : 0);
        sidebar->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(sidebar, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* landed = QApplication::focusWidget();
        ASSERT_NE(landed, nullptr);
        ASSERT_TRUE(root.pageView()->isAncestorOf(landed)) << landed->metaObject()->className();
        EXPECT_TRUE(wholeInView(*landed)) << landed->objectName().toStdString() << " "
                                          << landed->metaObject()->className();
    }
}

// Most launches never offer an undo: the banner is made at the first offer, over the page.
TEST_F(RootViewTest, TheUndoBannerIsMadeAtTheFirstOfferToUndo)
{
    const auto model = makeModel();
    RootView root(*model, m_services.shell());
    root.show();
    EXPECT_EQ(root.findChild<UndoBanner*>(), nullptr);

    ItemDraft draft;
    draft.title = QStringLiteral("Essay");
    const Item item = model->database()->addItem(draft, std::nullopt, m_clock.now());
    model->library()->deleteItem(item);
    auto* banner = root.findChild<UndoBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->shortcutEnabled());
    EXPECT_EQ(root.findChildren<UndoBanner*>().size(), 1);
}

} // namespace wren::test
