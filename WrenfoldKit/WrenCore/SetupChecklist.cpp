/*
 * Turns five yes-or-no facts into the ordered list of open set-up tasks, and converts tasks to and
 * from their text names. The order of the checks in the constructor is the display order, so
 * moving one reorders the card.
 */
#include "WrenCore/SetupChecklist.h"

namespace wren {

SetupChecklist::SetupChecklist(bool hasCourses, bool calendarsConnected, bool hasLectureCalendars, bool hasCaptured,
                               bool hasHabits)
{
    if (!hasCourses)
        open << Task::addCourses;
    // An unconnected calendar hides the lecture choice, so with all five facts false the list
    // holds four tasks, not five.
    if (!calendarsConnected)
        open << Task::connectCalendars;
    else if (!hasLectureCalendars)
        open << Task::chooseLectures;
    if (!hasCaptured)
        open << Task::captureTask;
    if (!hasHabits)
        open << Task::addHabits;
}

QString toString(SetupChecklist::Task task)
{
    switch (task) {
    case SetupChecklist::Task::addCourses:
        return QStringLiteral("addCourses");
    case SetupChecklist::Task::connectCalendars:
        return QStringLiteral("connectCalendars");
    case SetupChecklist::Task::chooseLectures:
        return QStringLiteral("chooseLectures");
    case SetupChecklist::Task::captureTask:
        return QStringLiteral("captureTask");
    case SetupChecklist::Task::addHabits:
        return QStringLiteral("addHabits");
    }
    return QString();
}

template <> std::optional<SetupChecklist::Task> fromString<SetupChecklist::Task>(QStringView raw)
{
    return fromStringAmong<SetupChecklist::Task>(raw, SetupChecklist::allTasks);
}

} // namespace wren
