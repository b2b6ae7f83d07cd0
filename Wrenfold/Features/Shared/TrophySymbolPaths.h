#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace wren::SymbolIcon {

/// Our drawings (24 × 24, filled) of the trophy room's badge symbols: "flag.fill", "hourglass", "bolt.fill",
/// "star.fill", "rosette", "flame.fill", "pawprint.circle.fill", "book.closed.fill", "sunrise.fill",
/// "moon.stars.fill", "pawprint.fill", "trophy.fill"; nothing for other names. `fallbackPath` asks here.
std::optional<QPainterPath> trophySymbolPath(const QString& name);

} // namespace wren::SymbolIcon
