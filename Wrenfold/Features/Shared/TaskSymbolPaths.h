#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace wren::SymbolIcon {

/// Our drawings (24 × 24, filled even-odd) of the task list's symbols: "line.3.horizontal.decrease.circle",
/// "checkmark.circle", "trash", "mappin"; nothing for other names. `fallbackPath` asks here.
std::optional<QPainterPath> taskSymbolPath(const QString& name);

} // namespace wren::SymbolIcon
