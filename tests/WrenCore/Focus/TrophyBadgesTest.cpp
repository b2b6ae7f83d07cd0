/*
 * Checks which plants hold the records for first, longest, shortest and most coins, and the texts
 * and raw names of those records. forest() builds plants from lists of minutes and coins, and
 * records() is compared as a hash from plant id to an ordered list of records. Ties go to the
 * lower index, and a record that every plant would share is not given.
 */
#include "WrenCore/Focus/TrophyBadges.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

using TrophyBadges::Record;
using TrophyForest::Plant;

// The same number gives the same id each time, so a table row can name the plant that forest()
// puts at that position.
QUuid trophyBadgesTestIdFor(int i)
{
    return QUuid(0x20000000u + static_cast<uint>(i), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

QList<Plant> forest(const QList<double>& minutes, QList<qint64> coins = {})
{
    QList<Plant> plants;
    for (int i = 0; i < minutes.size(); ++i) {
        Plant plant;
        plant.id = trophyBadgesTestIdFor(i);
        plant.index = i;
        plant.minutes = minutes[i];
        // Missing coins become 10 for each plant. With all coins equal nobody earns mostCoins, so
        // cases that pass minutes alone test just the duration records.
        plant.coins = i < coins.size() ? coins[i] : 10;
        plants.append(plant);
    }
    return plants;
}

TEST(TrophyBadgesTest, RecordsGoToTheOlderPlantOnTies)
{
    using Records = QHash<QUuid, QList<Record>>;
    // With {30, 60, 60} plant 1 is longest, as the older of the two equals, and plant 2 gets no
    // entry in the hash at all. Equal minutes throughout leave out both longest and shortest,
    // which is why a single plant is merely first.
    const struct
    {
        const char* name;
        QList<Plant> plants;
        Records expected;
    } cases[] = {
        {"no plants", {}, {}},
        {"single plant", forest({25}, {25}), {{trophyBadgesTestIdFor(0), {Record::first}}}},
        {"25 and 50",
         forest({25, 50}, {25, 50}),
         {{trophyBadgesTestIdFor(0), {Record::first, Record::shortest}}, {trophyBadgesTestIdFor(1), {Record::longest, Record::mostCoins}}}},
        {"30, 60, 60", forest({30, 60, 60}), {{trophyBadgesTestIdFor(0), {Record::first, Record::shortest}}, {trophyBadgesTestIdFor(1), {Record::longest}}}},
        {"40, 20, 20", forest({40, 20, 20}), {{trophyBadgesTestIdFor(0), {Record::first, Record::longest}}, {trophyBadgesTestIdFor(1), {Record::shortest}}}},
        {"equal coins, equal minutes", forest({30, 30, 30}, {7, 7, 7}), {{trophyBadgesTestIdFor(0), {Record::first}}}},
        {"most coins tie", forest({30, 30, 30}, {5, 9, 9}), {{trophyBadgesTestIdFor(0), {Record::first}}, {trophyBadgesTestIdFor(1), {Record::mostCoins}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrophyBadges::records(c.plants), c.expected);
    }
}

TEST(TrophyBadgesTest, GivenOrderDoesNotMatterOnlyTheIndex)
{
    QList<Plant> plants = forest({40, 20, 20}, {1, 2, 3});
    const auto expected = TrophyBadges::records(plants);
    std::reverse(plants.begin(), plants.end());
    EXPECT_EQ(TrophyBadges::records(plants), expected);
    // Comparing two results with each other would also pass if both were wrong in the same way, so
    // one entry is pinned: 40 minutes at index 0 is first and longest.
    EXPECT_EQ(expected.value(trophyBadgesTestIdFor(0)), (QList<Record>{Record::first, Record::longest}));
}

TEST(TrophyBadgesTest, TextsAndRawValues)
{
    const struct
    {
        Record record;
        const char* raw;
        const char* title;
        const char* symbol;
        const char* detail;
    } rows[] = {
        {Record::first, "first", "First", "flag.fill", "Your first session"},
        {Record::longest, "longest", "Longest", "hourglass", "Your longest session"},
        {Record::shortest, "shortest", "Shortest", "bolt.fill", "Your shortest session"},
        {Record::mostCoins, "mostCoins", "Most coins", "star.fill", "Your most coins from one session"},
    };
    // Stops the test on a size mismatch, since the loop indexes allRecords by row number. The row
    // order is thereby checked as well.
    ASSERT_EQ(std::size(rows), TrophyBadges::allRecords.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(TrophyBadges::allRecords[i], row.record);
        EXPECT_EQ(TrophyBadges::toString(row.record), QString::fromLatin1(row.raw));
        EXPECT_EQ(fromString<Record>(QString::fromLatin1(row.raw)), row.record);
        EXPECT_EQ(TrophyBadges::title(row.record), QString::fromLatin1(row.title));
        EXPECT_EQ(TrophyBadges::symbol(row.record), QString::fromLatin1(row.symbol));
        // A default plant is enough, as none of these texts quotes a figure from it.
        EXPECT_EQ(TrophyBadges::detail(row.record, Plant{}), QString::fromLatin1(row.detail));
    }
    // Raw names are case-sensitive: "first" parses, while "First" is the title and does not.
    EXPECT_EQ(fromString<Record>(u"First"), std::nullopt);
    EXPECT_EQ(fromString<Record>(u""), std::nullopt);
}

} // namespace
} // namespace wren
