/*
 * Checks how ItemGroup picks the colour slot for the next course, and how the record is written,
 * read and compared. The slot tests build throwaway courses with course() and courses(), in which
 * the slot is the value that matters, while the record tests start from fullGroup() with all
 * optionals set.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/ItemGroup.h"

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid groupId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3}"));

ItemGroup course(qint64 slot)
{
    // Each call makes a new random id, so two courses in the same slot are still different courses
    // and both count as users of it.
    return ItemGroup{QUuid::createUuid(), QStringLiteral("Course"), std::nullopt, slot, 0,
                     test::utc(QStringLiteral("2026-01-01 00:00:00")), std::nullopt};
}

QList<ItemGroup> courses(std::initializer_list<qint64> slots)
{
    QList<ItemGroup> list;
    for (qint64 slot : slots)
        list << course(slot);
    return list;
}

ItemGroup fullGroup()
{
    return ItemGroup{groupId,
                     QStringLiteral("Introduction to Psychology"),
                     QStringLiteral("PSY1001"),
                     5,
                     2,
                     test::utc(QStringLiteral("2026-01-10 09:30:00")),
                     test::utc(QStringLiteral("2026-07-01 12:00:00"))};
}

} // namespace

TEST(ItemGroupRecord, NextColorSlotIsTheLeastUsedLowestSlot)
{
    // Built from colorSlotCount, so "every slot once" stays true if the count changes. The literal
    // rows below take 0 to 15 as the valid slots and would have to change with it.
    QList<ItemGroup> allOnce;
    for (qint64 slot = 0; slot < ItemGroup::colorSlotCount; ++slot)
        allOnce << course(slot);
    QList<ItemGroup> allOncePlusZero = allOnce;
    allOncePlusZero << course(0);

    // The least-used slot wins and a tie goes to the lowest. For 0, 0 and 2 the uses are two, none
    // and one, so slot 1 is next. For 16, -1, 0 and 99 only the 0 counts, which again gives 1.
    const struct {
        const char* name;
        QList<ItemGroup> active;
        qint64 expected;
    } cases[] = {
        {"none", {}, 0},
        {"slots 0 and 1", courses({0, 1}), 2},
        {"every slot once", allOnce, 0},
        {"every slot once, 0 twice", allOncePlusZero, 1},
        {"slots 0, 0 and 2", courses({0, 0, 2}), 1},
        {"only slot 16", courses({16}), 0},
        {"only slot -1", courses({-1}), 0},
        {"out-of-range slots ignored among others", courses({16, -1, 0, 99}), 1},
        {"highest slot free", courses({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), 15},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ItemGroup::nextColorSlot(row.active), row.expected);
    }
}

TEST(ItemGroupRecord, CourseWithoutCodeWritesNoCodeKey)
{
    ItemGroup group = fullGroup();
    // Both optionals are cleared, so neither "code" nor "archivedAt" may be written.
    group.code.reset();
    group.archivedAt.reset();
    const QJsonObject json = group.toJson();
    EXPECT_EQ(keysOf(json), (QStringList{"colorSlot", "createdAt", "id", "name", "sortOrder"}));
    EXPECT_TRUE(ItemGroup::fromJson(json) == group);
}

TEST(ItemGroupRecord, FullCourseRoundTrips)
{
    const ItemGroup group = fullGroup();
    const QJsonObject json = group.toJson();
    EXPECT_EQ(keysOf(json), sortedNames(ItemGroup::fieldNames));
    EXPECT_EQ(json.value("colorSlot"), QJsonValue(qint64(5)));
    EXPECT_TRUE(ItemGroup::fromJson(json) == group);
    EXPECT_TRUE(throughJsonText(group) == group);
}

TEST(ItemGroupRecord, EveryFieldCountsForEqualityAndHash)
{
    // The code row stores an empty string instead of resetting the optional; a present empty code
    // must still differ from "PSY1001".
    expectEveryFieldCounts<ItemGroup>(
        fullGroup(), {
                         {"id", [](ItemGroup& g) { g.id = QUuid(); }},
                         {"name", [](ItemGroup& g) { g.name = QStringLiteral("Biology"); }},
                         {"code", [](ItemGroup& g) { g.code = QString(); }},
                         {"colorSlot", [](ItemGroup& g) { g.colorSlot = 6; }},
                         {"sortOrder", [](ItemGroup& g) { g.sortOrder = 3; }},
                         {"createdAt", [](ItemGroup& g) { g.createdAt = g.createdAt + 1.0; }},
                         {"archivedAt", [](ItemGroup& g) { g.archivedAt.reset(); }},
                     });
}
