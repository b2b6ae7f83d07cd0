#pragma once

#include <QIcon>
#include <QPainterPath>
#include <QString>

#include <optional>

namespace wren::SymbolIcon {

/// The icon for one of the design's symbol names ("leaf", "checkmark.circle.fill" …): the icon theme's match
/// when the desktop has one, else a drawing of our own in the palette's text colour. An unknown name gives a
/// null icon.
QIcon icon(const QString& name);

/// The icon-theme name a symbol maps to; empty when the theme has no fitting icon.
QString themeName(const QString& name);

/// Our own drawing of a symbol in a 24 × 24 box, filled with the text colour (even-odd); nothing for an
/// unknown name.
std::optional<QPainterPath> fallbackPath(const QString& name);

} // namespace wren::SymbolIcon
