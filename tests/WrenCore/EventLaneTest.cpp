/*
 * Checks how EventLane::layout places overlapping events side by side, giving each event a lane
 * and the lane count of its cluster. Events are built from clock times on one fixed day, laid out,
 * and flattened to short texts, so a failing row shows the whole layout at once. The order of the
 * result is compared too.
 */
#include "support/WrenTest.h"

#include "ScheduleTestSupport.h"

#include "WrenCore/EventLane.h"

#include <string>

namespace wren {
namespace {

using namespace test::schedule;

/// "id lane/count" per entry.
QStringList placed(const QList<EventLane>& lanes)
{
    QStringList result;
    for (const EventLane& lane : lanes)
        result << QStringLiteral("%1 %2/%3").arg(lane.event.id).arg(lane.lane).arg(lane.laneCount);
    return result;
}

ScheduleEvent at(const char* id, const char* start, const char* end)
{
    // The joined strings are temporaries, and they live until the return statement ends, so the
    // pointers hold for the whole call to event().
    const std::string day = "2025-03-12 ";
    return event(id, (day + start).c_str(), (day + end).c_str());
}

TEST(EventLane, layout)
{
    // In the worked example A and B both start at 09:00, and B comes first because it ends
    // earlier. C starts at 10:00, just as B ends, and takes over lane 0. D starts when A and C
    // have both ended, so it opens a new cluster with a count of 1.
    const struct
    {
        const char* name;
        QList<ScheduleEvent> events;
        QStringList expected;
    } rows[] = {
        {"none", {}, {}},
        {"single", {at("A", "09:00", "10:00")}, {"A 0/1"}},
        {"worked example",
         {at("A", "09:00", "11:00"), at("B", "09:00", "10:00"), at("C", "10:00", "11:00"), at("D", "11:00", "12:00")},
         {"B 0/2", "A 1/2", "C 0/2", "D 0/1"}},
        {"freed lane is reused",
         {at("long", "09:00", "12:00"), at("early", "09:00", "10:00"), at("late", "11:00", "12:00")},
         {"early 0/2", "long 1/2", "late 0/2"}},
        {"touching events do not overlap", {at("B", "10:00", "11:00"), at("A", "09:00", "10:00")}, {"A 0/1", "B 0/1"}},
        {"zero-length at one instant", {at("y", "10:00", "10:00"), at("x", "10:00", "10:00")}, {"x 0/1", "y 0/1"}},
        {"three deep then a gap",
         {at("a", "09:00", "12:00"), at("b", "09:30", "12:00"), at("c", "10:00", "10:30"), at("d", "13:00", "14:00")},
         {"a 0/3", "b 1/3", "c 2/3", "d 0/1"}},
        {"chain keeps one cluster",
         {at("a", "09:00", "10:00"), at("b", "09:30", "11:00"), at("c", "10:30", "12:00")},
         {"a 0/2", "b 1/2", "c 0/2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(placed(EventLane::layout(row.events)), row.expected);
    }
}

TEST(EventLane, keepsTheEventWhole)
{
    const ScheduleEvent e = at("A", "09:00", "10:00");
    EXPECT_EQ(EventLane::layout({e}), QList<EventLane>({EventLane{e, 0, 1}}));
}

} // namespace
} // namespace wren
