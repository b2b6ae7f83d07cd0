/*
 * Checks the wording of relative dates and the Recently Deleted sheet. deleted() writes an item
 * through the database and waits until the library has it, then open() builds the sheet over that
 * library. A restore by click or key changes the library's open items, and the row leaves the
 * sheet by a delivery of its own, so the tests wait for both.
 */
#include "Features/Tasks/TasksFixture.h"

#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/RelativeDateText.h"
#include "Features/Tasks/DeletedItemDelegate.h"
#include "Features/Tasks/DeletedItemModel.h"
#include "Features/Tasks/RecentlyDeletedText.h"
#include "Features/Tasks/RecentlyDeletedView.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace wren {
namespace {

TEST(RelativeDateTextTest, TheLargestUnitOfTheDifferenceIsWorded)
{
    const Calendar calendar = test::berlin();
    const RelativeDateText words(calendar.locale());
    const Instant now = test::at(QStringLiteral("2025-03-12 11:00"), calendar);
    struct Case
    {
        double secondsAgo;
        const char* text;
    };
    // The largest unit that fits wins and the rest is dropped: 16 days are 2 weeks and 2 days,
    // shown as 2 weeks ago. 25 hours before 11:00 is 10:00 on the previous day, hence yesterday. A
    // negative secondsAgo lies in the future.
    for (const Case& row : {Case{0, "now"}, Case{0.4, "now"}, Case{3 * 3600, "3 hours ago"},
                            Case{25 * 3600, "yesterday"}, Case{3 * 86400, "3 days ago"},
                            Case{8 * 86400, "last week"}, Case{16 * 86400, "2 weeks ago"},
                            Case{45 * 60, "45 minutes ago"}, Case{-2 * 86400, "in 2 days"}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(words.text(now - row.secondsAgo, now, calendar), QString::fromLatin1(row.text));
    }
    // Calendar units, not fixed lengths: a month back from 31 March reaches the end of February.
    const Instant endOfMarch = test::at(QStringLiteral("2025-03-31 12:00"), calendar);
    EXPECT_EQ(RelativeDateText::offset(test::at(QStringLiteral("2025-02-28 12:00"), calendar), endOfMarch, calendar),
              (RelativeDateText::Offset{-1, RelativeDateText::Unit::month}));
    // Across the spring change 24 wall-clock hours are 23 real ones and still a day.
    const Instant afterChange = test::at(QStringLiteral("2025-03-31 10:00"), calendar);
    EXPECT_EQ(RelativeDateText::offset(test::at(QStringLiteral("2025-03-30 10:00"), calendar), afterChange, calendar),
              (RelativeDateText::Offset{-1, RelativeDateText::Unit::day}));
}

class RecentlyDeletedTest : public test::TasksFixture
{
protected:
    void SetUp() override
    {
        TasksFixture::SetUp();
        m_window.resize(700, 600);
        m_window.show();
    }

    RecentlyDeletedView* open()
    {
        m_sheet = new RecentlyDeletedView(*m_library, test::berlin(), [this] { return m_clock.now(); }, &m_window);
        m_sheet->open();
        return m_sheet;
    }

    Item deleted(const QString& title, Instant when, Item::Kind kind = Item::Kind::task)
    {
        const Item item = m_database.addItem(draft(kind, title), std::nullopt, m_clock.now());
        // The deletion moment comes from the caller and may lie before the clock's now, which is
        // how a row gets to read deleted yesterday.
        m_database.deleteItem(item.id, when);
        EXPECT_TRUE(test::waitUntil([&] { return holds(m_library->deletedItems(), item.id); }));
        return item;
    }

    QWidget m_window;
    // Turns null when the sheet is destroyed, which ReturnCloses uses as its proof of closing.
    QPointer<RecentlyDeletedView> m_sheet;
};

TEST_F(RecentlyDeletedTest, RowsTellWhenTheyWereDeletedAndWhenTheyGo)
{
    deleted(QStringLiteral("Ink"), berlinTime(QStringLiteral("2025-03-11 10:00")));
    deleted(QStringLiteral("<b>x</b>"), m_clock.now(), Item::Kind::exam);
    RecentlyDeletedView* sheet = open();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Recently Deleted"));
    EXPECT_EQ(sheet->size(), QSize(RecentlyDeletedView::sheetWidth, RecentlyDeletedView::sheetHeight));
    const DeletedItemModel& model = *sheet->model();
    ASSERT_EQ(model.rowCount(), 2);
    // Rows run from the latest deletion back, so the exam deleted at 11:00 today stands above Ink
    // from the day before.
    EXPECT_EQ(model.index(0).data(Qt::DisplayRole).toString(), QStringLiteral("<b>x</b>"));
    // Removal is 30 calendar days after deletion: 12 March gives 11 April, and 11 March gives 10
    // April.
    EXPECT_EQ(model.index(0).data(DeletedItemModel::DetailRole).toString(),
              QStringLiteral("Exam \u00B7 deleted now \u00B7 removed 11 Apr 2025"));
    // Qt shows a tooltip that looks like markup as rich text, so the title is escaped there, while
    // the display role above keeps it as typed.
    EXPECT_TRUE(model.index(0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_EQ(model.index(1).data(DeletedItemModel::DetailRole).toString(),
              QStringLiteral("Task \u00B7 deleted yesterday \u00B7 removed 10 Apr 2025"));
    EXPECT_FALSE(sheet->emptyState()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->footer()->text(), QStringLiteral("Items are removed for good 30 days after you delete them."));
    EXPECT_EQ(sheet->footer()->textFormat(), Qt::PlainText);

    Item open;
    open.kind = Item::Kind::assignment;
    // Without a deletion date the detail is the kind alone.
    EXPECT_EQ(RecentlyDeletedText(test::berlin()).detail(open, m_clock.now()), QStringLiteral("Assignment"));
}

TEST_F(RecentlyDeletedTest, NothingDeletedStillShowsTheNote)
{
    RecentlyDeletedView* sheet = open();
    // isVisibleTo() asks about the state relative to the sheet, so the answer does not hang on the
    // window being exposed.
    EXPECT_TRUE(sheet->emptyState()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->emptyState()->title(), QStringLiteral("Nothing deleted"));
    EXPECT_EQ(sheet->emptyState()->symbol(), QStringLiteral("trash"));
    EXPECT_TRUE(sheet->footer()->isVisibleTo(sheet));
}

TEST_F(RecentlyDeletedTest, RestoreByClickAndBySpace)
{
    const Item first = deleted(QStringLiteral("Ink"), m_clock.now() - 60);
    const Item second = deleted(QStringLiteral("Essay"), m_clock.now());
    RecentlyDeletedView* sheet = open();
    QListView* list = sheet->list();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));

    // The button is painted by the delegate and is no widget, so its place is asked from the
    // delegate with an option carrying the row's rectangle. Row 0 is Essay, the later deletion, so
    // that is the item that comes back.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(sheet->model()->index(0));
    const auto* delegate = static_cast<DeletedItemDelegate*>(list->itemDelegate());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->buttonRect(option).center());
    ASSERT_TRUE(test::waitUntil([&] { return sheet->model()->rowCount() == 1; }));
    EXPECT_TRUE(test::waitUntil([&] { return holds(m_library->openItems(), second.id); }));
    EXPECT_FALSE(m_library->undoOffer().has_value()); // a restore offers no undo

    // Ink has moved up to row 0; Space acts on the current row, so it is made current first.
    list->setCurrentIndex(sheet->model()->index(0));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return holds(m_library->openItems(), first.id); }));
    // The deleted list arrives by its own delivery.
    EXPECT_TRUE(test::waitUntil([&] { return sheet->model()->rowCount() == 0; }));
    EXPECT_TRUE(sheet->emptyState()->isVisibleTo(sheet));
}

TEST_F(RecentlyDeletedTest, ReturnCloses)
{
    deleted(QStringLiteral("Ink"), m_clock.now());
    RecentlyDeletedView* sheet = open();
    EXPECT_TRUE(sheet->doneButton()->isDefault());
    sheet->list()->setFocus();
    QTest::keyClick(sheet->list(), Qt::Key_Return);
    // A deferred deletion waits for an event of this type; sending it here makes the pointer null
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_sheet.isNull());
}

} // namespace
} // namespace wren
