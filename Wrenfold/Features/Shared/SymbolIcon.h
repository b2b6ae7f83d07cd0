#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>

class QPainter;

namespace wren::SymbolIcon {

/// The icon for one of the design's symbol names ("leaf", "checkmark.circle.fill" …): the icon theme's match
/// when the desktop names a theme that has one (hicolor, the fallback of applications' own icons, does not
/// count), else a drawing of our own in the palette's text colour. An unknown name gives a
/// null icon.
QIcon icon(const QString& name);

/// Our own drawing of a symbol as an icon, never the icon theme's, in the palette's text colour: for a set of
/// icons that must look alike (a theme mixes coloured and line icons). A null icon for an unknown name.
QIcon drawnIcon(const QString& name);

/// The icon-theme name a symbol maps to; empty when the theme has no fitting icon.
QString themeName(const QString& name);

/// Our own drawing of a symbol in a 24 × 24 box, filled with the text colour (even-odd); nothing for an
/// unknown name.
std::optional<QPainterPath> fallbackPath(const QString& name);

/// Builds our own drawings of `names` into the process-wide store `icon` and `paint` take them from, so the first
/// paint that needs one finds it built. Safe on any thread.
void prepare(const QStringList& names);

/// Fills our own drawing of `name` into `rect` (its 24 × 24 box scaled to fit, centred) in `color`, never the
/// icon theme's, so painted views look the same on every desktop. Draws nothing for an unknown name.
void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color);

} // namespace wren::SymbolIcon
