#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace wren::SymbolIcon {

/// Our drawings (24 × 24, filled even-odd) of the set-up pages' symbols: "sparkles", "text.cursor", "moon.zzz",
/// "checkmark.seal.fill", "graduationcap"; nothing for other names. `fallbackPath` asks here.
std::optional<QPainterPath> setupSymbolPath(const QString& name);

} // namespace wren::SymbolIcon
