#pragma once

#include "WrenCore/EventColor.h"

#include <QString>

#include <optional>

namespace wren::CalendarColor {

/// A calendar file's colour text: "#RRGGBB", "#RRGGBBAA" (alpha ignored) or a CSS colour name, white space around
/// it ignored. Anything else, or nothing, gives `EventColor::gray`.
EventColor parse(const std::optional<QString>& text);

} // namespace wren::CalendarColor
