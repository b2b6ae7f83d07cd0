#pragma once

#include <QIcon>
#include <QString>

#include <optional>

namespace wren::AppEntryIcon {

/// A desktop entry's Icon (a theme name or an absolute path) as an icon; `fallbackSymbol`'s drawing when the entry
/// names none or the theme and the path have nothing for it.
QIcon icon(const std::optional<QString>& entryIcon, const QString& fallbackSymbol);

} // namespace wren::AppEntryIcon
