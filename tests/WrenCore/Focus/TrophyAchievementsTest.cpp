/*
 * Checks which achievements a list of planted trees earns, which course is champion, and the texts
 * that go with each award. The fixture holds a calendar and a growing plant list; tests append
 * plants through add() and then read awards back through earned(), of() or awards(), which
 * recompute from the list as it stands. Times are local text turned into instants by the fixture's
 * calendar, so a test that changes the calendar does so before adding plants. The expected values
 * lean on plant indices counted from zero in the order of adding. The text tests at the end need
 * no plants and run over plain tables.
 */
#include "WrenCore/Focus/TrophyAchievements.h"

#include "support/WrenTest.h"

#include <algorithm>

namespace wren {
namespace {

using TrophyAchievements::Achievement;
using TrophyForest::Plant;
using Achievements = QList<Achievement>;

// Puts i into the first field of an otherwise fixed UUID, so idFor(9) begins with 30000009.
// Different numbers give different ids, and the same number gives the same id on every run, so
// expected values can name a plant or course without storing its id.
QUuid idFor(int i)
{
    return QUuid(0x30000000u + static_cast<uint>(i), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

class TrophyAchievementsTest : public ::testing::Test
{
protected:
    // Plants are given index order as they are added.
    Plant& add(const char* local, TreeSpecies species = TreeSpecies::oak, double minutes = 25,
               std::optional<QUuid> course = std::nullopt)
    {
        Plant plant;
        // Read before the append, so the index equals the position the plant is about to take.
        // of() and awards() rely on that match.
        plant.index = m_plants.size();
        plant.id = idFor(static_cast<int>(plant.index));
        plant.date = test::at(QString::fromLatin1(local), m_calendar);
        plant.species = species;
        plant.minutes = minutes;
        plant.groupID = course;
        m_plants.append(plant);
        // The reference points into the list, so a later add() may leave it dangling when the
        // storage grows.
        return m_plants.last();
    }
    // Nothing is cached: a test can add plants, clear the list or swap the calendar between two
    // checks and the next call sees the change.
    QHash<QUuid, Achievements> earned() const { return TrophyAchievements::earned(m_plants, m_calendar); }
    // Takes a position in m_plants, which is the plant's index as long as the list has not been
    // reordered. A plant without awards gives an empty list, because QHash::value falls back to a
    // default.
    Achievements of(qint64 index) const { return earned().value(m_plants[index].id); }
    // Every award of `kind`, as (plant index, achievement).
    QList<std::pair<qint64, Achievement>> awards(Achievement::Kind kind) const
    {
        QList<std::pair<qint64, Achievement>> found;
        const auto all = earned();
        // Walks the plant list rather than the hash, since a QHash has no dependable iteration
        // order and the results are compared as ordered lists.
        for (const Plant& plant : m_plants) {
            for (const Achievement& achievement : all.value(plant.id)) {
                if (achievement.kind == kind)
                    found.append({plant.index, achievement});
            }
        }
        return found;
    }

    // Used twice, by add() to read local times and by earned() to find days and hours. Both must
    // see the same calendar or a plant would land on a different local time.
    Calendar m_calendar = test::berlin();
    QList<Plant> m_plants;
};

TEST_F(TrophyAchievementsTest, NoPlantsEarnNothing)
{
    EXPECT_TRUE(earned().isEmpty());
    EXPECT_EQ(TrophyAchievements::courseChampion(m_plants), std::nullopt);
}

TEST_F(TrophyAchievementsTest, TheTenthPlantIsAMilestone)
{
    // All nine share one minute of one day at noon, so neither a streak nor an hour award can slip
    // in, and the tenth plant's list is exactly the milestone.
    for (int i = 0; i < 9; ++i)
        add("2025-03-10 12:00");
    EXPECT_TRUE(awards(Achievement::Kind::milestone).isEmpty());
    add("2025-03-10 12:00");
    // Index 9 is the tenth plant. It gets no firstOfKind because plant 0 already claimed oak, as
    // the next check shows.
    EXPECT_EQ(of(9), Achievements{Achievement::milestone(10)});
    EXPECT_EQ(of(0), Achievements{Achievement::firstOfKind(TreeSpecies::oak)});
}

TEST_F(TrophyAchievementsTest, EachStreakLengthIsAwardedOnceOnTheDayTheRunFirstReachesIt)
{
    add("2025-03-01 12:00");
    add("2025-03-02 12:00");
    add("2025-03-03 09:00"); // index 2: the day's first plant
    add("2025-03-03 18:00");
    // After a gap on the 4th, the 5th to the 7th make a second run of three days. It earns
    // nothing, because the length 3 was already awarded at index 2.
    add("2025-03-05 12:00");
    add("2025-03-06 12:00");
    add("2025-03-07 12:00");
    // The 10th to the 16th are seven days in a row. Seven plants came before them, so the run
    // reaches its seventh day at index 13, the last one; its third day earns no second streak(3).
    for (int day = 10; day <= 16; ++day)
        add(QStringLiteral("2025-03-%1 12:00").arg(day).toLatin1().constData());
    const QList<std::pair<qint64, Achievement>> expected{{2, Achievement::streak(3)},
                                                         {m_plants.size() - 1, Achievement::streak(7)}};
    EXPECT_EQ(awards(Achievement::Kind::streak), expected);
}

TEST_F(TrophyAchievementsTest, StreaksRunAcrossDaylightSavingChanges)
{
    // Berlin skips 02:00-03:00 on 30 March 2025, so that day lasts 23 hours.
    add("2025-03-29 23:30");
    // Only 40 minutes after the plant before, yet a new calendar day, while the next plant follows
    // almost 47 hours later and is also just one day on. Streaks therefore have to count local
    // dates; dividing elapsed time by 24 hours would break this run.
    add("2025-03-30 00:10");
    add("2025-03-31 23:50");
    EXPECT_EQ(awards(Achievement::Kind::streak), (QList<std::pair<qint64, Achievement>>{{2, Achievement::streak(3)}}));

    // Havana's midnight repeats on 3 November 2024 when the clocks go back from 01:00 to 00:00.
    m_calendar = test::calendar("America/Havana");
    // Emptying the list also restarts the indices at 0, so the award is again expected at index 2.
    m_plants.clear();
    add("2024-11-02 20:00");
    add("2024-11-03 12:00");
    add("2024-11-04 08:00");
    EXPECT_EQ(awards(Achievement::Kind::streak), (QList<std::pair<qint64, Achievement>>{{2, Achievement::streak(3)}}));
}

TEST_F(TrophyAchievementsTest, EarlyBirdAndNightOwlHours)
{
    // The pairs sit on both sides of each boundary: early bird runs from 04:00 up to but not
    // including 08:00, night owl from 23:00 through midnight up to but not including 04:00. 08:00
    // and 22:59 earn neither.
    const struct
    {
        const char* time;
        Achievements medals;
    } cases[] = {
        {"2025-06-02 07:59", {Achievement::earlyBird()}},
        {"2025-06-02 08:00", {}},
        {"2025-06-02 22:59", {}},
        {"2025-06-02 23:00", {Achievement::nightOwl()}},
        {"2025-06-02 03:59", {Achievement::nightOwl()}},
        {"2025-06-02 04:00", {Achievement::earlyBird()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        // Each award goes to the first plant that qualifies, so a plant left over from an earlier
        // case would take the medal, and of(0) would read the wrong plant.
        m_plants.clear();
        add(c.time);
        Achievements medals = of(0);
        // A lone oak also earns firstOfKind, which is not a medal. Dropping it leaves just the
        // hour awards to compare.
        medals.removeIf([](const Achievement& a) { return !a.isMedal(); });
        EXPECT_EQ(medals, c.medals);
    }
}

TEST_F(TrophyAchievementsTest, OnlyTheFirstQualifyingPlantEarnsEachOnce)
{
    // 119.9 minutes falls just short of a marathon and noon is outside both hour ranges, so plant
    // 0 earns none of the three. Plant 1 reaches exactly 120 at 05:00 and takes marathon and early
    // bird together, which leaves neither for plant 2.
    add("2025-06-02 12:00", TreeSpecies::oak, 119.9);
    add("2025-06-03 05:00", TreeSpecies::oak, 120);
    add("2025-06-04 06:00", TreeSpecies::oak, 180);
    add("2025-06-04 23:30");
    // Inside the night hours too, but index 3 took night owl at 23:30 the evening before.
    add("2025-06-05 01:00");
    EXPECT_EQ(awards(Achievement::Kind::marathon), (QList<std::pair<qint64, Achievement>>{{1, Achievement::marathon()}}));
    EXPECT_EQ(awards(Achievement::Kind::earlyBird),
              (QList<std::pair<qint64, Achievement>>{{1, Achievement::earlyBird()}}));
    EXPECT_EQ(awards(Achievement::Kind::nightOwl), (QList<std::pair<qint64, Achievement>>{{3, Achievement::nightOwl()}}));
}

TEST_F(TrophyAchievementsTest, FirstsOfSpeciesAnimalsAndCourses)
{
    // 99 lies beyond the indices used here, so the course id cannot equal a plant id.
    const QUuid course = idFor(99);
    // The plants stand two days apart at 10:00, which keeps streaks and hour awards out of the
    // exact lists below.
    add("2025-06-02 10:00", TreeSpecies::oak, 25, course);
    add("2025-06-04 10:00", TreeSpecies::bee);
    add("2025-06-06 10:00", TreeSpecies::bee, 25, course);
    EXPECT_EQ(of(0), (Achievements{Achievement::firstOfKind(TreeSpecies::oak), Achievement::firstOfCourse(course)}));
    EXPECT_EQ(of(1), (Achievements{Achievement::firstOfKind(TreeSpecies::bee), Achievement::firstAnimal()}));
    // Plant 2 repeats both the species of plant 1 and the course of plant 0, so no first is left
    // for it.
    EXPECT_TRUE(of(2).isEmpty());
}

TEST_F(TrophyAchievementsTest, MenagerieAtTheFifthAndEveryAnimalSpecies)
{
    EXPECT_EQ(TrophyAchievements::menagerieSizes(), (QList<qint64>{5, 11}));
    const QList<TreeSpecies> animals = plantsOf({PlantKind::animal});
    // An assert rather than an expect, because animals[10] is read further down and would be out
    // of range in a shorter list.
    ASSERT_EQ(animals.size(), 11);
    int day = 1;
    for (TreeSpecies animal : animals) {
        // Pads the day to two digits, so 1 becomes 01. Eleven animals on odd days end on the 21st,
        // still within May.
        add(QStringLiteral("2025-05-%1 10:00").arg(day, 2, 10, QLatin1Char('0')).toLatin1().constData(), animal);
        day += 2; // no streaks
        // The repeat takes index 3 and shifts the later animals by one: the fourth species is at
        // index 4, the fifth at 5 and the eleventh at 11. Counting plants instead of species would
        // award menagerie(5) at index 4.
        if (animal == animals[2])
            add("2025-05-05 18:00", animals[0]); // a repeat adds no species
    }
    EXPECT_EQ(awards(Achievement::Kind::menagerie),
              (QList<std::pair<qint64, Achievement>>{{5, Achievement::menagerie(5)}, {11, Achievement::menagerie(11)}}));
    EXPECT_EQ(of(11), (Achievements{Achievement::firstOfKind(animals[10]), Achievement::menagerie(11)}));
    EXPECT_EQ(TrophyAchievements::title(Achievement::menagerie(11)), QStringLiteral("Full house"));
}

TEST_F(TrophyAchievementsTest, OnePlantCollectsItsAwardsInTheFixedOrder)
{
    const QUuid course = idFor(42);
    // Four plants on the 1st and five on the 2nd make nine over two days, so the next one is both
    // the tenth plant and the third day of a streak.
    for (int i = 0; i < 9; ++i)
        add(i < 4 ? "2025-03-01 12:00" : "2025-03-02 12:00");
    add("2025-03-03 05:00", TreeSpecies::bee, 120, course);
    // QList equality compares positions, so this fixes the order of the awards as well as the set.
    // The one plant meets every condition at once: tenth, third day, 120 minutes, 05:00, first
    // bee, first animal and first of its course.
    EXPECT_EQ(of(9), (Achievements{Achievement::milestone(10), Achievement::streak(3), Achievement::marathon(),
                                   Achievement::earlyBird(), Achievement::firstOfKind(TreeSpecies::bee),
                                   Achievement::firstAnimal(), Achievement::firstOfCourse(course)}));

    // The given order of the list does not matter, only the plants' indices.
    const auto expected = earned();
    // Positions no longer match indices after this, so of() would pick the wrong plant. The whole
    // hash, keyed by plant id, is compared instead.
    std::reverse(m_plants.begin(), m_plants.end());
    EXPECT_EQ(earned(), expected);
}

TEST_F(TrophyAchievementsTest, ChampionIsTheCourseWithMostMinutesTiesByIdText)
{
    // Text order puts 0F before A1, but QUuid::operator< puts A1 first.
    const QUuid course0F(QStringLiteral("0F000000-0000-4000-C000-000000000000"));
    const QUuid courseA1(QStringLiteral("A1000000-0000-4000-8000-000000000000"));
    add("2025-06-02 10:00", TreeSpecies::oak, 60, courseA1);
    // A single course has nobody to beat, so there is no champion however many minutes it has.
    EXPECT_EQ(TrophyAchievements::courseChampion(m_plants), std::nullopt);
    // The longest session of all, but without a course, so its 200 minutes count for no one.
    add("2025-06-02 11:00", TreeSpecies::oak, 200);
    add("2025-06-02 12:00", TreeSpecies::oak, 30, course0F);
    add("2025-06-02 13:00", TreeSpecies::oak, 30, course0F);
    // Two sessions of 30 add up to 60 and tie with A1; the id that comes first as text wins.
    EXPECT_EQ(TrophyAchievements::courseChampion(m_plants), (TrophyAchievements::CourseChampion{course0F, 60}));
    // 60 + 20 = 80 now beats 60 outright, so the tie rule no longer applies.
    add("2025-06-02 14:00", TreeSpecies::oak, 20, courseA1);
    EXPECT_EQ(TrophyAchievements::courseChampion(m_plants), (TrophyAchievements::CourseChampion{courseA1, 80}));
}

TEST(TrophyAchievementsTexts, TitleDetailAndSymbolOfEveryCase)
{
    const QUuid course = idFor(5);
    // Passed to milestone and firstOfKind rows as well, whose texts must ignore it. Only the
    // firstOfCourse rows differ with and without a name.
    const std::optional<QString> name = QStringLiteral("Linear Algebra");
    const struct
    {
        Achievement achievement;
        std::optional<QString> courseName;
        const char* title;
        const char* detail;
        const char* symbol;
        // False for firstOfKind and firstOfCourse, true for the other kinds. The hour test above
        // filters on this.
        bool medal;
    } rows[] = {
        {Achievement::milestone(10), name, "10th session", "Your 10th completed session", "rosette", true},
        {Achievement::milestone(1000), {}, "1000th session", "Your 1000th completed session", "rosette", true},
        {Achievement::streak(7), {}, "7-day streak", "7 days in a row", "flame.fill", true},
        {Achievement::marathon(), {}, "Marathon", "Your first session of 2 hours or more", "figure.run", true},
        {Achievement::earlyBird(), {}, "Early bird", "Your first session finished before 8 in the morning",
         "sunrise.fill", true},
        {Achievement::nightOwl(), {}, "Night owl", "Your first session finished late at night", "moon.stars.fill",
         true},
        {Achievement::firstOfKind(TreeSpecies::oak), name, "First Oak", "The first time you grew a Oak", "leaf.fill",
         false},
        {Achievement::firstOfKind(TreeSpecies::cherry), {}, "First Cherry Blossom",
         "The first time you grew a Cherry Blossom", "leaf.fill", false},
        {Achievement::firstAnimal(), {}, "First animal", "The first animal you raised from a baby", "pawprint.fill",
         true},
        {Achievement::menagerie(5), {}, "5 animals", "You have raised 5 different animals", "pawprint.circle.fill",
         true},
        {Achievement::menagerie(11), {}, "Full house", "You have raised every kind of animal", "pawprint.circle.fill",
         true},
        {Achievement::firstOfCourse(course), name, "First Linear Algebra", "Your first session for Linear Algebra",
         "book.closed.fill", false},
        {Achievement::firstOfCourse(course), {}, "First of its course", "Your first session for this course",
         "book.closed.fill", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(TrophyAchievements::title(row.achievement, row.courseName), QString::fromLatin1(row.title));
        EXPECT_EQ(TrophyAchievements::detail(row.achievement, row.courseName), QString::fromLatin1(row.detail));
        EXPECT_EQ(TrophyAchievements::symbol(row.achievement), QString::fromLatin1(row.symbol));
        EXPECT_EQ(row.achievement.isMedal(), row.medal);
    }
}

TEST(TrophyAchievementsTexts, Ordinals)
{
    // 11, 12, 13 and 112 take "th" although they end in 1, 2 or 3, so the last two digits must be
    // looked at before the last one. 101 and 21 show that other numbers ending in 1 keep "st".
    const struct
    {
        qint64 n;
        const char* text;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
                 {13, "13th"}, {21, "21st"}, {22, "22nd"}, {112, "112th"}, {101, "101st"}, {0, "0th"}};
    for (const auto& c : cases)
        EXPECT_EQ(TrophyAchievements::ordinal(c.n), QString::fromLatin1(c.text));
}

TEST(TrophyAchievementsTexts, EqualAchievementsHashAlike)
{
    // Four entries go in and three stay: the repeated streak(3) collapses only if its hash and its
    // equality agree.
    const QSet<Achievement> set{Achievement::streak(3), Achievement::streak(3), Achievement::streak(7),
                                Achievement::firstOfKind(TreeSpecies::bee)};
    EXPECT_EQ(set.size(), 3);
    // The number is the same, so the kind has to take part in equality.
    EXPECT_NE(Achievement::milestone(3), Achievement::streak(3));
}

} // namespace
} // namespace wren
