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

using namespace wren;
using test::at;

namespace {

class CalendarViewTest : public test::CalendarScreenFixture
{
protected:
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

    void press(QKeyCombination key)
    {
        QTest::keyClick(m_view.get(), key.key(), key.keyboardModifiers());
        settle();
    }

    Item addItem(const QString& title, Item::Kind kind, const QString& due, Item::Priority priority,
                 std::optional<QUuid> group = std::nullopt)
    {
        ItemDraft draft;
        draft.kind = kind;
        draft.title = title;
        draft.groupID = group;
        draft.dueAt = at(due, test::berlin());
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
        m_view.reset();
        CalendarView& view = page(access);
        QWidget* shown = view.content()->currentWidget();
        EXPECT_EQ(shown->isAncestorOf(view.connectPrompt()), access == CalendarAccess::notAsked);
        EXPECT_EQ(shown->isAncestorOf(view.deniedNote()), access == CalendarAccess::denied);
        EXPECT_EQ(shown == view.weekView(), access == CalendarAccess::granted);
        EXPECT_EQ(view.calendarsAction()->isEnabled(), access == CalendarAccess::granted);
        EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("10 Mar – 16 Mar 2025"));
    }
}

TEST_F(CalendarViewTest, ShortcutsMoveTheWeekAndTodayLoadsOnlyAnotherWeek)
{
    CalendarView& view = page(CalendarAccess::notAsked);
    EXPECT_EQ(view.weekLoads(), 1);
    press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(view.pageHeader()->title(), QStringLiteral("17 Mar – 23 Mar 2025"));
    EXPECT_EQ(view.windowTitle(), view.pageHeader()->title());
    press(Qt::CTRL | Qt::Key_Left);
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
    for (const DueChip* chip : cells[3]->dueChips()) {
        order.append(chip->item().title);
        help.append(chip->helpText());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("untimed"), QStringLiteral("<b>x</b><img src=x>"),
                                  QStringLiteral("Essay 2"), QStringLiteral("Essay 10"), QStringLiteral("late")}));
    EXPECT_EQ(help[1], QStringLiteral("Exam due · \u2068Psychology\u2069"));
    EXPECT_EQ(help[0], QStringLiteral("Task due"));
    EXPECT_EQ(cells[3]->dueChips()[1]->toolTip(), QStringLiteral("<qt>Exam due · \u2068Psychology\u2069</qt>"));
    ASSERT_EQ(cells[3]->eventChips().size(), 1);
    EXPECT_EQ(cells[3]->eventChips().first()->title(), QStringLiteral("<b>x</b><img src=x>"));
    EXPECT_TRUE(cells[2]->dueChips().isEmpty());
}

TEST_F(CalendarViewTest, ADayWithManyItemsDueShowsAFewChipsAndTheRestInPlusMore)
{
    for (int index = 0; index < 40; ++index)
        addItem(QStringLiteral("Sheet %1").arg(index, 2, 10, QLatin1Char('0')), Item::Kind::task,
                QStringLiteral("2025-03-13 12:00"), Item::Priority::normal);
    addItem(QStringLiteral("Line one\nline two"), Item::Kind::task, QStringLiteral("2025-03-13 13:00"),
            Item::Priority::normal);
    addItem(QStringLiteral("Alone"), Item::Kind::task, QStringLiteral("2025-03-14 12:00"), Item::Priority::normal);
    makeCalendar();
    settleFirstLoad();
    CalendarView view(*m_calendar, *m_library, m_environment);
    settle();

    const QList<DayHeaderCell*> cells = view.weekView()->header()->cells();
    ASSERT_EQ(cells.size(), 7);
    ASSERT_EQ(cells[3]->dueChips().size(), DayHeaderCell::maximumDueChips - 1);
    EXPECT_EQ(cells[3]->dueChips().first()->item().title, QStringLiteral("Sheet 00"));
    ASSERT_NE(cells[3]->moreDue(), nullptr);
    EXPECT_EQ(cells[3]->moreDue()->text(), QStringLiteral("+37 more"));
    const QString tip = cells[3]->moreDue()->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("Sheet 04"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("Sheet 03"))) << "its chip shows it";
    EXPECT_TRUE(tip.contains(QStringLiteral("and 17 more"))) << tip.toStdString();
    EXPECT_EQ(cells[4]->dueChips().size(), 1);
    EXPECT_EQ(cells[4]->moreDue(), nullptr);
    EXPECT_LT(cells[3]->sizeHint().height(), 200) << "the time grid stays in view";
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
    EXPECT_EQ(view.chooser(), first);
    first->close();
    ASSERT_TRUE(test::waitUntil([&] { return !view.isChoosingCalendars(); }));
}
