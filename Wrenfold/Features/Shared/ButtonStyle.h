#pragma once

#include "Features/Shared/ThemeColor.h"

#include <optional>

class QPushButton;

namespace wren::ButtonStyle {

/// The one main action of a screen: a rounded fill in `tint` (the desktop's accent when none), white text in
/// title 3 semibold (15 px), at least 40 px tall. The fill follows palette changes (a switch of appearance or
/// accent) for as long as the button lives.
void makeProminent(QPushButton& button, const std::optional<ThemeColor>& tint = std::nullopt);

/// An action that destroys something: the system red for its text, in the button's usual frame, following a live
/// light and dark switch.
void makeDestructive(QPushButton& button);

/// The minimum height of a prominent button.
inline constexpr int prominentMinimumHeight = 40;

} // namespace wren::ButtonStyle
