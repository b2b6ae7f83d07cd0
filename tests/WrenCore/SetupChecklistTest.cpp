/*
 * Checks which setup tasks stay open for given progress flags, when the checklist opens at launch,
 * and the raw strings that stand for the tasks.
 */
#include "support/WrenTest.h"

#include "WrenCore/SetupChecklist.h"

namespace wren {

// Stands in wren itself because GoogleTest finds it by argument-dependent lookup, which would not
// look into the unnamed namespace.
void PrintTo(SetupChecklist::Task task, std::ostream* os)
{
    *os << toString(task).toStdString();
}

namespace {

using Task = SetupChecklist::Task;

TEST(SetupChecklist, openTasksInDisplayOrder)
{
    struct Row
    {
        const char* name;
        SetupChecklist checklist;
        QList<Task> open;
    };
    // The second flag is the calendar connection and the third the lecture choice. chooseLectures
    // waits for the connection, so with nothing set up only four of the five tasks are open.
    const Row rows[] = {
        {"nothingSetUp",
         SetupChecklist(false, false, false, false, false),
         {Task::addCourses, Task::connectCalendars, Task::captureTask, Task::addHabits}},
        {"lectureFlagIgnoredWhileNotConnected",
         SetupChecklist(true, false, true, true, true),
         {Task::connectCalendars}},
        {"connectedWithoutLectures", SetupChecklist(true, true, false, true, true), {Task::chooseLectures}},
        {"everythingDone", SetupChecklist(true, true, true, true, true), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.checklist.open, row.open);
        EXPECT_EQ(row.checklist.isComplete(), row.open.isEmpty());
    }
}

TEST(SetupChecklist, opensAtLaunchOnlyWhenUnfinishedAndEmpty)
{
    EXPECT_TRUE(SetupChecklist::opensAtLaunch(false, false));
    EXPECT_FALSE(SetupChecklist::opensAtLaunch(false, true));
    EXPECT_FALSE(SetupChecklist::opensAtLaunch(true, false));
    EXPECT_FALSE(SetupChecklist::opensAtLaunch(true, true));
}

TEST(SetupChecklist, tasksRoundTripThroughTheirRawStrings)
{
    QStringList raws;
    for (Task task : SetupChecklist::allTasks) {
        raws << toString(task);
        EXPECT_EQ(fromString<Task>(toString(task)), task);
    }
    // The literals pin the strings and their order; a renamed string would still pass the round
    // trip above. Lookup is case-sensitive.
    EXPECT_EQ(raws, QStringList({"addCourses", "connectCalendars", "chooseLectures", "captureTask", "addHabits"}));
    EXPECT_EQ(fromString<Task>(u"AddCourses"), std::nullopt);
    EXPECT_EQ(fromString<Task>(u""), std::nullopt);
}

} // namespace
} // namespace wren
