#pragma once

#include "WrenCore/EventColor.h"

#include <QColor>

namespace wren {

/// An event or calendar colour as drawn: its components as sRGB at full opacity, each clamped to 0…1.
QColor toQColor(const EventColor& color);

} // namespace wren
