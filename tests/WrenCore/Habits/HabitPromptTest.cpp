/*
 * Checks which calendar events lead to a question about whether a habit was done. Each test passes
 * habits, events, ticks and answered ids to make(), which always uses the fixture's fixed moment.
 * An event counts if it has ended, is not an all-day one, holds the habit's keyword and falls on
 * today's or yesterday's logical day. Each habit gets at most one prompt per day.
 */
#include "support/WrenTest.h"

#include "HabitTestSupport.h"

#include "WrenCore/Habits/HabitPrompt.h"
#include "WrenCore/Habits/HabitPromptAnswer.h"
#include "WrenCore/TextRules.h"

namespace wren {
namespace {

using namespace test::habits;
using HabitDays::TickMap;

const Calendar& habitPromptTestCal = habitCalendar();

// Tests choose the end, since that decides the day and the order; the start is simply an hour
// earlier. Title and end form the id, so two events in one list should differ in one of them.
ScheduleEvent event(const char* title, const char* end, bool allDay = false)
{
    ScheduleEvent e;
    e.id = QString::fromLatin1(title) + QLatin1Char('@') + QString::fromLatin1(end);
    e.title = QString::fromLatin1(title);
    e.end = at(end);
    e.start = e.end - 3600.0;
    e.isAllDay = allDay;
    return e;
}

class HabitPromptTest : public testing::Test
{
protected:
    const Instant now = at("2025-03-13 10:00"); // a Thursday
    const Habit gym = habit("Gym", 3, "2024-01-01 12:00", QStringLiteral("gym"));
    const QList<ScheduleEvent> events{
        event("gym", "2025-03-13 11:00"), // not over yet
        event("gym", "2025-03-13 09:00"),
        event("GYM session", "2025-03-13 02:00"), // the night belongs to Wednesday
        event("Gymnastics", "2025-03-12 18:00"),
        event("gym", "2025-03-13 00:00", true), // all day
        event("Lecture", "2025-03-13 08:00"),
    };

    QList<HabitPrompt> make(const QList<Habit>& habits, const QList<ScheduleEvent>& list,
                            const QHash<QUuid, TickMap>& ticks = {}, const QSet<QString>& answered = {}) const
    {
        return HabitPrompt::make(habits, list, ticks, answered, now, habitPromptTestCal);
    }
};

TEST_F(HabitPromptTest, EarliestEndedMatchOfTodayAndYesterday)
{
    // Wednesday has two matches, Gymnastics ending at 18:00 and the session ending at 02:00 that
    // night, and the earlier end wins. The keyword may be just a part of the title. Yesterday's
    // prompt comes before today's.
    const QList<HabitPrompt> prompts = make({gym}, events);
    const QList<HabitPrompt> expected{
        {gym.id, QStringLiteral("2025-03-12"), QStringLiteral("Gymnastics"), at("2025-03-12 18:00")},
        {gym.id, QStringLiteral("2025-03-13"), QStringLiteral("gym"), at("2025-03-13 09:00")},
    };
    EXPECT_EQ(prompts, expected);
    // ASSERT leaves the test here on a wrong size, so the indexing below cannot run past the end.
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0].id(), TextRules::uuidText(gym.id) + QStringLiteral("|2025-03-12"));
    // A prompt and its stored answer must build the same id, or an answered day would be asked
    // about again.
    EXPECT_EQ(prompts[0].id(), (HabitPromptAnswer{gym.id, QStringLiteral("2025-03-12")}.promptID()));
}

TEST_F(HabitPromptTest, EndAtNowPromptsAndEqualEndsKeepInputOrder)
{
    // An event ending exactly now has ended. With equal ends the first in the list is kept, so the
    // choice must not depend on an unstable sort.
    const QList<HabitPrompt> prompts =
        make({gym}, {event("Gym A", "2025-03-13 10:00"), event("Gym B", "2025-03-13 10:00")});
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].eventTitle, "Gym A");
}

TEST_F(HabitPromptTest, OnlyTheLastTwoLogicalDays)
{
    // 03:59 on Wednesday still belongs to Tuesday, two logical days ago; 04:00 is Wednesday.
    EXPECT_TRUE(make({gym}, {event("gym", "2025-03-12 03:59"), event("gym", "2025-03-11 12:00")}).isEmpty());
    EXPECT_EQ(make({gym}, {event("gym", "2025-03-12 04:00")}).size(), 1);
}

TEST_F(HabitPromptTest, AnsweredOrTickedDaysAndHabitsWithoutKeywordGetNone)
{
    const QString yesterdayId = TextRules::uuidText(gym.id) + QStringLiteral("|2025-03-12");
    // An answer silences only its own day: Wednesday's prompt goes and Thursday's stays.
    const QList<HabitPrompt> answered = make({gym}, events, {}, {yesterdayId});
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0].dayKey, "2025-03-13");

    // Either kind of tick settles the day, so a minimum tick is enough to stop the question.
    TickMap ticks;
    ticks.insert("2025-03-13", HabitTick::Kind::minimum);
    ticks.insert("2025-03-12", HabitTick::Kind::full);
    EXPECT_TRUE(make({gym}, events, {{gym.id, ticks}}).isEmpty());

    // An empty text is contained in every title, so an empty keyword has to be ruled out
    // explicitly, just like an absent one.
    Habit blank = gym;
    blank.calendarKeyword = QString();
    Habit none = gym;
    none.calendarKeyword.reset();
    EXPECT_TRUE(make({blank, none}, events).isEmpty());
    EXPECT_TRUE(make({gym}, {}).isEmpty());
}

TEST_F(HabitPromptTest, KeywordMatchesIgnoringCaseAndHabitsKeepTheirOrder)
{
    const Habit study = habit("Study", 5, "2024-01-01 12:00", QStringLiteral("STUDY"));
    // The gym event comes first in the list, yet the study prompt leads because the result follows
    // the order of the habits. The keyword is in capitals and the title is not, so case must be
    // ignored on both sides.
    const QList<HabitPrompt> prompts =
        make({study, gym}, {event("gym", "2025-03-13 09:00"), event("study group", "2025-03-12 20:00")});
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0].habitID, study.id);
    EXPECT_EQ(prompts[0].eventTitle, "study group");
    EXPECT_EQ(prompts[1].habitID, gym.id);
}

} // namespace
} // namespace wren
