#pragma once

#include "WrenCore/EnumText.h"

#include <array>
#include <optional>

namespace wren {

/// The pages of the first-run set-up sheet, in order; raw values are positions and order compares them.
enum class SetupStep : int {
    welcome = 0,
    courses = 1,
    calendars = 2,
    habits = 3,
    focus = 4,
    capture = 5,
    done = 6,
};

namespace SetupSteps {

/// The steps that carry a number ("Step 2 of 5"): courses to capture.
constexpr int countedSteps = 5;

constexpr std::array<SetupStep, 7> all{SetupStep::welcome, SetupStep::courses, SetupStep::calendars, SetupStep::habits,
                                       SetupStep::focus,   SetupStep::capture, SetupStep::done};

} // namespace SetupSteps

/// The following step; nothing after `done`.
std::optional<SetupStep> nextStep(SetupStep step);
/// The preceding step; nothing before `welcome`.
std::optional<SetupStep> previousStep(SetupStep step);
/// 1 to `countedSteps` for courses to capture; nothing for welcome and done.
std::optional<int> stepNumber(SetupStep step);

/// Raw values 0 to 6; nothing for any other number.
template <> std::optional<SetupStep> fromRaw<SetupStep>(int raw);

} // namespace wren
