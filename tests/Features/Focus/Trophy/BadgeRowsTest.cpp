/*
 * Checks how plants turn into badge rows, a champion line and medal texts, and how courses are
 * merged into one lookup by id. The row and champion tests build sessions in memory, pass them
 * through TrophyForest::plants and hand the result to BadgeRows with a hash of courses. A session
 * carries just a course id, so each course name in a row or line has to come from that hash. The
 * medal and lookup tests call their subjects directly.
 */
#include "Features/Focus/Trophy/BadgeRows.h"

#include "Features/Focus/Trophy/CourseLookup.h"
#include "Features/Focus/Trophy/Medal.h"
#include "support/TestTime.h"
#include "support/WrenTest.h"

namespace wren::test {

namespace {

// The id depends on the number alone, so two calls with the same number give one course as far as
// a lookup is concerned, whatever the names. Course ids start at 0x100 and session ids at 0x900,
// which keeps them apart for the small numbers used here.
ItemGroup badgeCourse(const QString& name, int id)
{
    ItemGroup group;
    group.id = QUuid(static_cast<uint>(0x100 + id), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
    group.name = name;
    return group;
}

/// Plants of the given minutes, a day apart from 1 March 2025 at noon, oldest first.
QList<TrophyForest::Plant> badgePlants(const QList<std::pair<double, std::optional<QUuid>>>& sessions)
{
    QList<TrophyForest::Session> list;
    Instant date = at(QStringLiteral("2025-03-01 12:00"), berlin());
    int n = 0;
    for (const auto& [minutes, group] : sessions) {
        TrophyForest::Session session;
        session.id = QUuid(static_cast<uint>(0x900 + n++), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
        session.species = TreeSpecies::oak;
        session.date = date;
        session.minutes = minutes;
        // Coins follow the minutes with any fraction cut off, so a longer session is also a richer
        // one and takes both records.
        session.coins = static_cast<qint64>(minutes);
        session.groupID = group;
        session.completed = true;
        list.append(session);
        // A step of 86400 seconds keeps the time at noon until Berlin changes its clocks on 30
        // March 2025, so the first 29 sessions share the same local hour.
        date += 86400;
    }
    // Tests index the plants by session position, so each session needs at least 20 minutes: a
    // shorter one grows no plant and would shift those after it.
    return TrophyForest::plants(list);
}

QStringList badgeTitles(const QList<BadgeRows::Row>& rows)
{
    QStringList result;
    for (const BadgeRows::Row& row : rows)
        result.append(row.title);
    return result;
}

} // namespace

TEST(BadgeRowsTest, NoPlantsNoRowsNoChampion)
{
    EXPECT_TRUE(BadgeRows::rows({}, {}, berlin()).isEmpty());
    EXPECT_EQ(BadgeRows::championLine({}, {}), std::nullopt);
}

TEST(BadgeRowsTest, NewerSessionsComeFirstAndRecordsBeforeAchievements)
{
    const ItemGroup chemistry = badgeCourse(QStringLiteral("Chemistry"), 1);
    const QHash<QUuid, ItemGroup> courses{{chemistry.id, chemistry}};
    // The first session holds "First" and the first of its course; the second, longer and richer, holds
    // "Longest" and "Most coins"; the first is also the shortest.
    const QList<TrophyForest::Plant> plants = badgePlants({{25, chemistry.id}, {40, std::nullopt}});
    const QList<BadgeRows::Row> rows = BadgeRows::rows(plants, courses, berlin());
    EXPECT_EQ(badgeTitles(rows), (QStringList{QStringLiteral("Longest"), QStringLiteral("Most coins"), QStringLiteral("First"),
                                         QStringLiteral("Shortest"), QStringLiteral("First Oak"),
                                         QStringLiteral("First Chemistry")}));
    // Stops the test here if a row is missing, since the checks below read up to rows[5].
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[0].gold);
    EXPECT_EQ(rows[0].date, plants[1].date);
    EXPECT_EQ(rows[2].detail, QStringLiteral("Your first session"));
    EXPECT_FALSE(rows[5].gold);
    EXPECT_EQ(rows[5].symbol, QStringLiteral("book.closed.fill"));
    EXPECT_EQ(rows[5].detail, QStringLiteral("Your first session for Chemistry"));
}

TEST(BadgeRowsTest, AMissingCourseReadsAsItsCourse)
{
    // The plant keeps the id of course 9, but the lookup passed below is empty, so no name can be
    // found and the general wording has to stand in.
    const QList<TrophyForest::Plant> plants = badgePlants({{25, badgeCourse(QStringLiteral("Gone"), 9).id}});
    const QList<BadgeRows::Row> rows = BadgeRows::rows(plants, {}, berlin());
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().title, QStringLiteral("First of its course"));
    EXPECT_EQ(rows.last().detail, QStringLiteral("Your first session for this course"));
}

TEST(BadgeRowsTest, TheChampionLineNeedsTwoCoursesAndTheChampionInTheLookup)
{
    const ItemGroup physics = badgeCourse(QStringLiteral("Physics"), 1);
    const ItemGroup history = badgeCourse(QStringLiteral("History"), 2);
    const QHash<QUuid, ItemGroup> both{{physics.id, physics}, {history.id, history}};
    // Physics has 30 + 60 = 90 minutes against 45 for History, hence "1 h 30 min". In the last
    // case Physics still leads but is absent from the hash, and the line is dropped instead of
    // passing to History.
    const struct
    {
        const char* name;
        QList<std::pair<double, std::optional<QUuid>>> sessions;
        QHash<QUuid, ItemGroup> courses;
        std::optional<QString> line;
    } cases[] = {
        {"one course", {{30, physics.id}, {60, physics.id}}, both, std::nullopt},
        {"two courses", {{30, physics.id}, {60, physics.id}, {45, history.id}}, both,
         QStringLiteral("Most-focused course: Physics (1 h 30 min)")},
        {"champion deleted", {{30, physics.id}, {60, physics.id}, {45, history.id}}, {{history.id, history}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BadgeRows::championLine(badgePlants(c.sessions), c.courses), c.line);
    }
}

TEST(BadgeRowsTest, MedalsNameTheirBadgeForTitlesAndScreenReaders)
{
    using TrophyAchievements::Achievement;
    // The ordinals turn on the last two digits: 11, 12, 13 and 112 take "th" although they end in
    // 1, 2 or 3, while 21 takes "st". The spoken name adds "record" or "badge", which the visible
    // title leaves out.
    const struct
    {
        Medal medal;
        const char* title;
        const char* spoken;
    } cases[] = {
        {Medal::record(TrophyBadges::Record::first), "First", "First record"},
        {Medal::achievement(Achievement::firstOfCourse(QUuid::createUuid())), "First of its course",
         "First of its course badge"},
        {Medal::achievement(Achievement::milestone(11)), "11th session", "11th session badge"},
        {Medal::achievement(Achievement::milestone(12)), "12th session", "12th session badge"},
        {Medal::achievement(Achievement::milestone(13)), "13th session", "13th session badge"},
        {Medal::achievement(Achievement::milestone(21)), "21st session", "21st session badge"},
        {Medal::achievement(Achievement::milestone(112)), "112th session", "112th session badge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.medal.title, QString::fromUtf8(c.title));
        EXPECT_EQ(c.medal.accessibleName(), QString::fromUtf8(c.spoken));
    }
}

TEST(CourseLookupTest, ArchivedCoursesJoinAndTheActiveOneWinsADuplicateId)
{
    ItemGroup active = badgeCourse(QStringLiteral("Biology"), 1);
    ItemGroup archivedCopy = active;
    archivedCopy.name = QStringLiteral("Biology (old)");
    const ItemGroup archived = badgeCourse(QStringLiteral("Latin"), 2);
    // Three courses go in under two ids, because the archived copy kept the id of the active
    // course; the size of 2 shows they were merged.
    const QHash<QUuid, ItemGroup> lookup = CourseLookup::build({active}, {archivedCopy, archived});
    EXPECT_EQ(lookup.size(), 2);
    EXPECT_EQ(lookup.value(active.id).name, QStringLiteral("Biology"));
    EXPECT_EQ(lookup.value(archived.id).name, QStringLiteral("Latin"));
}

} // namespace wren::test
