#pragma once

#include "WrenCore/Habits/Habit.h"

#include <QString>

#include <optional>

namespace wren {

/// What the habit editor edits: a stored habit, or a new one when `habit` is absent.
struct HabitEditorTarget
{
    std::optional<Habit> habit;

    static HabitEditorTarget makeNew() { return {}; }
    static HabitEditorTarget existing(const Habit& habit) { return {habit}; }

    bool isNew() const { return !habit.has_value(); }
    /// "new", or the habit's id as upper-case UUID text; one editor is open per identity.
    QString identity() const;

    bool operator==(const HabitEditorTarget&) const = default;
};

} // namespace wren
