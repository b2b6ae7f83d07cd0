/*
 * Checks the path from a stored focus session to a row of plants, and the geometry used to show
 * and hit them. trophySession() turns a record into a Session, plants() filters, sorts and places
 * sessions, and the other functions work on plant counts, positions or minutes. Slots lie 135
 * apart with the first at 90, and most expected numbers follow from those two figures. session()
 * and evenPlants() supply the input, the latter without jitter so that distances can be worked out
 * by hand.
 */
#include "WrenCore/Focus/TrophyForest.h"

#include "WrenCore/FocusSession.h"

#include "support/WrenTest.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

using TrophyForest::IndexRange;
using TrophyForest::Plant;
using TrophyForest::Session;

constexpr double trophyForestTestNan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

QUuid trophyForestTestIdFor(int i)
{
    return QUuid(0x10000000u + static_cast<uint>(i), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

Session session(int i, double minutes, bool completed = true)
{
    // End dates lie one hour apart and rise with i, so date order is the order of i. Coins differ
    // per session too, which shows whether values stay with their plant.
    return Session{trophyForestTestIdFor(i), TreeSpecies::pine, Instant(1.7e9 + i * 3600.0), minutes, 30 + i, std::nullopt,
                   completed};
}

// Plants exactly on their slots, as if there were no jitter.
QList<Plant> evenPlants(int count)
{
    QList<Plant> plants;
    for (int i = 0; i < count; ++i) {
        Plant plant;
        plant.index = i;
        // Plant 4, for example, stands at 90 + 540 = 630.
        plant.x = 90 + 135.0 * i;
        plants.append(plant);
    }
    return plants;
}

TEST(TrophyForestTest, TrophySessionReadsTheStoredRecord)
{
    FocusSession record;
    record.id = trophyForestTestIdFor(1);
    record.endedAt = Instant(1.7e9);
    // 1530 seconds are 25.5 minutes, so the conversion must keep the fraction.
    record.plannedSeconds = 1530;
    record.outcome = FocusSession::Outcome::gaveUp;
    record.coins = 12;
    // An unknown species name falls back to oak instead of failing the conversion.
    record.species = QStringLiteral("not-a-species");
    record.groupID = trophyForestTestIdFor(9);
    EXPECT_EQ(TrophyForest::trophySession(record),
              (Session{trophyForestTestIdFor(1), TreeSpecies::oak, Instant(1.7e9), 25.5, 12, trophyForestTestIdFor(9), false}));

    record.outcome = FocusSession::Outcome::completed;
    record.species = QStringLiteral("capybara");
    const Session completed = TrophyForest::trophySession(record);
    EXPECT_TRUE(completed.completed);
    EXPECT_EQ(completed.species, TreeSpecies::capybara);
}

TEST(TrophyForestTest, FirstFourPlantsHaveTheirRepeatableJitterAndAlternatingDepth)
{
    const QList<Plant> plants =
        TrophyForest::plants({session(0, 25), session(1, 67.5), session(2, 120), session(3, 20)});
    ASSERT_EQ(plants.size(), 4);
    // The slots are at 90, 225, 360 and 495, so each x is a slot plus a small offset. Depth is
    // positive for even indices and negative for odd ones. The scale of 25 minutes is 0.8 + 0.35 *
    // (25 - 15) / 105.
    const struct
    {
        double x;
        double depth;
        double scale;
    } expected[] = {{90.93, 8.73, 0.8 + 0.35 * 10 / 105}, {224.04, -7.09, 0.975}, {358.46, 8.95, 1.15},
                    {488.47, -6.53, 0.8 + 0.35 * 5 / 105}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plants[i].index, i);
        // The expected positions are written to two decimals, so half a unit of the last one is
        // allowed.
        EXPECT_NEAR(plants[i].x, expected[i].x, 0.005);
        EXPECT_NEAR(plants[i].depth, expected[i].depth, 0.005);
        EXPECT_DOUBLE_EQ(plants[i].scale, expected[i].scale);
        EXPECT_EQ(plants[i].id, trophyForestTestIdFor(i));
        EXPECT_EQ(plants[i].coins, 30 + i);
        EXPECT_EQ(plants[i].species, TreeSpecies::pine);
    }
    // The same sessions give equal plants on a second call, so the jitter cannot depend on random
    // state carried between calls.
    EXPECT_EQ(TrophyForest::plants({session(0, 25), session(1, 67.5), session(2, 120), session(3, 20)}), plants);
}

TEST(TrophyForestTest, OnlyCompletedSessionsOfTwentyMinutesOrMorePlant)
{
    const QList<Plant> plants = TrophyForest::plants(
        {session(0, 60, false), session(1, 19.5), session(2, trophyForestTestNan), session(3, 20), session(4, 19.999)});
    ASSERT_EQ(plants.size(), 1);
    EXPECT_EQ(plants[0].id, trophyForestTestIdFor(3));
    // Indices count planted trees, not sessions: the three sessions dropped before this one leave
    // no gap.
    EXPECT_EQ(plants[0].index, 0);
}

TEST(TrophyForestTest, PlantsAreSortedByEndDateThenByIdText)
{
    // Text order puts 0F before A1, but QUuid::operator< puts A1 first: 0F has the Microsoft variant, A1 the DCE one.
    const QUuid id0F(QStringLiteral("0F000000-0000-4000-C000-000000000000"));
    const QUuid idA1(QStringLiteral("A1000000-0000-4000-8000-000000000000"));
    // Proves that the two orders really disagree for these ids. If they agreed, the checks below
    // could not tell a text sort from a sort by operator<.
    ASSERT_LT(idA1, id0F);

    const Session a1{idA1, TreeSpecies::oak, Instant(1000), 30, 0, std::nullopt, true};
    Session f0 = a1;
    // Keeps the date of a1, so the id alone decides between them.
    f0.id = id0F;
    Session older = a1;
    older.id = trophyForestTestIdFor(7);
    older.date = Instant(999);
    // Two input orders must give one result, which rules out a tie settled by the order given.
    for (const QList<Session>& given : {QList<Session>{a1, f0, older}, QList<Session>{f0, older, a1}}) {
        const QList<Plant> plants = TrophyForest::plants(given);
        ASSERT_EQ(plants.size(), 3);
        EXPECT_EQ(plants[0].id, older.id);
        EXPECT_EQ(plants[1].id, id0F);
        EXPECT_EQ(plants[2].id, idA1);
    }
}

TEST(TrophyForestTest, IdTextOrderComparesEveryField)
{
    // Each id differs from zero in a different group. The FF at the end of a weighs less than the
    // 1 one group earlier in b, and that less than the 1 in the first group of c.
    const QUuid a(QStringLiteral("00000000-0000-0000-0000-0000000000FF"));
    const QUuid b(QStringLiteral("00000000-0000-0000-0001-000000000000"));
    const QUuid c(QStringLiteral("00000001-0000-0000-0000-000000000000"));
    EXPECT_TRUE(TrophyForest::idTextLess(a, b));
    EXPECT_TRUE(TrophyForest::idTextLess(b, c));
    EXPECT_FALSE(TrophyForest::idTextLess(c, a));
    // An id is not less than itself, as sorting requires of a comparator.
    EXPECT_FALSE(TrophyForest::idTextLess(a, a));
}

TEST(TrophyForestTest, ScaleGrowsLinearlyFrom15To120Minutes)
{
    // 67.5 lies midway between 15 and 120 and gives 0.975, midway between 0.8 and 1.15. Outside
    // that range the scale is clamped, infinities included, and NaN takes the lower end.
    const struct
    {
        double minutes;
        double scale;
    } cases[] = {{10, 0.8}, {15, 0.8}, {67.5, 0.975}, {120, 1.15}, {180, 1.15}, {trophyForestTestNan, 0.8}, {-inf, 0.8}, {inf, 1.15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_DOUBLE_EQ(TrophyForest::scale(c.minutes), c.scale);
    }
}

TEST(TrophyForestTest, WidthAndNewestScrollOffset)
{
    EXPECT_EQ(TrophyForest::width(1, 0), 180);
    EXPECT_EQ(TrophyForest::width(0, 0), 180);
    // Nine gaps of 135 plus 90 at either end make 1395. Three plants need 450, so a view of 800
    // wins in the next check, while a NaN view width is ignored.
    EXPECT_EQ(TrophyForest::width(10, 800), 1395);
    EXPECT_EQ(TrophyForest::width(3, 800), 800);
    EXPECT_EQ(TrophyForest::width(3, trophyForestTestNan), 450);

    EXPECT_EQ(TrophyForest::newestScrollX(1, 800), 0);
    EXPECT_EQ(TrophyForest::newestScrollX(0, 800), 0);
    // 1395 - 800 = 595 brings the right edge into view. Where the forest fits the view the offset
    // is 0.
    EXPECT_EQ(TrophyForest::newestScrollX(10, 800), 595);
}

TEST(TrophyForestTest, VisibleRangeCoversTheViewAndSpareSlots)
{
    // The end is exclusive. From 1350 to 2150 the slots in view are 10 to 15, and {8, 18} adds two
    // on either side for trees that reach in from outside. A buffer of 135 is one slot's spacing
    // and widens the range by one each way. Both ends are clamped to 0 and the count.
    const struct
    {
        qint64 count;
        double scrollX;
        double viewWidth;
        double buffer;
        IndexRange range;
    } cases[] = {
        {100, 0, 800, 0, {0, 8}},
        {100, 1350, 800, 0, {8, 18}},
        {100, 1350, 800, 135, {7, 19}},
        {5, 0, 800, 0, {0, 5}},
        {0, 0, 800, 0, {0, 0}},
        {-3, 0, 800, 0, {0, 0}},
        {100, 20000, 800, 0, {100, 100}}, // scrolled past the end
        {100, 1e300, 800, 0, {100, 100}}, // slots beyond int64 saturate
        {100, -1e300, 800, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " plants at " << c.scrollX);
        EXPECT_EQ(TrophyForest::visibleRange(c.count, c.scrollX, c.viewWidth, c.buffer), c.range);
    }
}

TEST(TrophyForestTest, PlantIndexComparesTheRoundedSlotAndItsNeighbours)
{
    const QList<Plant> plants = evenPlants(5);
    // 157.5 is slot 0.5, which rounds to 1; slot 0 is as near as slot 1 and wins as the lower index.
    EXPECT_EQ(TrophyForest::plantIndex(157.5, plants, 67.5), 0);
    // Plant 0 is exactly 67.5 away, so the reach is inclusive and 67.4 misses.
    EXPECT_EQ(TrophyForest::plantIndex(157.5, plants, 67.4), std::nullopt);
    // Plant 1 is 65 away and plant 0 is 70 away. Both are within reach, so the nearer one has to
    // win, not the first found.
    EXPECT_EQ(TrophyForest::plantIndex(160, plants, 70), 1);
    EXPECT_EQ(TrophyForest::plantIndex(-1000, plants, 2000), 0);
    EXPECT_EQ(TrophyForest::plantIndex(1e6, plants, 1e7), 4); // far right: clamped to the last slot
    EXPECT_EQ(TrophyForest::plantIndex(90, {}, 100), std::nullopt);

    // A jittered neighbour nearer than the rounded slot's own plant wins.
    QList<Plant> uneven = evenPlants(3);
    uneven[1].x = 150;
    // 140 rounds to slot 0, whose plant is 50 away, but plant 1 has moved to 150 and is only 10
    // away. Looking at the rounded slot alone would find nothing within 20.
    EXPECT_EQ(TrophyForest::plantIndex(140, uneven, 20), 1);
}

TEST(TrophyForestTest, DurationTextRoundsFirst)
{
    // Rounding comes before the split into hours, so 59.5 becomes 60 and reads "1 h" rather than
    // "60 min". A zero minute part is left out, and 1234 splits into 20 * 60 + 34.
    const struct
    {
        double minutes;
        const char* text;
    } cases[] = {{59.4, "59 min"}, {59.5, "1 h"},    {60, "1 h"},       {61, "1 h 1 min"},  {120, "2 h"},
                 {0.4, "0 min"},   {-59, "-59 min"}, {-60.4, "-1 h"},   {1234, "20 h 34 min"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(TrophyForest::durationText(c.minutes), QString::fromLatin1(c.text));
    }
}

TEST(TrophyForestTest, NonFiniteArgumentsGiveNothing)
{
    const QList<Plant> plants = evenPlants(3);
    // One argument is bad at a time while the rest are usable, so each check tests its own
    // parameter. Infinity gives an empty range here, unlike the huge but finite offsets above,
    // which are clamped.
    for (double bad : {trophyForestTestNan, inf, -inf}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(TrophyForest::visibleRange(100, bad, 800, 0).isEmpty());
        EXPECT_TRUE(TrophyForest::visibleRange(100, 0, bad, 0).isEmpty());
        EXPECT_TRUE(TrophyForest::visibleRange(100, 0, 800, bad).isEmpty());
        EXPECT_EQ(TrophyForest::plantIndex(bad, plants, 100), std::nullopt);
        EXPECT_EQ(TrophyForest::plantIndex(90, plants, bad), std::nullopt);
        EXPECT_EQ(TrophyForest::durationText(bad), QString());
    }
}

} // namespace
} // namespace wren
