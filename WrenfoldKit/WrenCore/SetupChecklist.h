#pragma once

#include "WrenCore/EnumText.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// What is still to be set up, for the home page's card; derived from five facts about the user's data.
struct SetupChecklist
{
    enum class Task {
        addCourses,
        connectCalendars,
        chooseLectures,
        captureTask,
        addHabits,
    };

    static constexpr std::array<Task, 5> allTasks{Task::addCourses, Task::connectCalendars, Task::chooseLectures,
                                                  Task::captureTask, Task::addHabits};

    /// Fills `open` in display order. Choosing lectures is only offered once calendars are connected.
    SetupChecklist(bool hasCourses, bool calendarsConnected, bool hasLectureCalendars, bool hasCaptured,
                   bool hasHabits);

    /// The tasks still to do, in display order.
    QList<Task> open;

    bool isComplete() const { return open.isEmpty(); }

    /// The first-run sheet opens by itself only when set-up was never finished and there is no data at all.
    static bool opensAtLaunch(bool finished, bool hasAnyData) { return !finished && !hasAnyData; }

    bool operator==(const SetupChecklist&) const = default;
};

QString toString(SetupChecklist::Task task);

template <> std::optional<SetupChecklist::Task> fromString<SetupChecklist::Task>(QStringView raw);

} // namespace wren
