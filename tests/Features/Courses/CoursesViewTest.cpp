/*
 * Drives the courses page through its own widgets over the fixture's library model and temporary
 * store. The page cases seed courses and items, build the page, then click, trigger menu actions
 * or send key events and read back the rows, labels and edit sheet. Changes to the store reach the
 * lists later, through the event loop, so a check that depends on one sits behind waitUntil. A
 * sheet opened in one step is ended with closeEditor before the next step opens another, so a
 * sheet found open belongs to the step just taken.
 */
#include "support/WrenTest.h"

#include "Features/Courses/ArchivedCourseRow.h"
#include "Features/Courses/CourseEditor.h"
#include "Features/Courses/CourseRow.h"
#include "Features/Courses/CoursesFixture.h"
#include "Features/Courses/CoursesView.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/DisclosureButton.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/PageHeader.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace wren::test {
namespace {

// Keeps the page under test alive for the whole case and reads its rows as plain name lists, so
// that order and content are compared in one step.
class CoursesViewTest : public CoursesFixture
{
protected:
    // The fixture owns the page, so the reference holds until TearDown or another call, which
    // replaces the page. It is shown here because isVisible() on a child is false while its window
    // is hidden, and many checks below rest on isVisible().
    CoursesView& makePage()
    {
        m_page = std::make_unique<CoursesView>(*m_library);
        m_page->resize(760, 560);
        m_page->show();
        return *m_page;
    }

    // Takes the text from the label rather than the name from the group, so a comparison covers
    // what the row displays as well as the order of the rows.
    static QStringList rowNames(const CoursesView& page)
    {
        QStringList names;
        for (const CourseRow* row : page.rows())
            names.append(row->courseLabel()->text());
        return names;
    }

    static QStringList archivedNames(const CoursesView& page)
    {
        QStringList names;
        for (const ArchivedCourseRow* row : page.archivedRows())
            names.append(row->courseLabel()->text());
        return names;
    }

    // Finds a row by its group's name, not by its label. A miss is recorded with ADD_FAILURE
    // because ASSERT macros can't be used in a function that returns a value; the test runs on and
    // the caller receives null. The row belongs to the page, so look it up again after a change to
    // the library instead of keeping the pointer.
    static CourseRow* rowOf(const CoursesView& page, const QString& name)
    {
        for (CourseRow* row : page.rows()) {
            if (row->group().name == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    /// Ends the open sheet and lets it go.
    void closeEditor(CoursesView& page)
    {
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(page.editor(), nullptr);
        page.editor()->reject();
        // The closed sheet is removed by a deferred deletion, which needs an event loop or this
        // explicit flush. Without it the two checks below could still meet the old sheet.
        flushDeletes();
        EXPECT_EQ(page.editor(), nullptr);
        EXPECT_EQ(page.editing(), std::nullopt);
    }

    // Drops the page while the library model it refers to still exists, then runs the deletions
    // that closing it has posted.
    void TearDown() override
    {
        m_page.reset();
        flushDeletes();
    }

    // Null until makePage is called; a case that needs another model builds a page of its own
    // instead.
    std::unique_ptr<CoursesView> m_page;
};

// Opens the sheet in three ways, from the empty state's button, the shortcut and the header's add
// button, and expects a target for a new course from each.
TEST_F(CoursesViewTest, WithoutCoursesTheEmptyStateOffersTheEditorAsDoesCtrlN)
{
    CoursesView& page = makePage();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Courses"));
    EXPECT_EQ(page.pageHeader()->title(), QStringLiteral("Courses"));
    EXPECT_EQ(page.addButton()->toolTip(), QStringLiteral("Add Course (Ctrl+N)"));
    ASSERT_TRUE(page.emptyState()->isVisible());
    EXPECT_EQ(page.emptyState()->title(), QStringLiteral("No courses yet"));
    EXPECT_EQ(page.emptyState()->symbol(), QStringLiteral("books.vertical"));
    EXPECT_EQ(page.emptyState()->description(), QStringLiteral("Add the courses you're taking this semester."));
    EXPECT_TRUE(page.footer()->isVisible());
    EXPECT_EQ(page.footer()->text(),
              QStringLiteral("Archiving a course hides it from pickers but keeps its items and history."));
    EXPECT_FALSE(page.archivedDisclosure()->isVisible());

    ASSERT_NE(page.emptyState()->button(), nullptr);
    EXPECT_EQ(page.emptyState()->button()->text(), QStringLiteral("Add Course"));
    page.emptyState()->button()->click();
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_TRUE(page.editor()->target().isNew());
    // editing() holds the target while the sheet is open; closeEditor then expects it to be empty
    // again.
    EXPECT_EQ(page.editing(), CourseEditorTarget::makeNew());
    closeEditor(page);

    // A window shortcut fires only while its window is active, so the key is held back until
    // activation has gone through.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(&page, Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_TRUE(page.editor()->target().isNew());
    closeEditor(page);

    page.addButton()->click();
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_TRUE(page.editor()->target().isNew());
}

TEST_F(CoursesViewTest, TheEmptyStateWaitsForTheFirstLists)
{
    addCourse(QStringLiteral("Psychology"));
    // The fixture's own model has finished loading by now, so a second one over the same store is
    // needed to see a page whose lists haven't arrived. It is declared before the page and so
    // outlives it.
    LibraryModel starting(m_database, m_environment);
    CoursesView page(starting);
    page.show();
    // Read before any waiting. The store already holds a course, so an empty state here would
    // claim there are none merely because the lists are still on their way.
    EXPECT_FALSE(page.emptyState()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return starting.isLoaded(); }));
    EXPECT_FALSE(page.emptyState()->isVisible());
    EXPECT_EQ(rowNames(page), QStringList({"Psychology"}));
}

// One archived course is enough to keep the empty state away, even with no active rows.
TEST_F(CoursesViewTest, OnlyArchivedCoursesShowTheFooterAndACollapsedArchivedSection)
{
    archiveCourse(addCourse(QStringLiteral("History")));
    CoursesView& page = makePage();
    EXPECT_FALSE(page.emptyState()->isVisible());
    EXPECT_TRUE(page.rows().isEmpty());
    EXPECT_TRUE(page.footer()->isVisible());
    ASSERT_TRUE(page.archivedDisclosure()->isVisible());
    EXPECT_EQ(page.archivedDisclosure()->text(), QStringLiteral("Archived"));
    EXPECT_FALSE(page.archivedDisclosure()->isExpanded());
    EXPECT_FALSE(page.showArchived());
    // The archived row is built while the section is collapsed and is merely hidden, so its
    // presence and its visibility are checked apart.
    ASSERT_EQ(page.archivedRows().size(), 1);
    EXPECT_FALSE(page.archivedRows().first()->isVisible());
}

TEST_F(CoursesViewTest, RowsShowCodeAndCountsOfOpenItemsOnly)
{
    const ItemGroup one = addCourse(QStringLiteral("Psychology"), QStringLiteral("PSY1001"));
    const ItemGroup none = addCourse(QStringLiteral("Statistics"));
    // The spaces and tags are deliberate: the row is expected to show the code trimmed, with the
    // tags as literal characters.
    const ItemGroup two = addCourse(QStringLiteral("Biology"), QStringLiteral(" <b>BIO</b> "));
    addItem(one);
    addItem(two, QStringLiteral("Lab report"));
    addItem(two, QStringLiteral("Quiz"));
    const Item done = addItem(two, QStringLiteral("Done already"));
    const Item gone = addItem(two, QStringLiteral("Deleted"));
    m_database.setItemDone(done.id, true, m_clock.now());
    m_database.deleteItem(gone.id, m_clock.now());
    // Biology has four items, of which one is done and one deleted, so 4 - 1 - 1 = 2. A count of 2
    // is reached only after both changes have arrived, since one alone leaves 3.
    ASSERT_TRUE(waitUntil([&] { return m_library->openCount(two) == 2; }));

    CoursesView& page = makePage();
    // The rows stand in the order the courses were added, which here differs from the alphabetical
    // one.
    EXPECT_EQ(rowNames(page), QStringList({"Psychology", "Statistics", "Biology"}));
    const struct
    {
        QString name;
        QString count;
        std::optional<QString> code;
    } expected[] = {{QStringLiteral("Psychology"), QStringLiteral("1 open item"), QStringLiteral("PSY1001")},
                    {QStringLiteral("Statistics"), QStringLiteral("0 open items"), std::nullopt},
                    {QStringLiteral("Biology"), QStringLiteral("2 open items"), QStringLiteral("<b>BIO</b>")}};
    for (const auto& row : expected) {
        SCOPED_TRACE(row.name.toStdString());
        CourseRow* shown = rowOf(page, row.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->countLabel()->text(), row.count);
        EXPECT_EQ(shown->editButton()->text(), QStringLiteral("Edit\u2026"));
        // A course without a code has no code label at all, not an empty one, so the layout checks
        // further down don't apply to it.
        if (!row.code) {
            EXPECT_EQ(shown->codeLabel(), nullptr);
            continue;
        }
        ASSERT_NE(shown->codeLabel(), nullptr);
        EXPECT_EQ(shown->codeLabel()->text(), *row.code);
        // QLabel guesses the format by default and would render the tags as bold text.
        EXPECT_EQ(shown->codeLabel()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(shown->codeLabel()->font().fixedPitch());
        // Between the name and the count.
        EXPECT_LT(shown->courseLabel()->geometry().right(), shown->codeLabel()->geometry().left());
        EXPECT_LT(shown->codeLabel()->geometry().right(), shown->countLabel()->geometry().left());
    }

    // The counts follow the open items.
    m_database.setItemDone(done.id, false, m_clock.now());
    // Reopening the done item raises the count from 2 to 3, while the deleted one stays out. The
    // row is looked up at each poll because an update may have replaced it.
    ASSERT_TRUE(waitUntil([&] {
        return rowOf(page, QStringLiteral("Biology"))->countLabel()->text() == u"3 open items";
    }));
}

// Only 1 takes the singular, so 0 reads "items", and 1234 is written without a grouping separator.
TEST(CourseRowCount, WritesPlainDigits)
{
    EXPECT_EQ(CourseRow::countText(1), QStringLiteral("1 open item"));
    EXPECT_EQ(CourseRow::countText(0), QStringLiteral("0 open items"));
    EXPECT_EQ(CourseRow::countText(1234), QStringLiteral("1234 open items"));
}

TEST_F(CoursesViewTest, DoubleClickEditButtonAndMenuEachEditThatCourse)
{
    addCourse(QStringLiteral("Psychology"));
    // The second of two courses is the one edited, so a sheet that opened for the first row would
    // fail the comparison of targets.
    const ItemGroup stats = addCourse(QStringLiteral("Statistics"), QStringLiteral("STA1"));
    CoursesView& page = makePage();
    CourseRow* row = rowOf(page, QStringLiteral("Statistics"));
    ASSERT_NE(row, nullptr);
    // The order of the actions matters beyond this test: others trigger Archive by its index, 1.
    ASSERT_EQ(row->contextMenu()->actions().size(), 2);
    EXPECT_EQ(row->contextMenu()->actions()[0]->text(), QStringLiteral("Edit\u2026"));
    EXPECT_EQ(row->contextMenu()->actions()[1]->text(), QStringLiteral("Archive"));

    // The double clicks land on the labels, not on the row's bare area, so they must work over the
    // text too. The lambdas share one row pointer, which holds because opening and rejecting the
    // sheet changes no course.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"double click on the count", [&] { QTest::mouseDClick(row->countLabel(), Qt::LeftButton); }},
        {"double click on the name", [&] { QTest::mouseDClick(row->courseLabel(), Qt::LeftButton); }},
        {"Edit button", [&] { row->editButton()->click(); }},
        {"menu", [&] { row->contextMenu()->actions()[0]->trigger(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        act();
        ASSERT_NE(page.editor(), nullptr);
        EXPECT_EQ(page.editing(), CourseEditorTarget::existing(stats));
        EXPECT_EQ(page.editor()->nameField()->text(), QStringLiteral("Statistics"));
        closeEditor(page);
    }
}

TEST_F(CoursesViewTest, TheRowsContextMenuPopsUpOnRequest)
{
    addCourse(QStringLiteral("Psychology"));
    CoursesView& page = makePage();
    CourseRow* row = page.rows().first();
    EXPECT_EQ(row->contextMenuPolicy(), Qt::CustomContextMenu);
    // With this policy Qt reports a context menu request as this signal, so emitting it stands for
    // a right click. The next check runs straight after it, which requires a menu that opens
    // without blocking.
    Q_EMIT row->customContextMenuRequested(QPoint(4, 4));
    EXPECT_TRUE(row->contextMenu()->isVisible());
    row->contextMenu()->hide();
}

TEST_F(CoursesViewTest, ArchiveMovesTheCourseAndUndoPutsItBackInPlace)
{
    // The course to archive lies between two others, so an undo that put it back at either end
    // would show.
    addCourse(QStringLiteral("Algebra"));
    addCourse(QStringLiteral("Biology"));
    addCourse(QStringLiteral("Chemistry"));
    CoursesView& page = makePage();

    rowOf(page, QStringLiteral("Biology"))->contextMenu()->actions()[1]->trigger();
    // The active and archived lists arrive one after the other, so the wait covers both; testing
    // one could catch the page halfway.
    ASSERT_TRUE(waitUntil([&] { return page.archivedRows().size() == 1 && page.rows().size() == 2; }));
    EXPECT_EQ(rowNames(page), QStringList({"Algebra", "Chemistry"}));
    EXPECT_EQ(archivedNames(page), QStringList({"Biology"}));
    EXPECT_TRUE(page.archivedDisclosure()->isVisible());
    EXPECT_FALSE(page.archivedDisclosure()->isExpanded());
    ASSERT_TRUE(m_library->undoOffer().has_value());
    EXPECT_EQ(m_library->undoOffer()->message, QStringLiteral("Archived \u201CBiology\u201D"));

    m_library->undoLast();
    ASSERT_TRUE(waitUntil([&] { return page.archivedRows().isEmpty() && page.rows().size() == 3; }));
    EXPECT_EQ(rowNames(page), QStringList({"Algebra", "Biology", "Chemistry"}));
    EXPECT_FALSE(page.archivedDisclosure()->isVisible());
}

TEST_F(CoursesViewTest, ArchivedCoursesListNewestFirstAndRestoreBringsThemBack)
{
    const ItemGroup first = addCourse(QStringLiteral("Algebra"));
    const ItemGroup second = addCourse(QStringLiteral("Biology"));
    addCourse(QStringLiteral("Chemistry"));
    archiveCourse(first);
    // Gives the two courses different archive times, a minute apart, so newest first has one
    // answer: Biology before Algebra.
    m_clock.advance(60);
    archiveCourse(second);
    CoursesView& page = makePage();

    page.archivedDisclosure()->click();
    EXPECT_TRUE(page.showArchived());
    EXPECT_EQ(archivedNames(page), QStringList({"Biology", "Algebra"}));
    ArchivedCourseRow* newest = page.archivedRows().first();
    EXPECT_TRUE(newest->isVisible());
    EXPECT_EQ(newest->restoreButton()->text(), QStringLiteral("Restore"));
    EXPECT_EQ(newest->contextMenuPolicy(), Qt::DefaultContextMenu);
    // The course fades; the working button keeps the text colour of an enabled button.
    const QPalette& shown = newest->restoreButton()->palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::ButtonText), page.palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_NE(newest->courseLabel()->palette().color(QPalette::WindowText), page.palette().color(QPalette::WindowText));

    // A double click on an archived row opens nothing.
    QTest::mouseDClick(newest, Qt::LeftButton);
    EXPECT_EQ(page.editor(), nullptr);

    // The last row is Algebra, the older of the two, so Biology remains as the one archived row.
    page.archivedRows().last()->restoreButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page.rows().size() == 2 && page.archivedRows().size() == 1; }));
    EXPECT_EQ(rowNames(page), QStringList({"Algebra", "Chemistry"}));
    EXPECT_TRUE(page.showArchived()); // kept across the rebuild
    EXPECT_TRUE(page.archivedRows().first()->isVisible());
    // Unlike archiving from a row's menu, restoring leaves no undo offer behind.
    EXPECT_FALSE(m_library->undoOffer().has_value());

    page.archivedRows().first()->restoreButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page.archivedRows().isEmpty() && page.rows().size() == 3; }));
    // Biology is restored last yet returns between the other two.
    EXPECT_EQ(rowNames(page), QStringList({"Algebra", "Biology", "Chemistry"}));
    EXPECT_FALSE(page.archivedDisclosure()->isVisible());
}

TEST_F(CoursesViewTest, RestoringBesideASameNamedActiveCourseFailsInTheAppWideError)
{
    const ItemGroup old = addCourse(QStringLiteral("Economie"));
    archiveCourse(old);
    // Added once the first course is archived. The two names differ in case and in an accent, and
    // the restore below still treats them as the same name.
    addCourse(QStringLiteral("ÉCONOMIE"));
    CoursesView& page = makePage();
    page.archivedDisclosure()->click();

    page.archivedRows().first()->restoreButton()->click();
    // Read right after the click with no wait, so the failure must be reported before the click
    // returns.
    EXPECT_EQ(m_library->errorMessage(), QStringLiteral("You already have a course with that name."));
    // Lets pending updates reach the page, so the checks below show that the refused restore moved
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(archivedNames(page), QStringList({"Economie"}));
    EXPECT_EQ(rowNames(page), QStringList({"ÉCONOMIE"}));
}

TEST_F(CoursesViewTest, ARebuildKeepsTheScrollPosition)
{
    for (int index = 0; index < 40; ++index)
        addCourse(QStringLiteral("Course %1").arg(index, 2, 10, QLatin1Char('0')));
    CoursesView& page = makePage();
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    // A range above 100 is needed, because setValue would otherwise clamp the position and the
    // final comparison would fail for the wrong reason.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);

    addItem(m_library->activeGroups().first());
    // The new count on the first row proves that the page has taken in the change before the
    // scroll bar is read.
    ASSERT_TRUE(waitUntil([&] { return page.rows().first()->countLabel()->text() == u"1 open item"; }));
    EXPECT_EQ(bar->value(), 100);
}

} // namespace
} // namespace wren::test
