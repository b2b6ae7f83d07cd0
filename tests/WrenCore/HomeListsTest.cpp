/*
 * Checks the two lists of dated items, tasks due soon and deadlines, against a fixed Monday at
 * 10:00. Both leave out completed and undated items and sort by date, but they take different
 * kinds and have different time limits. Each also has a form with a limit, which returns the head
 * of the same order plus the length of the whole list. Those heads are compared with the full
 * lists by id.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/HomeLists.h"

#include <limits>

namespace wren {
namespace {

using namespace test::tasks;
using enum Item::Kind;

// Works on its own copy, so it can wrap an item while a list is being built.
Item done(Item i)
{
    i.completedAt = local("2025-03-09 12:00");
    return i;
}

const char* const homeListsTestMonday = "2025-03-10 10:00";

TEST(HomeLists, dueSoonHoldsOpenTasksUpToTheEndOfTheLastDay)
{
    // Seven days from Monday the 10th reach to the end of Monday the 17th, so 23:59 is in and
    // midnight on the 18th is out. There is no limit backwards: the task a month late stays. The
    // task dated midnight today is listed although it is already 10:00.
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
    // A window of 0 days still covers the rest of today and everything overdue.
    EXPECT_EQ(titles(HomeLists::dueSoon(items, local(homeListsTestMonday), 0, gb())), QStringList({"a month late", "today"}));
    // A window whose end cannot be computed shows nothing rather than overflowing.
    EXPECT_TRUE(HomeLists::dueSoon(items, local(homeListsTestMonday), std::numeric_limits<int>::max(), gb()).isEmpty());
}

TEST(HomeLists, deadlinesKeepAWeekOfMissedOnes)
{
    // The week is counted in whole days: midnight on the 3rd is in although it is more than 168
    // hours before now, and one minute earlier is out. There is no limit forwards, so the exam in
    // 2026 stays. Of the two items at the same time on Friday the high-priority exam comes first,
    // against the order of the titles.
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

// Several items share one title, so only their ids can show which of them came first.
QList<QUuid> ids(const QList<Item>& items)
{
    QList<QUuid> result;
    for (const Item& item : items)
        result << item.id;
    return result;
}

// The cards take only the head of each list: it must be the full order's head, equal items in their list order
// (a partial sort is not stable by itself), with the whole list's length.
TEST(HomeLists, shortlistIsTheHeadOfTheOrderedListAndCountsAllOfIt)
{
    const QList<Item> tasks{
        item("essay", "2025-03-12 09:00"), item("essay", "2025-03-12 09:00"), item("Essay", "2025-03-12 09:00"),
        item("read", "2025-03-11 09:00"),  item("essay", "2025-03-12 09:00"), item("lab", "2025-03-12 09:00", true, task, Item::Priority::high),
        item("later", "2025-03-30 09:00"), item("essay", "2025-03-12 09:00"),
    };
    QList<Item> deadlineItems;
    // A copy, so tasks keeps its kind. Deadlines take no plain tasks, hence the change to
    // assignment.
    for (Item task : tasks) {
        task.kind = assignment;
        deadlineItems << task;
    }
    const Instant now = local(homeListsTestMonday);
    const QList<Item> soon = HomeLists::dueSoon(tasks, now, 7, gb());
    const QList<Item> due = HomeLists::deadlines(deadlineItems, now, gb());
    // "later" on 30 March is outside the seven days, so 7 of the 8 tasks remain. Deadlines have no
    // such limit and keep all 8.
    ASSERT_EQ(soon.size(), 7);
    ASSERT_EQ(due.size(), 8);
    // A negative limit acts like 0, and one beyond the length gives the whole list. Limit 4 cuts
    // through the five equal essays, where an unstable sort would show.
    for (const qsizetype limit : {qsizetype(-1), qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(4), qsizetype(7),
                                  qsizetype(50)}) {
        SCOPED_TRACE(limit);
        const HomeLists::Shortlist soonHead = HomeLists::dueSoon(tasks, now, 7, gb(), limit);
        EXPECT_EQ(ids(soonHead.items), ids(soon.mid(0, std::max<qsizetype>(limit, 0))));
        EXPECT_EQ(soonHead.total, 7);
        const HomeLists::Shortlist dueHead = HomeLists::deadlines(deadlineItems, now, gb(), limit);
        EXPECT_EQ(ids(dueHead.items), ids(due.mid(0, std::max<qsizetype>(limit, 0))));
        EXPECT_EQ(dueHead.total, 8);
    }
    // The five equal essays (titles compare without case) stay in the order they came in.
    QList<QUuid> essays;
    for (const Item& task : tasks) {
        if (task.title.compare(u"essay", Qt::CaseInsensitive) == 0)
            essays << task.id;
    }
    // "read" is due a day earlier and "lab" has high priority, so the essays fill places 2 to 6.
    EXPECT_EQ(ids(soon.mid(2, 5)), essays);
}

} // namespace
} // namespace wren
