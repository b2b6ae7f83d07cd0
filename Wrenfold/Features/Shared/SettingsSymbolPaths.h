#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace wren::SymbolIcon {

/// Our drawings (24 × 24, filled even-odd) of the settings window's symbols: "gearshape", "checkmark.app",
/// "globe", "speaker.wave.2", "externaldrive", "play.fill", "stop.fill", "questionmark.app", "minus.circle";
/// nothing for other names. `fallbackPath` asks here.
std::optional<QPainterPath> settingsSymbolPath(const QString& name);

} // namespace wren::SymbolIcon
