/*
 * Checks that an item passes the filter only if both its kind and its course fit. An empty set of
 * kinds lets every kind through, and no course lets every course through. Four items are tried
 * against each filter.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/ItemFilter.h"

namespace wren {
namespace {

using test::tasks::item;
using enum Item::Kind;

TEST(ItemFilter, matchesByKindAndCourse)
{
    const QUuid maths = QUuid::createUuid();
    const QUuid physics = QUuid::createUuid();
    // Title and date are the same for all, so only kind and course can decide a match.
    auto make = [](Item::Kind kind, std::optional<QUuid> course) {
        Item i = item("x", nullptr, false, kind);
        i.groupID = course;
        return i;
    };
    const Item mathsExam = make(exam, maths);
    const Item mathsTask = make(task, maths);
    const Item physicsExam = make(exam, physics);
    const Item looseExam = make(exam, std::nullopt);

    const struct
    {
        const char* name;
        ItemFilter filter;
        // Follows the order of the four checks in the loop below. An item without a course passes
        // only while the filter names none: looseExam matches "exams" but not "maths exams".
        std::array<bool, 4> matches; // mathsExam, mathsTask, physicsExam, looseExam
    } rows[] = {
        {"everything", {}, {true, true, true, true}},
        {"exams", {{exam}, std::nullopt}, {true, false, true, true}},
        {"maths", {{}, maths}, {true, true, false, false}},
        {"maths exams", {{exam}, maths}, {true, false, false, false}},
        {"tasks and assignments of physics", {{task, assignment}, physics}, {false, false, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.filter.matches(mathsExam), row.matches[0]);
        EXPECT_EQ(row.filter.matches(mathsTask), row.matches[1]);
        EXPECT_EQ(row.filter.matches(physicsExam), row.matches[2]);
        EXPECT_EQ(row.filter.matches(looseExam), row.matches[3]);
    }
}

} // namespace
} // namespace wren
