/*
 * Checks the weekly habit review: which single sentence it suggests, when a week counts as
 * slipped, and how ticks are counted per habit. The message builders spell out each expected
 * sentence in full, so changed wording in the review must be changed here too. Each suggestion
 * case goes through suggest(), which keys the tick maps by habit id and asks for the advice on the
 * case's day. Dates and weeks all come from the one shared habit calendar, whose weeks start on
 * Monday.
 */
#include "support/WrenTest.h"

#include "HabitTestSupport.h"

#include "WrenCore/Habits/HabitReview.h"

#include <limits>

namespace wren {
namespace {

using namespace test::habits;
using HabitDays::TickMap;

const Calendar& cal = habitCalendar();

// 10 March 2025 is a Monday, so all four days lie in one calendar week. Each is given as midnight
// and stands for the day that begins then.
const char* const monday = "2025-03-10 00:00";
const char* const thursday = "2025-03-13 00:00";
const char* const saturday = "2025-03-15 00:00";
const char* const sunday = "2025-03-16 00:00";

const QString nothingToChange = QStringLiteral("Nothing to change. Keep going.");

// The minimum in brackets is the text habit() gives every habit it builds. A habit with its own
// minimumText needs its sentence written out, as Exercise does below.
QString reminder(const char* name, int count, int target)
{
    return QStringLiteral("%1 is at %2 of %3. On bad days do the minimum (a little) instead of skipping.")
        .arg(QLatin1String(name))
        .arg(count)
        .arg(target);
}

// The proposal is one day less than the target, so 5 becomes 4.
QString lowerIt(const char* name, int target)
{
    return QStringLiteral("%1 missed its target two weeks running. Lower it from %2 to %3 days for now, then raise "
                          "it again once it feels easy.")
        .arg(QLatin1String(name))
        .arg(target)
        .arg(target - 1);
}

QString slipping(const char* name, const char* weekday)
{
    // The two-argument form of arg() fills both markers in one pass, and %2 occurs twice. The "s"
    // after it is plain text that makes "Tuesdays" of "Tuesday".
    return QStringLiteral("%1 keeps slipping on %2s. Try moving it earlier in the day, or to a different time slot "
                          "on %2s.")
        .arg(QLatin1String(name), QLatin1String(weekday));
}

QString minimumHeavy(const char* name)
{
    return QLatin1String(name) + QStringLiteral(" held, but mostly on minimum days. Try pinning it to a fixed time "
                                                "slot so the full version gets easier.");
}

// Takes the map by value, so the caller's ticks stay as they were.
TickMap withMinimum(TickMap ticks, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        ticks.insert(QString::fromLatin1(key), HabitTick::Kind::minimum);
    return ticks;
}

struct SuggestionCase
{
    const char* name;
    const char* today;
    QList<Habit> habits;
    QList<TickMap> ticks; // per habit, in order
    QString expected;
};

QString suggest(const SuggestionCase& c)
{
    // habit() derives the id from the name, so two habits of one case need different names, or the
    // second map would replace the first.
    QHash<QUuid, TickMap> ticks;
    // Runs over the tick maps, not the habits: a case may list fewer maps than habits, but never
    // more, since habits[i] is read for each one.
    for (qsizetype i = 0; i < c.ticks.size(); ++i)
        ticks.insert(c.habits[i].id, c.ticks[i]);
    return HabitReview::suggestion(c.habits, ticks, at(c.today), cal);
}

// The cases also fix the order of the rules. For a slipped habit a repeated weekday comes first,
// then two missed weeks, then the reminder of the minimum. Only when no habit slipped is a
// minimum-heavy week mentioned.
TEST(HabitReviewTest, Suggestions)
{
    Habit exercise = habit("Exercise", 3, "2025-03-10 08:00");
    exercise.minimumText = QStringLiteral("10 min walk or stretch");

    // Journal on Wednesday 12 March has 1 tick and 5 days left, so 7 is out of reach. It missed
    // Tuesday three times, on 25 February, 4 March and 11 March, and that outranks lowering the
    // target. A weekday needs at least two misses and must lead alone: two Tuesdays against two
    // Thursdays fall through to the next rule. In the minimum-heavy cases 2 minimum days of 4 are
    // enough, 2 of 5 are not, and 1 of 2 is too few although it is half.
    const SuggestionCase cases[] = {
        {"no habits", thursday, {}, {}, nothingToChange},
        {"journal slips on Tuesdays", "2025-03-12 00:00", {habit("Journal", 7, "2025-01-01 09:00")},
         {fullFromTo("2025-02-17", "2025-03-10", {"2025-02-25", "2025-03-04"})}, slipping("Journal", "Tuesday")},
        {"reading missed two weeks", saturday, {habit("Reading", 5, "2023-06-01 09:00")},
         {fullOn({"2025-03-10", "2025-03-11"})}, lowerIt("Reading", 5)},
        {"exercise is reminded of its minimum", sunday, {exercise}, {fullOn({"2025-03-10"})},
         QStringLiteral("Exercise is at 1 of 3. On bad days do the minimum (10 min walk or stretch) instead of "
                        "skipping.")},

        // Weekday rule.
        {"two Tuesdays against one Thursday", thursday, {habit("Run", 7)},
         {fullFromTo("2025-02-17", "2025-03-12", {"2025-03-11", "2025-03-04", "2025-03-06"})},
         slipping("Run", "Tuesday")},
        {"two Tuesdays against two Thursdays", thursday, {habit("Run", 7)},
         {fullFromTo("2025-02-17", "2025-03-12", {"2025-03-11", "2025-03-04", "2025-03-06", "2025-02-27"})},
         lowerIt("Run", 7)},
        {"a single miss names no weekday", thursday, {habit("Run", 7)},
         {fullFromTo("2025-02-17", "2025-03-12", {"2025-03-11"})}, reminder("Run", 2, 7)},
        {"a missed Tuesday in a held week adds nothing", sunday, {habit("Run", 6)},
         {fullFromTo("2025-02-17", "2025-03-15", {"2025-03-11", "2025-03-04"})}, reminder("Run", 5, 6)},
        {"today is no miss, ticked or not", sunday, {habit("Run", 7)},
         {fullFromTo("2025-02-17", "2025-03-15", {"2025-03-09"})}, lowerIt("Run", 7)},
        {"days before the habit existed are no misses", sunday, {habit("New", 7, "2025-03-12 10:00")},
         {fullOn({"2025-03-13", "2025-03-14"})}, reminder("New", 2, 7)},

        // Two-weeks rule.
        {"target 1 never lowered", sunday, {habit("Floss", 1)}, {{}}, reminder("Floss", 0, 1)},
        {"target 3 lowered to 2", sunday, {habit("Floss", 3)}, {{}}, lowerIt("Floss", 3)},
        {"habit created on last week's Sunday", sunday, {habit("Floss", 3, "2025-03-09 20:00")}, {{}},
         lowerIt("Floss", 3)},
        {"habit created this Monday", sunday, {habit("Floss", 3, "2025-03-10 20:00")}, {{}},
         reminder("Floss", 0, 3)},

        // Minimum reminder: the largest shortfall first, the earlier habit on a tie.
        {"shortfall 4 before 2", sunday,
         {habit("Two", 3, "2025-03-10 08:00"), habit("Four", 5, "2025-03-10 08:00")},
         {fullOn({"2025-03-11"}), fullOn({"2025-03-11"})}, reminder("Four", 1, 5)},
        {"equal shortfalls", sunday, {habit("First", 3, "2025-03-10 08:00"), habit("Second", 4, "2025-03-10 08:00")},
         {fullOn({"2025-03-11"}), fullOn({"2025-03-11", "2025-03-12"})}, reminder("First", 1, 3)},

        // Minimum-heavy rule, only while nothing slipped.
        {"4 of 4 with 2 minimum", sunday, {habit("Walk", 4)},
         {withMinimum(fullOn({"2025-03-10", "2025-03-11"}), {"2025-03-12", "2025-03-13"})}, minimumHeavy("Walk")},
        {"5 with 2 minimum", sunday, {habit("Walk", 4)},
         {withMinimum(fullOn({"2025-03-10", "2025-03-11", "2025-03-14"}), {"2025-03-12", "2025-03-13"})},
         nothingToChange},
        {"1 minimum", sunday, {habit("Walk", 2)}, {withMinimum(fullOn({"2025-03-10"}), {"2025-03-12"})},
         nothingToChange},
        {"below target on a Monday", monday, {habit("Walk", 4)},
         {withMinimum(fullOn({"2025-03-10"}), {"2025-03-12", "2025-03-13"})}, nothingToChange},
        {"another habit slipped", sunday, {habit("Walk", 4, "2025-03-10 08:00"), habit("Floss", 3, "2025-03-10 08:00")},
         {withMinimum(fullOn({"2025-03-10", "2025-03-11"}), {"2025-03-12", "2025-03-13"}), {}},
         reminder("Floss", 0, 3)},
    };
    for (const SuggestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(suggest(c), c.expected);
    }
}

struct SlipCase
{
    const char* today;
    qint64 count;
    qint64 target;
    bool slipped;
};

// Today still counts as a day left, except on the last day of the week, where the count alone
// decides.
TEST(HabitReviewTest, SlippedWhenTheDaysLeftCannotReachTheTarget)
{
    // Monday 0 + 7 days reaches 7, Tuesday 0 + 6 does not. Saturday 3 + 2 reaches 5, 2 + 2 does
    // not. On Sunday 4 of 5 has slipped. The largest qint64 is there because adding the days left
    // to it would overflow.
    const SlipCase cases[] = {
        {monday, 0, 7, false},   {"2025-03-11 00:00", 0, 7, true}, {saturday, 3, 5, false},
        {saturday, 2, 5, true},  {sunday, 4, 5, true},             {sunday, 5, 5, false},
        {sunday, std::numeric_limits<qint64>::max(), 5, false},
    };
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today << " " << c.count << " of " << c.target);
        EXPECT_EQ(HabitReview::slipped(c.count, c.target, at(c.today), cal), c.slipped);
    }
}

TEST(HabitReviewTest, RowsCountTheWeekOfToday)
{
    const Habit walk = habit("Walk", 5);
    const Habit read = habit("Read", 2);
    // 9 March is the Sunday before and must not count. 16 March lies after the Thursday asked
    // about but in the same week, so it does.
    const TickMap ticks = withMinimum(fullOn({"2025-03-09", "2025-03-10", "2025-03-11", "2025-03-16"}),
                                      {"2025-03-12", "2025-03-15"});
    // Only Walk has an entry in the map. Read must still get a row, with zero counts.
    const QList<HabitReview::Row> rows = HabitReview::rows({walk, read}, {{walk.id, ticks}}, at(thursday), cal);
    // Walk has 10, 11, 12, 15 and 16 March, which makes 5 ticks, 2 of them minimum. The rows keep
    // the order of the habits.
    const QList<HabitReview::Row> expected{{walk, 5, 2}, {read, 0, 0}};
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].held());
    EXPECT_FALSE(rows[1].held());
}

} // namespace
} // namespace wren
