/*
 * Checks what the Today, Focus and Habits cards show and do over real models. A test has start()
 * build the model and wait for its first data, then makes the page or a single card over it and
 * reads the card's widgets. Events, habits and sessions go in through the calendar service, the
 * database and the session controller, so the text on a card has passed through the models. Time
 * comes from the fixture's clock, 11:00 in Berlin on Wednesday 12 March 2025 unless a test moves
 * it, and the expected rows and minutes are worked out from that.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Habits/HabitPromptRow.h"
#include "Features/Habits/HabitTickRow.h"
#include "Features/Focus/Stats/StudyBalanceBar.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HabitsCard.h"
#include "Features/Home/HomeScreenFixture.h"
#include "Features/Home/PlantThumbnail.h"
#include "Features/Home/TodayCard.h"
#include "Features/Home/TodayEventRow.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/LinkButton.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "support/DesktopFont.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace wren {
namespace {

class HomeCardsTest : public test::HomeScreenFixture
{
};

TEST_F(HomeCardsTest, TodayAsksForCalendarsUntilAccessIsGranted)
{
    start(CalendarAccess::notAsked);
    const std::unique_ptr<HomeView> view = makeView();
    EXPECT_TRUE(view->todayCard()->rows().isEmpty());
    EXPECT_EQ(view->todayCard()->messageLabel()->text(), QStringLiteral("Connect your calendars to see today's events."));
    // The link is null in this state, so code that reads link() has to allow for that.
    EXPECT_EQ(view->todayCard()->link(), nullptr);
}

TEST_F(HomeCardsTest, TodayListsAllDayFirstThenWhatIsStillAhead)
{
    start(CalendarAccess::granted);
    // At 11:00 the Gym hour ended at 09:00 and drops out, while the Tutorial, 10:30 to 11:30, is
    // still running and stays. The events are given out of order, so the order of the rows is the
    // card's own work.
    setEvents({event(QStringLiteral("Gym"), "2025-03-12 08:00", 60),
               event(QStringLiteral("Lab"), "2025-03-12 16:00", 60),
               event(QStringLiteral("Tutorial"), "2025-03-12 10:30", 60),
               event(QStringLiteral("Open day"), "2025-03-12 00:00", 24 * 60, true)},
              false);
    const std::unique_ptr<HomeView> view = makeView();
    const QList<TodayEventRow*> rows = view->todayCard()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->timeLabel()->text(), QStringLiteral("All day"));
    EXPECT_EQ(rows[0]->titleLabel()->text(), QStringLiteral("Open day"));
    EXPECT_EQ(rows[1]->timeLabel()->text(), QStringLiteral("10:30"));
    EXPECT_EQ(rows[2]->titleLabel()->text(), QStringLiteral("Lab"));
    EXPECT_EQ(view->todayCard()->messageLabel(), nullptr);

    // The same card takes a second delivery: with its one event already over, the rows go and the
    // message label, null while rows showed, is back.
    setEvents({event(QStringLiteral("Gym"), "2025-03-12 08:00", 60)}, false);
    EXPECT_TRUE(view->todayCard()->rows().isEmpty());
    EXPECT_EQ(view->todayCard()->messageLabel()->text(), QStringLiteral("Nothing else on today."));
}

// A desktop font made larger while Home shows cut "12:15 PM" to "12:15 PI" until a restart: the time boxes are
// fitted to each new font, all as wide as the widest time, and a smaller font gives the room back.
TEST_F(HomeCardsTest, TodayTimesFollowADesktopFontChangedWhileTheyShow)
{
    // Declared before the card, so it is destroyed after it.
    const test::DesktopFont usual(11);
    start(CalendarAccess::granted);
    setEvents({event(QStringLiteral("Linear Algebra"), "2025-03-12 12:15", 60),
               event(QStringLiteral("Lab"), "2025-03-12 16:00", 60),
               event(QStringLiteral("Open day"), "2025-03-12 00:00", 24 * 60, true)},
              false);
    // Built directly rather than through the page, to give it an en_US locale: the 12-hour "12:15
    // PM" is a wide text that needs more room as the font grows.
    TodayCard card(*m_model->calendar(), m_clock.now(), test::berlin(QLocale(QStringLiteral("en_US"))));
    card.resize(360, 200);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    // These row pointers are taken once and read after each font change, so the card has to refit
    // the rows it has; replacing them would leave the pointers dangling.
    const QList<TodayEventRow*> rows = card.rows();
    ASSERT_EQ(rows.size(), 3);
    ASSERT_EQ(rows[1]->timeLabel()->text(), QStringLiteral("12:15 PM"));

    // Going from 16 down to 9 points is the step that shows the boxes shrinking again.
    for (const double points : {12.0, 16.0, 9.0}) {
        SCOPED_TRACE(points);
        const test::DesktopFont changed(points);
        // Repeats the fitting rule: the widest text rounded up, but at least 64. An advance of
        // 70.2 needs 71 pixels, as 70 would cut the last letter; one of 50 still gets 64.
        int widest = 64;
        for (TodayEventRow* row : rows) {
            const QLabel* label = row->timeLabel();
            widest = std::max(widest, static_cast<int>(std::ceil(
                                          QFontMetricsF(label->font()).horizontalAdvance(label->text()))));
        }
        // The new font reached the times, and the boxes were fitted to it.
        EXPECT_EQ(rows[1]->timeLabel()->font().pointSizeF(),
                  TextStyle(TextStyle::body).font(QApplication::font()).pointSizeF());
        for (TodayEventRow* row : rows) {
            SCOPED_TRACE(row->timeLabel()->text().toStdString());
            // Equal minimum and maximum fix the width, so the layout can neither squeeze a time
            // nor stretch it out of line with the others.
            EXPECT_EQ(row->timeLabel()->minimumWidth(), widest);
            EXPECT_EQ(row->timeLabel()->maximumWidth(), widest);
        }
        // The limits are set at once, but the actual width follows when the layout next runs,
        // hence the wait.
        EXPECT_TRUE(test::waitUntil([&] {
            return std::all_of(rows.begin(), rows.end(),
                               [&](TodayEventRow* row) { return row->timeLabel()->width() == widest; });
        }));
    }
}

TEST_F(HomeCardsTest, FocusCardForANewStudent)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    FocusCard& card = *view->focusCard();
    EXPECT_EQ(card.plant()->species(), TreeSpecies::oak);
    // No progress value means no session is growing, and the plant is then drawn and described as
    // fully grown; a running session has a value, starting from the seed stage.
    EXPECT_FALSE(card.plant()->progress().has_value());
    EXPECT_EQ(card.plant()->accessibleName(), QStringLiteral("Oak, fully grown, stage 5 of 5"));
    EXPECT_TRUE(card.todayLabel()->isVisibleTo(&card));
    EXPECT_EQ(card.todayLabel()->text(), QStringLiteral("0 min"));
    EXPECT_EQ(card.plantButton()->text(), QStringLiteral("Plant 25 min"));
    EXPECT_EQ(card.coins()->amount(), 100);
    EXPECT_EQ(card.weekLabel()->text(), QStringLiteral("This week: 0 min · 0 grown · 0 lost"));
    ASSERT_NE(card.balanceBar(), nullptr);
    EXPECT_FALSE(card.balanceBar()->showsEveryCourse());
    EXPECT_EQ(card.link()->text(), QStringLiteral("Open"));
}

TEST_F(HomeCardsTest, FocusCardFollowsTheSessionAndPlantsAgainFromAResult)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    FocusCard& card = *view->focusCard();
    SessionController& controller = m_model->focus()->controller();

    controller.start(false);
    EXPECT_TRUE(card.countdownLabel()->isVisibleTo(&card));
    EXPECT_FALSE(card.plantButton()->isVisibleTo(&card));
    EXPECT_EQ(card.countdownLabel()->text(), QStringLiteral("25:00"));
    EXPECT_EQ(card.statusLabel()->text(), QStringLiteral("Growing"));
    ASSERT_TRUE(card.plant()->progress().has_value());
    EXPECT_EQ(card.plant()->accessibleName(), QStringLiteral("Oak, seed, stage 1 of 5")); // a screen reader hears it

    controller.pause();
    EXPECT_EQ(card.statusLabel()->text(), QStringLiteral("Paused"));

    // These 300 seconds pass while paused and must not count. Only the 120 seconds after resume()
    // do, so the card says 2 min, where the whole 420 seconds would give 7.
    advance(300);
    controller.resume();
    advance(120);
    controller.tick();
    controller.giveUp();
    ASSERT_EQ(controller.state().kind(), TimerState::Kind::Failed);
    // The controller fails at once, but the finished session reaches the model's list later, and
    // the day and week totals checked below depend on it.
    ASSERT_TRUE(test::waitUntil([&] { return !m_model->focus()->sessions().isEmpty(); }));
    EXPECT_TRUE(card.plantButton()->isVisibleTo(&card));
    EXPECT_FALSE(card.plant()->progress().has_value()) << "a failed result shows its plant grown";
    EXPECT_EQ(card.todayLabel()->text(), QStringLiteral("2 min"));
    EXPECT_EQ(card.weekLabel()->text(), QStringLiteral("This week: 2 min · 0 grown · 1 lost"));
    // The page's clock on the next day starts today's minutes afresh.
    advance(24 * 3600);
    view->refresh();
    EXPECT_EQ(card.todayLabel()->text(), QStringLiteral("0 min"));

    // Drops the starts recorded so far, so the single entry expected below can come only from the
    // click.
    m_starts->starts.clear();
    card.plantButton()->click();
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Running);
    ASSERT_EQ(m_starts->starts.size(), 1U);
    EXPECT_EQ(m_starts->starts[0], std::make_pair(25, false));
    // The click does two things: it starts the session and asks for the Focus page through the
    // callback given to the view.
    EXPECT_EQ(m_opened, QList<Page>{Page::Focus});
}

TEST_F(HomeCardsTest, HabitsCardWithoutHabitsOffersToAddOne)
{
    start();
    const std::unique_ptr<HomeView> view = makeView();
    HabitsCard& card = *view->habitsCard();
    EXPECT_EQ(card.summaryLabel()->text(), QStringLiteral("No habits yet."));
    ASSERT_TRUE(card.addButton()->isVisibleTo(&card));
    card.addButton()->click();
    EXPECT_EQ(m_opened, QList<Page>{Page::Habits});
    EXPECT_TRUE(card.tickRows().isEmpty());
}

TEST_F(HomeCardsTest, HabitsCardCountsTodayAndShowsOnlyTheFirstPrompt)
{
    // Set before start(), so the models are built in the evening. By 20:00 both events added
    // below, ending at 18:00 and 19:00, are over.
    m_clock.set(berlinTime("2025-03-12 20:00"));
    start(CalendarAccess::granted);
    HabitsModel& habits = *m_model->habits();
    // std::pair deduces plain character pointers here, so literals of different lengths still give
    // one type, which the braced list needs.
    for (const auto& [name, keyword] : {std::pair{"Exercise", "gym"}, std::pair{"Read", "book club"},
                                        std::pair{"Stretch", ""}}) {
        m_model->database()->addHabit(HabitDraft(QString::fromLatin1(name), QString(), 3, QStringLiteral("5 min"),
                                                 QString::fromLatin1(keyword), std::nullopt),
                                      m_clock.now());
    }
    ASSERT_TRUE(test::waitUntil([&] { return habits.habits().size() == 3; }));
    setEvents({event(QStringLiteral("Gym session"), "2025-03-12 17:00", 60),
               event(QStringLiteral("Book club"), "2025-03-12 18:00", 60)},
              false);
    // Three habits but two prompts: "gym" matches "Gym session" and "book club" matches "Book
    // club", whatever the case of the letters. The wait is needed because the view is made from
    // this finished state.
    ASSERT_TRUE(test::waitUntil([&] { return habits.prompts().size() == 2; }));

    const std::unique_ptr<HomeView> view = makeView();
    HabitsCard& card = *view->habitsCard();
    EXPECT_EQ(card.summaryLabel()->text(), QStringLiteral("0 of 3 done today"));
    EXPECT_FALSE(card.addButton()->isVisibleTo(&card));
    ASSERT_NE(card.promptRow(), nullptr);
    EXPECT_EQ(card.promptRow()->prompt(), habits.prompts().first());
    const QList<HabitTickRow*> rows = card.tickRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0]->isCompact());
    // The day is worked out from the model's clock and the Berlin zone, so the result does not
    // hang on the zone of the machine running the test.
    EXPECT_EQ(rows[0]->day(), HabitDays::logicalDay(habits.now(), test::berlin()));
}

} // namespace
} // namespace wren
