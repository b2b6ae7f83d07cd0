#pragma once

#include "Models/LibraryModel.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Instant.h"
#include "WrenCore/SetupChecklist.h"
#include "WrenCore/SetupStep.h"

#include <QList>
#include <QString>

#include <optional>

namespace wren::SetupText {

/// "Step N of 5" on a counted step; nothing on welcome and done.
std::optional<QString> counter(SetupStep step);

/// "5 days a week · bad day: 10 min of focus", then " · ticks itself after 25 min of focus" when the habit ticks
/// itself from focus time.
QString habitCaption(const HabitDraft& draft);

/// A suggestion counts as added while an active habit has its name, letter case ignored.
bool isSuggestionAdded(const HabitDraft& draft, const QList<Habit>& activeHabits);

/// The capture step's result line: the failure's sentence; "Added “title”" with ", due <label>" in lower case
/// when the item is due, then ". You'll find it in Tasks."; or, when no item came out yet, the "Saved." line.
/// The title is joined as it is, never read as a format or as markup.
QString captureResult(const LibraryModel::CaptureResult& result, Instant now, const Calendar& calendar);

/// Blank for the set-up's buttons: nothing left once spaces and tabs are cut from both ends (line breaks stay).
bool isBlank(const QString& text);

/// The set-up card's row text and the step its "Do It" opens.
QString taskTitle(SetupChecklist::Task task);
SetupStep taskStep(SetupChecklist::Task task);

} // namespace wren::SetupText
