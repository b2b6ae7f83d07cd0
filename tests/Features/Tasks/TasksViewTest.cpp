/*
 * Drives the Tasks page through clicks, keys, filters, menus and sheets, over a library with a
 * real database. Writes reach the page by way of the library's deliveries, which come later, so
 * the tests wait on the library's lists before they read the page. Time is moved by hand, through
 * the clock for due sections and through the scheduler for the undo window. page() builds the view
 * on first use, shown() reads its headers or its empty state, and sheetClosed() clears away a
 * closed sheet before the next one is opened.
 */
#include "Features/Tasks/TasksFixture.h"

#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Tasks/CourseFilterButton.h"
#include "Features/Tasks/ItemEditor.h"
#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemListView.h"
#include "Features/Tasks/ItemRowGeometry.h"
#include "Features/Tasks/RecentlyDeletedView.h"
#include "Features/Tasks/TasksView.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

class TasksViewTest : public test::TasksFixture
{
protected:
    // Built on first use and kept, so filters last through a test and items can be added before or
    // after the page exists. A reference taken from it is dead once m_page is reset.
    TasksView& page()
    {
        if (!m_page) {
            m_page = std::make_unique<TasksView>(*m_library, m_environment);
            m_page->resize(900, 640);
            m_page->show();
        }
        return *m_page;
    }

    /// The headers shown, or the empty state's title and description.
    QStringList shown()
    {
        if (EmptyStateView* empty = page().shownEmptyState())
            return {empty->title(), empty->description()};
        return page().listModel()->headers();
    }

    // The toggle is painted and is no widget, so its place is worked out by ItemRowGeometry from
    // the row's rectangle and the list's font. The point is in viewport coordinates, as the mouse
    // click needs.
    QPoint centreOfToggle(int row)
    {
        const QRect rect = page().list()->visualRect(page().listModel()->index(row));
        return ItemRowGeometry(page().list()->font()).toggleRect(QRectF(rect)).center().toPoint();
    }

    // Looks the row up on each click, since an item changes rows as it moves between sections. A
    // row of -1 means the item is not listed, and then no click is sent.
    void clickToggle(const QUuid& id)
    {
        const int row = page().listModel()->rowOf(id);
        ASSERT_GE(row, 0);
        QTest::mouseClick(page().list()->viewport(), Qt::LeftButton, {}, centreOfToggle(row));
    }

    // A closed sheet is deleted by a deferred event, which has to be sent before the page's
    // pointers to it turn null. Both sheets are checked, as either one keeps the page from opening
    // a new editor.
    bool sheetClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page().editor() == nullptr && page().deletedSheet() == nullptr;
    }

    // A member of the derived class is destroyed before those of its bases, so the page goes
    // before the library it refers to.
    std::unique_ptr<TasksView> m_page;
};

TEST_F(TasksViewTest, ThePageNamesItselfAndItsControls)
{
    TasksView& view = page();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Tasks"));
    EXPECT_EQ(view.kindPicker()->label(), QStringLiteral("Show"));
    QStringList options;
    for (int index = 0; index < view.kindPicker()->count(); ++index)
        options << view.kindPicker()->button(index)->text();
    EXPECT_EQ(options, (QStringList{"All", "Tasks", "Assignments", "Exams"}));
    EXPECT_EQ(view.courseButton()->text(), QStringLiteral("All Courses"));
    EXPECT_EQ(view.courseButton()->toolTip(), QStringLiteral("Filter by course"));
    EXPECT_EQ(view.completedToggle()->accessibleName(), QStringLiteral("Show Completed"));
    EXPECT_EQ(view.completedToggle()->toolTip(), QStringLiteral("Show completed items"));
    EXPECT_EQ(view.deletedButton()->accessibleName(), QStringLiteral("Recently Deleted"));
    EXPECT_EQ(view.addButton()->accessibleName(), QStringLiteral("Add Item"));
    EXPECT_EQ(view.addButton()->toolTip(), QStringLiteral("Add Item (Ctrl+N)"));
    // In milliseconds: the page steps once a minute, and hiding it stops the steps.
    EXPECT_EQ(view.timeline()->interval(), 60'000);
    EXPECT_TRUE(view.timeline()->isActive());
    view.hide();
    EXPECT_FALSE(view.timeline()->isActive());
}

TEST_F(TasksViewTest, SectionsAndEmptyStatesFollowTheLibraryAndTheFilters)
{
    struct Case
    {
        const char* name;
        std::function<void(TasksViewTest&)> fill;
        std::optional<Item::Kind> kind;
        // Filters by the course added in the loop. It is made after the items and none belongs to
        // it, so with this set no item passes.
        bool byCourse;
        bool showCompleted;
        QStringList expected;
    };
    // Three different empty states: no open or completed items at all, nothing open, and nothing
    // that passes the filters. The first wins over the filters, as the second case shows.
    const QStringList nothingYet{"Nothing to do yet", "Add your tasks, assignments and exams."};
    const QStringList allClear{"All clear", "Nothing open."};
    const QStringList allClearFiltered{"All clear", "Nothing open with these filters."};
    const auto allDone = [](TasksViewTest& t) { t.addDone(draft(Item::Kind::task, QStringLiteral("Done"))); };
    const auto mixed = [](TasksViewTest& t) {
        // Open items are added in the reverse of the section order, so the expected headers cannot
        // come from the order of insertion.
        t.add(draft(Item::Kind::task, QStringLiteral("No date")));
        t.add(draft(Item::Kind::exam, QStringLiteral("Later"), berlinTime(QStringLiteral("2025-04-01 00:00"))));
        t.add(draft(Item::Kind::task, QStringLiteral("Week"), berlinTime(QStringLiteral("2025-03-14 00:00"))));
        // Midnight has long passed at 11:00, yet this item belongs to Today and not to Overdue: a
        // due date without a time is not late on its own day.
        t.add(draft(Item::Kind::assignment, QStringLiteral("Today"), berlinTime(QStringLiteral("2025-03-12 00:00"))));
        t.add(draft(Item::Kind::task, QStringLiteral("Overdue"), berlinTime(QStringLiteral("2025-03-10 00:00"))));
        t.addDone(draft(Item::Kind::exam, QStringLiteral("Done exam")));
    };
    // The one completed item in the mixed set is an exam, so Completed appears for exams and not
    // for tasks. Hiding completed items drops that header and leaves the others.
    const std::vector<Case> cases{
        {"empty library", [](TasksViewTest&) {}, std::nullopt, false, false, nothingYet},
        {"empty library, filtered", [](TasksViewTest&) {}, Item::Kind::exam, true, true, nothingYet},
        {"all completed", allDone, std::nullopt, false, false, allClear},
        {"all completed, shown", allDone, std::nullopt, false, true, {"Completed"}},
        {"all completed, shown, no exam done", allDone, Item::Kind::exam, false, true, allClearFiltered},
        {"no open exam", [](TasksViewTest& t) { t.add(draft(Item::Kind::task, QStringLiteral("Ink"))); },
         Item::Kind::exam, false, false, allClearFiltered},
        {"course without items", [](TasksViewTest& t) { t.add(draft(Item::Kind::task, QStringLiteral("Ink"))); },
         std::nullopt, true, false, allClearFiltered},
        {"every section", mixed, std::nullopt, false, true,
         {"Overdue", "Today", "This Week", "Later", "No Date", "Completed"}},
        {"every section, completed off", mixed, std::nullopt, false, false,
         {"Overdue", "Today", "This Week", "Later", "No Date"}},
        {"exams only", mixed, Item::Kind::exam, false, true, {"Later", "Completed"}},
        {"tasks only", mixed, Item::Kind::task, false, true, {"Overdue", "This Week", "No Date"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The page goes first, so the next case starts with fresh filters and the clearing below
        // runs with no page attached.
        m_page.reset();
        for (const Item& item : m_library->openItems())
            m_database.deleteItem(item.id, m_clock.now());
        for (const Item& item : m_library->completedItems())
            m_database.deleteItem(item.id, m_clock.now());
        // Deletions arrive by delivery too. Filling before both lists are empty would let items of
        // the last case into this one.
        ASSERT_TRUE(test::waitUntil([&] { return m_library->openItems().isEmpty() && m_library->completedItems().isEmpty(); }));
        row.fill(*this);
        // A course is added in every case, which also shows that a course alone does not count as
        // something to do: the empty library keeps its first message. The case name keeps the
        // course names apart, as courses from earlier cases stay.
        const ItemGroup course = addCourse(QStringLiteral("Course %1").arg(QString::fromLatin1(row.name)));
        page().setKind(row.kind);
        if (row.byCourse)
            page().setCourseID(course.id);
        page().setShowCompleted(row.showCompleted);
        EXPECT_EQ(shown(), row.expected);
    }
}

TEST_F(TasksViewTest, AFilterKeepsTheOrderInsideASection)
{
    // Equal in every sorting key, so only their delivered order places them.
    const Instant due = berlinTime(QStringLiteral("2025-03-20 00:00"));
    const Item first = add(draft(Item::Kind::task, QStringLiteral("Same"), due));
    const Item middle = add(draft(Item::Kind::exam, QStringLiteral("Same"), due));
    const Item last = add(draft(Item::Kind::task, QStringLiteral("Same"), due));
    ItemListModel& model = *page().listModel();
    // The test does not say which delivered order is right. It notes which of the two tasks comes
    // first and asks for the same after filtering.
    const int firstRow = model.rowOf(first.id);
    const int lastRow = model.rowOf(last.id);
    // The exam must be listed now, or its -1 after filtering would prove nothing.
    ASSERT_GE(model.rowOf(middle.id), 0);
    page().setKind(Item::Kind::task);
    EXPECT_EQ(model.rowOf(middle.id), -1);
    EXPECT_EQ(model.rowOf(first.id) < model.rowOf(last.id), firstRow < lastRow);
}

TEST_F(TasksViewTest, ATickedItemLingersDoneThenMovesToCompleted)
{
    const Item only = add(draft(Item::Kind::task, QStringLiteral("Read chapter 4")));
    ItemListModel& model = *page().listModel();
    clickToggle(only.id);
    ASSERT_TRUE(test::waitUntil(
        [&] { return holds(m_library->completedItems(), only.id) && !holds(m_library->openItems(), only.id); }));
    ASSERT_TRUE(m_library->undoOffer().has_value());
    EXPECT_EQ(m_library->undoOffer()->message, QStringLiteral("Completed \u201CRead chapter 4\u201D"));
    // The item is already completed in the library, but the page holds it in its old section while
    // the undo window runs.
    EXPECT_EQ(shown(), QStringList{"No Date"});
    const int row = model.rowOf(only.id);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(model.row(row).item->isDone()); // drawn done in its due section

    // Runs out the undo window at once, without waiting in real time. The item then leaves No
    // Date, and as completed items are hidden the page is empty.
    m_scheduler.advance(LibraryModel::undoWindowMilliseconds);
    EXPECT_EQ(shown(), (QStringList{"All clear", "Nothing open."}));

    page().setShowCompleted(true);
    EXPECT_EQ(shown(), QStringList{"Completed"});
    // Reopening does not linger: the item goes back to No Date with neither an undo offer nor a
    // lingering entry.
    clickToggle(only.id);
    ASSERT_TRUE(test::waitUntil(
        [&] { return holds(m_library->openItems(), only.id) && !holds(m_library->completedItems(), only.id); }));
    EXPECT_EQ(shown(), QStringList{"No Date"});
    EXPECT_FALSE(m_library->undoOffer().has_value());
    EXPECT_TRUE(m_library->lingering().isEmpty());
}

TEST_F(TasksViewTest, UndoWhileLingeringReturnsTheItemOpen)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    // Builds the page before the change, so it follows the tick and the undo as they happen
    // instead of starting from the end state.
    page();
    m_library->toggleDone(item);
    ASSERT_TRUE(test::waitUntil(
        [&] { return holds(m_library->completedItems(), item.id) && !holds(m_library->openItems(), item.id); }));
    m_library->undoLast();
    ASSERT_TRUE(test::waitUntil([&] { return holds(m_library->openItems(), item.id); }));
    const int row = page().listModel()->rowOf(item.id);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(page().listModel()->row(row).item->isDone());
}

TEST_F(TasksViewTest, SectionsFollowTheClockOnRefresh)
{
    // This one has a time, so it can turn overdue on its own day: at 11:31 it is one minute late.
    add(draft(Item::Kind::task, QStringLiteral("Call"), berlinTime(QStringLiteral("2025-03-12 11:30")), true));
    EXPECT_EQ(shown(), QStringList{"Today"});
    m_clock.set(berlinTime(QStringLiteral("2025-03-12 11:31")));
    EXPECT_EQ(shown(), QStringList{"Today"}); // nothing moves between steps
    page().refresh();
    EXPECT_EQ(shown(), QStringList{"Overdue"});
    EXPECT_TRUE(page().listModel()->row(1).isOverdue);
}

TEST_F(TasksViewTest, AddItemStartsFromTheFilters)
{
    const ItemGroup course = addCourse(QStringLiteral("Statistics"));
    page().edit(ItemEditor::Target::makeNew());
    ASSERT_NE(page().editor(), nullptr);
    EXPECT_EQ(page().editor()->draft().kind, Item::Kind::task);
    EXPECT_EQ(page().editor()->draft().groupID, std::nullopt);
    page().editor()->reject();
    ASSERT_TRUE(sheetClosed());

    page().setKind(Item::Kind::exam);
    page().setCourseID(course.id);
    page().addButton()->click();
    ASSERT_NE(page().editor(), nullptr);
    EXPECT_EQ(page().editor()->draft().kind, Item::Kind::exam);
    EXPECT_EQ(page().editor()->draft().groupID, course.id);
    EXPECT_EQ(page().courseButton()->text(), QStringLiteral("Statistics"));
}

TEST_F(TasksViewTest, CtrlNOpensOneEditorAndNoneOverASheet)
{
    TasksView& view = page();
    // Shortcuts work in the active window, so the key is sent after activation has come through.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_N, Qt::ControlModifier);
    ItemEditor* first = view.editor();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->target().isNew());
    // A second request leaves the open editor as it is; replacing it would lose what was typed.
    view.edit(ItemEditor::Target::makeNew());
    EXPECT_EQ(view.editor(), first);
    first->reject();
    ASSERT_TRUE(sheetClosed());

    view.showDeleted();
    ASSERT_NE(view.deletedSheet(), nullptr);
    // One sheet at a time: with Recently Deleted open the request is dropped and editor() stays
    // null.
    view.edit(ItemEditor::Target::makeNew());
    EXPECT_EQ(view.editor(), nullptr);
}

TEST_F(TasksViewTest, ADoubleClickOnARowsEmptyPartEditsIt)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    const int row = page().listModel()->rowOf(item.id);
    const QRect rect = page().list()->visualRect(page().listModel()->index(row));
    QTest::mouseDClick(page().list()->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 40, rect.center().y()));
    ASSERT_NE(page().editor(), nullptr);
    ASSERT_FALSE(page().editor()->target().isNew());
    EXPECT_EQ(page().editor()->target().item->id, item.id);
}

TEST_F(TasksViewTest, TheRowMenuEditsTogglesAndDeletes)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    const int row = page().listModel()->rowOf(item.id);
    // makeMenu() hands over the menu, so the unique_ptr deletes it. It gives null for a row
    // without an item, such as the header in row 0.
    std::unique_ptr<QMenu> menu(page().list()->makeMenu(row));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"Edit\u2026", "Mark as Done", "-", "Delete"}));
    EXPECT_EQ(page().list()->makeMenu(0 /* the header */), nullptr);

    menu->actions().last()->trigger();
    ASSERT_TRUE(test::waitUntil(
        [&] { return holds(m_library->deletedItems(), item.id) && m_library->openItems().isEmpty(); }));
    EXPECT_EQ(m_library->undoOffer()->message, QStringLiteral("Moved \u201CInk\u201D to Recently Deleted"));
    EXPECT_EQ(shown(), (QStringList{"Nothing to do yet", "Add your tasks, assignments and exams."}));
}

TEST_F(TasksViewTest, DeleteAndBackspaceDeleteTheCurrentRowWithItsUndo)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
        ItemListView* list = page().list();
        list->setCurrentIndex(page().listModel()->index(page().listModel()->rowOf(item.id)));
        QTest::keyClick(list, key);
        ASSERT_TRUE(test::waitUntil(
            [&] { return holds(m_library->deletedItems(), item.id) && m_library->openItems().isEmpty(); }));
        ASSERT_TRUE(m_library->undoOffer().has_value());
        EXPECT_EQ(m_library->undoOffer()->message, QStringLiteral("Moved \u201CInk\u201D to Recently Deleted"));
    }
}

TEST_F(TasksViewTest, SpaceTogglesTheCurrentRow)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    ItemListView* list = page().list();
    list->setCurrentIndex(page().listModel()->index(page().listModel()->rowOf(item.id)));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return holds(m_library->completedItems(), item.id); }));
    EXPECT_TRUE(m_library->lingering().contains(item.id));
}

// Tabbing into the list lands on the first item, where Space and Return act: never on a section's header.
TEST_F(TasksViewTest, EnteringTheListLandsOnItsFirstItem)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    ItemListView* list = page().list();
    QApplication::setActiveWindow(&page());
    // Row 0 is a header, so landing on the first row and landing on the first item are different
    // results here.
    ASSERT_TRUE(page().listModel()->index(0).data(ItemListModel::IsHeaderRole).toBool());
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->currentIndex().row(), page().listModel()->rowOf(item.id));
}

TEST_F(TasksViewTest, ReturnEditsTheCurrentRowAndTheMenuKeysOpenItsMenuAtTheRow)
{
    add(draft(Item::Kind::task, QStringLiteral("Ink")));
    const Item second = add(draft(Item::Kind::task, QStringLiteral("Paper")));
    ItemListView* list = page().list();
    const QModelIndex index = page().listModel()->index(page().listModel()->rowOf(second.id));
    list->setCurrentIndex(index);
    // Global coordinates, because a menu's position is global.
    const QRect row(list->viewport()->mapToGlobal(list->visualRect(index).topLeft()), list->visualRect(index).size());

    const std::pair<Qt::Key, Qt::KeyboardModifiers> menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                                  {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : menuKeys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QTest::keyClick(list, key, modifiers);
        // Read right after the key: the menu is shown without blocking, or the test would not get
        // here until it closed.
        QMenu* menu = list->shownMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Edit\u2026"));
        EXPECT_TRUE(row.contains(menu->pos())) << menu->pos().x() << "," << menu->pos().y();
        menu->actions().first()->trigger();
        // Triggering the action from code does not close the menu, so it is closed by hand.
        menu->close();
        ASSERT_NE(page().editor(), nullptr);
        EXPECT_EQ(page().editor()->target().item->id, second.id);
        page().editor()->reject();
        // While an editor is open the page drops further requests, so it has to be gone before the
        // next key.
        ASSERT_TRUE(sheetClosed());
    }

    // Return is the main key, Enter the one on the keypad; Qt reports them as different keys.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(list, key);
        ASSERT_NE(page().editor(), nullptr);
        EXPECT_EQ(page().editor()->target().item->id, second.id);
        page().editor()->reject();
        ASSERT_TRUE(sheetClosed());
    }
}

TEST_F(TasksViewTest, TheEmptyStateStaysUnderTheEditor)
{
    const QStringList nothingYet{"Nothing to do yet", "Add your tasks, assignments and exams."};
    ASSERT_EQ(shown(), nothingYet);
    page().shownEmptyState()->findChild<QPushButton*>()->click();
    ASSERT_NE(page().editor(), nullptr);
    EXPECT_EQ(shown(), nothingYet);
    EXPECT_TRUE(page().shownEmptyState()->isVisible());
}

TEST_F(TasksViewTest, CtrlNWorksWhereverTheFocusIsInTheWindow)
{
    // The page inside a window with another control, as the shell shows it beside the sidebar.
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(elsewhere);
    // Adding the page to the layout makes the window its parent, so the window deletes it.
    auto* view = new TasksView(*m_library, m_environment);
    layout->addWidget(view, 1);
    window.resize(1000, 640);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    // The key goes to the line edit, not the page, so the shortcut has to reach across the window.
    QTest::keyClick(elsewhere, Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(view->editor(), nullptr);
    EXPECT_TRUE(view->editor()->target().isNew());
    view->editor()->reject();
    // sheetClosed() is no use here: it asks page(), which would build a second page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A page not shown takes no keys.
    view->hide();
    QTest::keyClick(elsewhere, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(view->editor(), nullptr);
}

TEST_F(TasksViewTest, CourseMenuOffersActiveCoursesLiterally)
{
    const ItemGroup active = addCourse(QStringLiteral("R&D"));
    addCourse(QStringLiteral("Old Latin"), true);
    QStringList offered;
    for (QAction* action : page().courseButton()->courseMenu()->actions())
        offered << action->text();
    // "&&" is how a menu or a button shows one ampersand.
    EXPECT_EQ(offered, (QStringList{"All Courses", "R&&D"}));
    page().courseButton()->courseMenu()->actions().at(1)->trigger();
    EXPECT_EQ(page().courseID(), active.id);
    EXPECT_EQ(page().courseButton()->text(), QStringLiteral("R&&D"));
    EXPECT_TRUE(page().courseButton()->courseMenu()->actions().at(1)->isChecked());

    const Item item = add(draft(Item::Kind::task, QStringLiteral("<b>x</b>"), std::nullopt, false, active.id));
    const QModelIndex index = page().listModel()->index(page().listModel()->rowOf(item.id));
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), PlainToolTip::text(QStringLiteral("<b>x</b>")));
    EXPECT_TRUE(index.data(Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
}

TEST_F(TasksViewTest, TheChosenArchivedCourseStillNamesTheMenu)
{
    const ItemGroup course = addCourse(QStringLiteral("Latin"));
    // The course is chosen while active. Archiving takes it out of the menu, but the filter keeps
    // it and the button still finds its name.
    page().setCourseID(course.id);
    m_database.setGroupArchived(course.id, true, m_clock.now());
    // Active and archived courses arrive by separate deliveries: wait for both.
    ASSERT_TRUE(test::waitUntil([&] {
        return m_library->activeGroups().isEmpty() && !m_library->archivedGroups().isEmpty();
    }));
    EXPECT_EQ(page().courseButton()->text(), QStringLiteral("Latin"));
    // The one action left is All Courses: the chosen course names the button without being offered
    // again.
    EXPECT_EQ(page().courseButton()->courseMenu()->actions().size(), 1);
}

} // namespace
} // namespace wren
