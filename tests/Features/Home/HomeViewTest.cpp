/*
 * Drives the whole home view on a fake clock and a fake calendar service, and reads the result
 * from its cards and labels. A test sets the clock and starts a model through the fixture, makes
 * the view, changes data or time, and then looks at what the view holds. Changes that arrive
 * through the models need settle() or waitUntil() before they can be checked, while a moved clock
 * needs refresh() or a new show(). Most tests leave the view unshown and ask isVisibleTo(), so
 * only the timer and grid tests open it.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/CalendarChooser.h"
#include "Features/Home/CardGridLayout.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HabitsCard.h"
#include "Features/Home/HomeCard.h"
#include "Features/Home/HomeHeader.h"
#include "Features/Home/HomeScreenFixture.h"
#include "Features/Home/LectureRow.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Home/TodayCard.h"
#include "Features/Shared/LinkButton.h"
#include "Models/SetupModel.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/Habits/HabitDraft.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace wren {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class HomeViewTest : public test::HomeScreenFixture
{
};

// The rows stand on both sides of each change: morning begins at 05:00, afternoon at 12:00 and
// evening at 17:00, and evening lasts through the night until 04:59.
TEST_F(HomeViewTest, GreetsByTheHourOfTheRedraw)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    struct Case
    {
        const char* time;
        const char* greeting;
    };
    for (const Case& row : {Case{"2025-03-12 04:59", "Good evening"}, Case{"2025-03-12 05:00", "Good morning"},
                            Case{"2025-03-12 11:59", "Good morning"}, Case{"2025-03-12 12:00", "Good afternoon"},
                            Case{"2025-03-12 16:59", "Good afternoon"}, Case{"2025-03-12 17:00", "Good evening"}}) {
        SCOPED_TRACE(row.time);
        // The clock has to move before refresh(), as the redraw takes the hour from it.
        m_clock.set(berlinTime(row.time));
        view->refresh();
        EXPECT_EQ(view->header()->greetingLabel()->text(), QString::fromLatin1(row.greeting));
    }
    // The last row left the clock at 17:00 on 12 March, which this date comes from.
    EXPECT_EQ(view->header()->dateLabel()->text(), QStringLiteral("Wednesday, 12 March"));
    EXPECT_FALSE(view->header()->quipLabel()->text().isEmpty());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Home"));
}

TEST_F(HomeViewTest, TheRedrawTimerRunsOnlyWhileShown)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    // The interval is in milliseconds, so a shown page redraws every 30 seconds.
    EXPECT_EQ(view->redrawTimer().interval(), 30'000);
    view->show();
    EXPECT_TRUE(view->redrawTimer().isActive());
    view->hide();
    EXPECT_FALSE(view->redrawTimer().isActive());
    // The time changes while the view is hidden and its timer stands still. No refresh() follows,
    // and the test does not wait for a tick, so show() itself has to redraw or the page would come
    // back with an old greeting.
    m_clock.set(berlinTime("2025-03-12 18:00"));
    view->show();
    EXPECT_TRUE(view->redrawTimer().isActive());
    EXPECT_EQ(view->header()->greetingLabel()->text(), QStringLiteral("Good evening"));
}

TEST_F(HomeViewTest, SetupSlotNeedsAModelAnOpenChecklistNoDismissalAndNoSheet)
{
    start(CalendarAccess::granted);
    SetupModel& setup = *m_model->setup();
    setup.setShowing(false);
    // Without a setup model there is nothing to show, even with the sheet closed. This view lives
    // for this one statement only.
    EXPECT_FALSE(makeView(nullptr)->wantsSetupCard());

    const std::unique_ptr<HomeView> view = makeView(&setup);
    // Adding the label to the slot's layout makes the slot its parent, so it is deleted with the
    // view and needs no owner here.
    auto* card = new QLabel(QStringLiteral("set-up card"));
    view->setupSlot()->layout()->addWidget(card);
    EXPECT_TRUE(view->wantsSetupCard());

    setup.setShowing(true);
    EXPECT_FALSE(view->wantsSetupCard());
    // The view itself is not shown in this test, so isVisible() would be false in every case.
    // isVisibleTo() tells whether the slot would appear if the view did.
    EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));
    // From here on the slot is checked straight after each setter, with no refresh() between, so
    // it must follow the setup model's changes by itself.
    setup.setShowing(false);
    EXPECT_TRUE(view->setupSlot()->isVisibleTo(view.get()));

    setup.setCardDismissed(true);
    EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));
    setup.setCardDismissed(false);
    EXPECT_TRUE(view->setupSlot()->isVisibleTo(view.get()));

    // Finishing every task closes the checklist, and the card goes with the last one.
    m_model->database()->addGroup(GroupDraft(QStringLiteral("Analysis"), QStringLiteral("MATH101"), std::nullopt),
                                  m_clock.now());
    m_model->database()->addHabit(HabitDraft(QStringLiteral("Read"), QString(), 3, QStringLiteral("1 page"), QString(), std::nullopt),
                                  m_clock.now());
    m_model->library()->capture(QStringLiteral("essay draft"), Item::Kind::task);
    // The second argument marks the events' calendar as a lecture calendar, the last thing the
    // checklist needs after the group, the habit and the task.
    setEvents({event(QStringLiteral("MATH101 Lecture"), "2025-03-12 14:00", 90)}, true);
    // The checklist fills in as the models report their data, so the test waits for it and then
    // lets the view catch up with settle().
    ASSERT_TRUE(test::waitUntil([&] { return setup.checklist().isComplete(); }));
    settle();
    EXPECT_FALSE(view->wantsSetupCard());
    EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));
}

// At a start with everything set up, the card showed for a moment with the lecture calendars as not chosen: the
// calendar had not told its calendars yet. It waits for every model its checklist reads, and then stays away.
TEST_F(HomeViewTest, TheSetupCardWaitsForTheChecklistsFirstRead)
{
    start(CalendarAccess::granted);
    m_model->database()->addGroup(GroupDraft(QStringLiteral("Analysis"), QStringLiteral("MATH101"), std::nullopt),
                                  m_clock.now());
    m_model->database()->addHabit(
        HabitDraft(QStringLiteral("Read"), QString(), 3, QStringLiteral("1 page"), QString(), std::nullopt),
        m_clock.now());
    m_model->library()->capture(QStringLiteral("essay draft"), Item::Kind::task);
    setEvents({event(QStringLiteral("MATH101 Lecture"), "2025-03-12 14:00", 90)}, true);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->setup()->checklist().isComplete(); }));
    // The first model is let go before the next is made. Assigning makeModel() directly would keep
    // the old one alive until the new one was built, and two models would share the same stored
    // data.
    m_model.reset();

    // The next start: the database answers at once, the calendar service only when told to.
    m_model = makeModel();
    const CalendarInfo uni{QStringLiteral("uni"), QStringLiteral("University"), QString(), EventColor{0.2, 0.4, 0.8}};
    m_calendarService->setCalendars({uni});
    SetupModel& setup = *m_model->setup();
    setup.setShowing(false);
    const std::unique_ptr<HomeView> view = makeView(&setup);
    view->setupSlot()->layout()->addWidget(new QLabel(QStringLiteral("set-up card")));
    // The expectation sits inside the polled condition on purpose: it runs at every poll, so a
    // card that shows for a moment and goes again still fails the test. The wait ends once
    // library, habits and setup are loaded, with the calendar left out.
    ASSERT_TRUE(test::waitUntil([&] {
        EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));
        return m_model->library()->isLoaded() && m_model->habits()->isLoaded() && setup.isLoaded();
    }));
    // The calendar is now the one model still without an answer. The card must stay away on its
    // account alone, because a checklist read now could not know the lecture calendars.
    EXPECT_FALSE(m_model->calendar()->isLoaded());
    EXPECT_FALSE(view->wantsSetupCard());
    EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));

    // Lets the calendar service answer. The checklist turns out complete from the data of the
    // first run, so the card has no moment at which it may appear.
    settle();
    ASSERT_TRUE(m_model->calendar()->isLoaded());
    EXPECT_TRUE(setup.checklist().isComplete());
    EXPECT_FALSE(view->setupSlot()->isVisibleTo(view.get()));
}

// Each row names what the card shows: a note widget while access is missing, the choose prompt
// when access is granted but no lecture calendar is picked, or the lecture rows. The header link
// depends on access alone.
TEST_F(HomeViewTest, NextUpFollowsCalendarAccess)
{
    struct Case
    {
        CalendarAccess access;
        bool lectures;
        const char* note;
        bool link;
    };
    for (const Case& row : {Case{CalendarAccess::notAsked, false, "ConnectCalendarsPrompt", false},
                            Case{CalendarAccess::denied, false, "CalendarsDeniedNote", false},
                            Case{CalendarAccess::granted, false, nullptr, true},
                            Case{CalendarAccess::granted, true, nullptr, true}}) {
        SCOPED_TRACE(toString(row.access).toStdString() + (row.lectures ? " with lectures" : ""));
        start(row.access);
        if (row.access == CalendarAccess::granted)
            setEvents({event(QStringLiteral("Analysis"), "2025-03-12 14:00", 90)}, row.lectures);
        const std::unique_ptr<HomeView> view = makeView();
        NextUpCard& card = *view->nextUpCard();
        EXPECT_EQ(card.link() != nullptr, row.link);
        if (card.link()) {
            EXPECT_EQ(card.link()->text(), QStringLiteral("Calendars…"));
        }
        if (row.note) {
            ASSERT_NE(card.accessNote(), nullptr);
            // The note is known only by its class name, which the meta-object gives with the
            // namespace in front. Renaming the class, or dropping its Q_OBJECT macro, changes this
            // text.
            EXPECT_EQ(QString::fromLatin1(card.accessNote()->metaObject()->className()),
                      QStringLiteral("wren::") + QString::fromLatin1(row.note));
        } else if (!row.lectures) {
            ASSERT_NE(card.chooseButton(), nullptr);
            // The prompt's button and the header link open the one chooser.
            card.chooseButton()->click();
            ASSERT_TRUE(view->isChoosingCalendars());
            // The QPointer turns null when the dialog is destroyed, so it does not dangle after
            // the close below. The second click must bring back this same dialog and not stack
            // another on it.
            QPointer<QDialog> chooser = view->chooser();
            EXPECT_NE(qobject_cast<CalendarChooser*>(chooser.data()), nullptr);
            card.link()->click();
            EXPECT_EQ(view->chooser(), chooser.data());
            chooser->close();
            // A deferred delete waits for an event loop to take over, which does not happen inside
            // a test body. It is delivered by hand here, so that isChoosingCalendars() is asked
            // after the dialog is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(view->isChoosingCalendars());
            EXPECT_EQ(card.chooseButton()->text(), QStringLiteral("Choose Lecture Calendars…"));
            EXPECT_EQ(card.messageLabel()->text(), QStringLiteral("Which of your calendars hold your lectures? "
                                                                  "Wrenfold uses them for “Next up”."));
        } else {
            ASSERT_EQ(card.rows().size(), 1);
            EXPECT_EQ(card.rows()[0]->titleLabel()->text(), QStringLiteral("Analysis"));
        }
        // Clears the model for the next row's start(). The view of this row lives until the end of
        // the loop body, so it is destroyed after its model.
        m_model.reset();
    }
}

TEST_F(HomeViewTest, NextUpShowsTheCurrentAndNextLectureTinted)
{
    m_clock.set(berlinTime("2025-03-12 10:15"));
    start(CalendarAccess::granted);
    ScheduleEvent current = event(QStringLiteral("Linear Algebra"), "2025-03-12 10:00", 90);
    current.location = QStringLiteral("Room 2.14");
    ScheduleEvent other = event(QStringLiteral("Seminar"), "2025-03-12 14:00", 90);
    // An empty location must give no place label at all, which the null check on the second row
    // confirms.
    other.location = QString();
    // This event covers the whole day, including now, yet it is no lecture to attend: three events
    // go in and two rows come out.
    ScheduleEvent allDay = event(QStringLiteral("Holiday"), "2025-03-12 00:00", 24 * 60, true);
    setEvents({current, other, allDay}, true);
    const std::unique_ptr<HomeView> view = makeView();
    const QList<LectureRow*> rows = view->nextUpCard()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->label()->text(), QStringLiteral("Now · until 11:30"));
    // The expected colour is worked out from the view's palette, so the check holds in a light and
    // a dark theme.
    EXPECT_EQ(rows[0]->label()->palette().color(QPalette::WindowText),
              LectureRow::tintColor(HomeText::LectureTint::green, view->palette()));
    ASSERT_NE(rows[0]->placeLabel(), nullptr);
    EXPECT_EQ(rows[0]->placeLabel()->text(), QStringLiteral("Room 2.14"));
    EXPECT_EQ(rows[1]->label()->text(), QStringLiteral("Next · 14:00 · in 3 h 45 min"));
    EXPECT_EQ(rows[1]->label()->palette().color(QPalette::WindowText),
              LectureRow::tintColor(HomeText::LectureTint::accent, view->palette()));
    EXPECT_EQ(rows[1]->placeLabel(), nullptr);
    EXPECT_EQ(rows[1]->courseLabel(), nullptr);

    // After the last lecture: the text, and the rows go at the next redraw.
    m_clock.set(berlinTime("2025-03-12 16:00"));
    view->refresh();
    EXPECT_TRUE(view->nextUpCard()->rows().isEmpty());
    EXPECT_EQ(view->nextUpCard()->messageLabel()->text(), QStringLiteral("No lectures in the next three weeks."));
}

TEST_F(HomeViewTest, CardsShowNothingUntilTheirFirstDataArrives)
{
    // The start page paints before the data comes: no moment of "nothing due" or "No habits yet." on a full week.
    m_model = makeModelBeforeFirstPaint();
    const std::unique_ptr<HomeView> view = makeView();
    // "Not known yet" looks different by card: these two have no empty label until data arrives,
    // while the habit summary and the week line exist from the start but stay hidden.
    EXPECT_EQ(view->dueSoonCard()->emptyLabel(), nullptr);
    EXPECT_EQ(view->deadlinesCard()->emptyLabel(), nullptr);
    EXPECT_FALSE(view->habitsCard()->summaryLabel()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->focusCard()->weekLabel()->isVisibleTo(view.get()));

    // Waiting for the future blocks this thread, so what the launch posted to it is handled only
    // afterwards, by settle() and waitUntil().
    m_model->finishLaunch().waitForFinished();
    settle();
    ASSERT_TRUE(test::waitUntil([&] { return m_model->isDataReady(); }));
    ASSERT_NE(view->dueSoonCard()->emptyLabel(), nullptr);
    EXPECT_EQ(view->dueSoonCard()->emptyLabel()->text(), QStringLiteral("Nothing due in the next week."));
    EXPECT_EQ(view->habitsCard()->summaryLabel()->text(), QStringLiteral("No habits yet."));
    EXPECT_TRUE(view->habitsCard()->summaryLabel()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->focusCard()->weekLabel()->isVisibleTo(view.get()));
}

TEST_F(HomeViewTest, GridGivesOneColumnWhenNarrowAndThreeWhenWide)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    // Positions are set by the layout, so the view has to be shown and its events processed before
    // geometry() means anything. The same holds after the second resize.
    view->resize(1100 + 20, 900);
    view->show();
    QCoreApplication::processEvents();
    // Equal tops put today, due soon and deadlines side by side in the first row. The focus card
    // is the fourth and starts below them.
    const QRect today = view->todayCard()->geometry();
    EXPECT_EQ(view->dueSoonCard()->geometry().top(), today.top());
    EXPECT_EQ(view->deadlinesCard()->geometry().top(), today.top());
    EXPECT_GT(view->focusCard()->geometry().top(), today.top());
    EXPECT_EQ(CardGridLayout::columns(view->todayCard()->parentWidget()->width()), 3);

    // In one column the cards share their left edge, and each of the compared ones starts below
    // the bottom of the one before.
    view->resize(580, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->todayCard()->geometry().left(), view->dueSoonCard()->geometry().left());
    EXPECT_GT(view->dueSoonCard()->geometry().top(), view->todayCard()->geometry().bottom());
    EXPECT_GT(view->habitsCard()->geometry().top(), view->focusCard()->geometry().bottom());
}

} // namespace
} // namespace wren
