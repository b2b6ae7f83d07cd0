/*
 * Runs the whole calendar page with a real library and database, a fixed clock and a fake calendar
 * service. Items go in through the database and come back by way of the library, events and access
 * come from the service through the calendar model, and the page turns both into header chips and
 * the week grid. Since these deliveries are asynchronous, a test prepares its data, settles, and
 * only then reads the widgets. Expected dates rest on the clock standing at Wednesday 12 March
 * 2025.
 */
#include "Features/Calendar/CalendarView.h"

#include "Features/Calendar/CalendarScreenFixture.h"
#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"
#include "Features/Calendar/DayHeaderCell.h"
#include "Features/Calendar/DayNumberBadge.h"
#include "Features/Calendar/DueChip.h"
#include "Features/Calendar/EventChip.h"
#include "Features/Calendar/WeekView.h"
#include "Features/Shared/PageHeader.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/ItemDraft.h"
#include "support/TestTime.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>

using namespace wren;
using test::at;

namespace {

class CalendarViewTest : public test::CalendarScreenFixture
{
protected:
    // Builds a fresh calendar model with one calendar, lets its first load finish, then puts a
    // shown page on top of it. The calendar is set before that load so the page never starts from
    // an empty list. Showing and activating the window matters for the shortcuts and for the
    // layout. The returned reference belongs to m_view and ends with it.
    CalendarView& page(CalendarAccess access = CalendarAccess::granted)
    {
        makeCalendar(access);
        m_service->setCalendars({calendarInfo(QStringLiteral("uni"), QStringLiteral("Uni"), QString())});
        settleFirstLoad();
        m_view = std::make_unique<CalendarView>(*m_calendar, *m_library, m_environment);
        m_view->resize(1000, 700);
        m_view->show();
        m_view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        settle();
        return *m_view;
    }

    // Sends the key to the page itself and waits for the week load it may start, so callers can
    // read the title and load count straight away.
    void press(QKeyCombination key)
    {
        QTest::keyClick(m_view.get(), key.key(), key.keyboardModifiers());
        settle();
    }

    // Stores an item and returns once the library lists it as open, because the write reaches the
    // library as a later delivery; a view built too early would miss it.
    Item addItem(const QString& title, Item::Kind kind, const QString& due, Item::Priority priority,
                 std::optional<QUuid> group = std::nullopt)
    {
        ItemDraft draft;
        draft.kind = kind;
        draft.title = title;
        draft.groupID = group;
        draft.dueAt = at(due, test::berlin());
        // An item is timed unless its text ends in 00:00: "2025-03-13 23:30" is timed, "2025-03-13
        // 00:00" only names the day. An item due exactly at midnight therefore can't be made with
        // this helper.
        draft.dueHasTime = !due.endsWith(QStringLiteral("00:00"));
        draft.priority = priority;
        const Item item = m_database.addItem(draft, std::nullopt, m_clock.now());
        EXPECT_TRUE(test::waitUntil([&] {
            return std::any_of(m_library->openItems().cbegin(), m_library->openItems().cend(),
                               [&](const Item& open) { return open.id == item.id; });
        }));
        return item;
    }

    std::unique_ptr<CalendarView> m_view;
};

} // namespace

TEST_F(CalendarViewTest, AccessDecidesTheContentAndTheChooserControl)
{
    for (const CalendarAccess access : {CalendarAccess::notAsked, CalendarAccess::denied, CalendarAccess::granted}) {
        SCOPED_TRACE(static_cast<int>(access));
        // The old page was built on the current calendar model, so it goes before page() makes the
        // next model.
        m_view.reset();
        CalendarView& view = page(access);
        QWidget* shown = view.content()->currentWidget();
        // isAncestorOf is false for a widget and itself, so the prompt and the note must sit
        // inside a page of the stack. The week view is a stack page itself and is compared
        // directly. Each pass makes exactly one of the three true.
        EXPECT_EQ(shown->isAncestorOf(view.connectPrompt()), access == CalendarAccess::notAsked);
        EXPECT_EQ(shown->isAncestorOf(view.deniedNote()), access == CalendarAccess::denied);
        EXPECT_EQ(shown == view.weekView(), access == CalendarAccess::granted);
        EXPECT_EQ(view.calendarsAction()->isEnabled(), access == CalendarAccess::granted);
        EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("10 Mar – 16 Mar 2025"));
    }
}

TEST_F(CalendarViewTest, ShortcutsMoveTheWeekAndTodayLoadsOnlyAnotherWeek)
{
    // Moving between weeks must work without calendar access too, so the page is opened before
    // access was asked for. Opening it counts as the first load.
    CalendarView& view = page(CalendarAccess::notAsked);
    EXPECT_EQ(view.weekLoads(), 1);
    press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("17 Mar – 23 Mar 2025"));
    EXPECT_EQ(view.windowTitle(), view.pageHeader()->title());
    press(Qt::CTRL | Qt::Key_Left);
    // One press only returns from 17 March to the current week; the second reaches 3 March, so
    // that today lies outside the shown week for the next step.
    press(Qt::CTRL | Qt::Key_Left);
    EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("3 Mar – 9 Mar 2025"));
    const int loads = view.weekLoads();
    press(Qt::CTRL | Qt::Key_T);
    EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("10 Mar – 16 Mar 2025"));
    EXPECT_EQ(view.weekLoads(), loads + 1);
    view.todayAction()->trigger();
    EXPECT_EQ(view.weekLoads(), loads + 1) << "today inside the shown week loads nothing";
}

TEST_F(CalendarViewTest, OpensAtEightAndKeepsTheScrollAcrossWeeks)
{
    CalendarView& view = page();
    // The top of the "08" label, which rises 6 points above its line at 8 × 48, meets the header.
    ASSERT_TRUE(test::waitUntil([&] { return view.weekView()->scrollPosition() == 384 - 6; }));
    press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(view.weekView()->scrollPosition(), 384 - 6);
}

TEST_F(CalendarViewTest, HeaderCellsMarkTodayAndListItemsDueThatDay)
{
    const ItemGroup psychology =
        m_database.addGroup(GroupDraft(QStringLiteral("Psychology"), {}, std::nullopt), m_clock.now());
    // The chips name the course from the library's courses, which come in a delivery apart from the items'.
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(m_library->activeGroups().cbegin(), m_library->activeGroups().cend(),
                           [&](const ItemGroup& group) { return group.id == psychology.id; });
    }));
    // The items go in in a different order from the one expected below, so a header that merely
    // kept the order of arrival would fail.
    addItem(QStringLiteral("late"), Item::Kind::task, QStringLiteral("2025-03-13 23:30"), Item::Priority::normal);
    addItem(QStringLiteral("Essay 10"), Item::Kind::assignment, QStringLiteral("2025-03-13 12:00"),
            Item::Priority::normal);
    addItem(QStringLiteral("Essay 2"), Item::Kind::assignment, QStringLiteral("2025-03-13 12:00"),
            Item::Priority::normal);
    addItem(QStringLiteral("<b>x</b><img src=x>"), Item::Kind::exam, QStringLiteral("2025-03-13 12:00"),
            Item::Priority::high, psychology.id);
    addItem(QStringLiteral("untimed"), Item::Kind::task, QStringLiteral("2025-03-13 00:00"), Item::Priority::normal);
    ScheduleEvent holiday;
    holiday.id = QStringLiteral("h");
    holiday.title = QStringLiteral("<b>x</b><img src=x>");
    holiday.isAllDay = true;
    holiday.start = at(QStringLiteral("2025-03-13 00:00"), test::berlin());
    // The end is exclusive: midnight on the 14th closes the 13th, so the holiday belongs to
    // Thursday alone.
    holiday.end = at(QStringLiteral("2025-03-14 00:00"), test::berlin());
    holiday.calendarID = QStringLiteral("uni");
    makeCalendar();
    m_service->setCalendars({calendarInfo(QStringLiteral("uni"), QStringLiteral("Uni"), QString())});
    m_service->setEvents({holiday});
    settleFirstLoad();
    CalendarView view(*m_calendar, *m_library, m_environment);
    settle();

    const QList<DayHeaderCell*> cells = view.weekView()->header()->cells();
    ASSERT_EQ(cells.size(), 7);
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(cells[index]->badge()->isToday(), index == 2) << index; // Wednesday 12 March
    EXPECT_EQ(cells[0]->weekdayLabel()->text(), QStringLiteral("Mon"));
    EXPECT_EQ(cells[3]->badge()->text(), QStringLiteral("13"));

    QStringList order;
    QStringList help;
    // Cell 3 is Thursday, counting from Monday as 0. The order of its chips and their help texts
    // are collected side by side, so one index names the same item in both lists.
    for (const DueChip* chip : cells[3]->dueChips()) {
        order.append(chip->item().title);
        help.append(chip->helpText());
    }
    // The item without a time leads, then the timed ones follow the clock. At 12:00 the
    // high-priority exam comes before the two normal essays, and those compare by number, so 2
    // stands before 10. The item due at 23:30 closes the list.
    EXPECT_EQ(order, (QStringList{QStringLiteral("untimed"), QStringLiteral("<b>x</b><img src=x>"),
                                  QStringLiteral("Essay 2"), QStringLiteral("Essay 10"), QStringLiteral("late")}));
    // The invisible characters U+2068 and U+2069 isolate the course name, so a name written right
    // to left can't reorder the words around it.
    EXPECT_EQ(help[1], QStringLiteral("Exam due · \u2068Psychology\u2069"));
    EXPECT_EQ(help[0], QStringLiteral("Task due"));
    // Qt guesses whether a tooltip is rich text. The <qt> wrapper settles that, which means that
    // names inside it have to be escaped.
    EXPECT_EQ(cells[3]->dueChips()[1]->toolTip(), QStringLiteral("<qt>Exam due · \u2068Psychology\u2069</qt>"));
    ASSERT_EQ(cells[3]->eventChips().size(), 1);
    EXPECT_EQ(cells[3]->eventChips().first()->title(), QStringLiteral("<b>x</b><img src=x>"));
    EXPECT_TRUE(cells[2]->dueChips().isEmpty());
}

// How many all-day events and due items fall on the one Thursday under test.
struct ChipRoomCase
{
    int events;
    int due;
};

class ChipRoomTest : public CalendarViewTest, public testing::WithParamInterface<ChipRoomCase>
{
};

// Thursday 13 March: an exam week's day fits; beyond the room, the first chips and "+N more" in the last row.
INSTANTIATE_TEST_SUITE_P(Days, ChipRoomTest,
                         testing::Values(ChipRoomCase{0, 8}, ChipRoomCase{2, 8}, ChipRoomCase{40, 2},
                                         ChipRoomCase{3, 40}, ChipRoomCase{3000, 0}));

// Traced with a room of 12: 2 events and 8 items make 10 and all show. 40 events and 2 items make
// 42, so 11 event chips show, "+31 more" fills the last row, and "Event 0011" is the first hidden
// title. With 3 events and 40 items, 3 event chips and 8 item chips show, and "Sheet 08" is the
// first hidden one.
TEST_P(ChipRoomTest, EveryEventAndItemGetsAChipWhileTheHeaderHasRoom)
{
    const ChipRoomCase chips = GetParam();
    {
        QList<ScheduleEvent> events;
        for (int index = 0; index < chips.events; ++index) {
            ScheduleEvent holiday;
            holiday.id = QStringLiteral("h%1").arg(index);
            // The zeros make text order match the index: without them "Event 10" could sort before
            // "Event 2", and the first hidden title could not be predicted. Four digits cover 3000
            // events, two digits cover 40 items.
            holiday.title = QStringLiteral("Event %1").arg(index, 4, 10, QLatin1Char('0'));
            holiday.isAllDay = true;
            holiday.start = at(QStringLiteral("2025-03-13 00:00"), test::berlin());
            holiday.end = at(QStringLiteral("2025-03-14 00:00"), test::berlin());
            holiday.calendarID = QStringLiteral("uni");
            events.append(holiday);
        }
        for (int index = 0; index < chips.due; ++index)
            addItem(QStringLiteral("Sheet %1").arg(index, 2, 10, QLatin1Char('0')), Item::Kind::task,
                    QStringLiteral("2025-03-13 12:00"), Item::Priority::normal);
        makeCalendar();
        m_service->setCalendars({calendarInfo(QStringLiteral("uni"), QStringLiteral("Uni"), QString())});
        m_service->setEvents(events);
        settleFirstLoad();
        m_view = std::make_unique<CalendarView>(*m_calendar, *m_library, m_environment);
        m_view->resize(1000, 700);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        settle();

        WeekView* week = m_view->weekView();
        const int room = week->header()->chipRoom();
        // The room depends on the page's height, so the counts below are derived from it. This
        // floor is what lets the cases with 8 and 10 chips fit.
        ASSERT_GE(room, 12) << "a full exam week never reaches the \"+N more\" line";
        const DayHeaderCell* cell = week->header()->cells().at(3);
        const int total = chips.events + chips.due;
        // When not everything fits, the "+N more" line takes a row of its own and leaves room - 1
        // for chips. A total equal to the room still fits without it.
        const int shown = total <= room ? total : room - 1;
        // Events take their rows first and due items get what is left, so 40 events can push out
        // each item.
        EXPECT_EQ(cell->eventChips().size(), std::min(chips.events, shown));
        EXPECT_EQ(cell->dueChips().size(), shown - std::min(chips.events, shown));
        if (total <= room) {
            EXPECT_EQ(cell->moreChips(), nullptr);
            return;
        }
        ASSERT_NE(cell->moreChips(), nullptr);
        EXPECT_EQ(cell->moreChips()->text(), QStringLiteral("+%1 more").arg(total - shown));
        const QString tip = cell->moreChips()->toolTip();
        // Events and items count as one list, events first. If the cut falls among the events, its
        // index is used as it is; otherwise the events are subtracted to find the item's number.
        const QString firstHidden = shown < chips.events ? QStringLiteral("Event %1").arg(shown, 4, 10, QLatin1Char('0'))
                                                         : QStringLiteral("Sheet %1").arg(shown - chips.events, 2, 10,
                                                                                          QLatin1Char('0'));
        EXPECT_TRUE(tip.startsWith(QStringLiteral("<qt>") + firstHidden)) << tip.toStdString();
        // The tooltip lists a limited number of hidden titles and counts the rest in its last
        // words, so 3000 events can't produce a tooltip taller than the screen.
        if (total - shown > DayHeaderCell::maximumListedTitles) {
            EXPECT_TRUE(tip.contains(QStringLiteral("and %1 more").arg(total - shown - DayHeaderCell::maximumListedTitles)))
                << tip.toStdString();
        }
        // However many chips a day has, the header must not squeeze out the grid below it.
        EXPECT_LE(week->header()->height(), week->height() / 2) << "the time grid keeps half the page";
    }
}

TEST_F(CalendarViewTest, TheRoomFollowsThePagesHeight)
{
    CalendarView& view = page();
    const int tall = view.weekView()->header()->chipRoom();
    // page() opens at a height of 700. Only the direction of the change and the lower bound are
    // checked, since the exact room depends on the font and style.
    view.resize(1000, 420);
    settle();
    const int small = view.weekView()->header()->chipRoom();
    EXPECT_LT(small, tall);
    EXPECT_GE(small, DayHeaderCell::minimumChipRoom);
}

TEST_F(CalendarViewTest, DeniedNoteChoosesTheFolderOnce)
{
    CalendarView& view = page(CalendarAccess::denied);
    view.deniedNote()->button()->click();
    settle();
    EXPECT_EQ(callCount(QStringLiteral("chooseFolder")), 1);
}

TEST_F(CalendarViewTest, TheChooserOpensOnceWhileGranted)
{
    CalendarView& view = page();
    view.calendarsAction()->trigger();
    ASSERT_TRUE(view.isChoosingCalendars());
    CalendarChooser* first = view.chooser();
    view.calendarsAction()->trigger();
    // A second trigger while the sheet is open must keep the same one, not stack another on top.
    EXPECT_EQ(view.chooser(), first);
    first->close();
    // The state is awaited because closing the sheet may take effect only after control returns to
    // the event loop. The pointer kept above must not be used from here on.
    ASSERT_TRUE(test::waitUntil([&] { return !view.isChoosingCalendars(); }));
}
