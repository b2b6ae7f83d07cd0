#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/HomeLists.h"

#include <limits>

namespace wren {
namespace {

using namespace test::tasks;
using enum Item::Kind;

Item done(Item i)
{
    i.completedAt = local("2025-03-09 12:00");
    return i;
}

const char* const homeListsTestMonday = "2025-03-10 10:00";

TEST(HomeLists, dueSoonHoldsOpenTasksUpToTheEndOfTheLastDay)
{
    const QList<Item> items{
        item("next homeListsTestMonday 23:59", "2025-03-17 23:59"),
        item("next tuesday", "2025-03-18 00:00", false),
        item("a month late", "2025-02-10 09:00"),
        done(item("completed", "2025-03-11 09:00")),
        item("exam", "2025-03-11 09:00", true, exam),
        item("assignment", "2025-03-11 09:00", true, assignment),
        item("undated"),
        item("today", "2025-03-10 00:00", false),
    };
    EXPECT_EQ(titles(HomeLists::dueSoon(items, local(homeListsTestMonday), 7, gb())),
              QStringList({"a month late", "today", "next homeListsTestMonday 23:59"}));
    EXPECT_EQ(titles(HomeLists::dueSoon(items, local(homeListsTestMonday), 0, gb())), QStringList({"a month late", "today"}));
    // A window whose end cannot be computed shows nothing rather than overflowing.
    EXPECT_TRUE(HomeLists::dueSoon(items, local(homeListsTestMonday), std::numeric_limits<int>::max(), gb()).isEmpty());
}

TEST(HomeLists, deadlinesKeepAWeekOfMissedOnes)
{
    const QList<Item> items{
        item("far exam", "2026-01-20 09:00", true, exam),
        item("seven days ago", "2025-03-03 00:00", false, assignment),
        item("just over a week ago", "2025-03-02 23:59", true, assignment),
        done(item("handed in", "2025-03-12 12:00", true, assignment)),
        item("task", "2025-03-12 12:00"),
        item("undated exam", nullptr, false, exam),
        item("friday exam", "2025-03-14 09:00", true, exam, Item::Priority::high),
        item("friday essay", "2025-03-14 09:00", true, assignment),
    };
    EXPECT_EQ(titles(HomeLists::deadlines(items, local(homeListsTestMonday), gb())),
              QStringList({"seven days ago", "friday exam", "friday essay", "far exam"}));
}

} // namespace
} // namespace wren
