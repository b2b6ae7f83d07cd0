#pragma once

#include "Features/Shared/WindowFrame.h"

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace wren::WindowPlacement {

/// How much of a window's top (its title bar) must lie on one screen for the student to reach it and drag it.
inline constexpr int titleBand = WindowFrame::assumed.top();
inline constexpr int reachableWidth = 120;
/// The frame a window manager puts around a window before it has framed one of ours: a title bar above.
inline constexpr QMargins assumedFrame = WindowFrame::assumed;

/// The frame rectangle inside what `QWidget::saveGeometry` wrote; nothing for bytes it did not write.
std::optional<QRect> savedFrame(const QByteArray& geometry);

/// The window's inner size inside what `QWidget::saveGeometry` wrote; nothing for bytes it did not write.
std::optional<QSize> savedInnerSize(const QByteArray& geometry);

/// What `QWidget::saveGeometry` wrote, with the window's inner size (and its frame's and normal size alike) made
/// `size` and its place kept; nothing for bytes it did not write.
std::optional<QByteArray> withInnerSize(const QByteArray& geometry, QSize size);

/// What `QWidget::saveGeometry` wrote, without the width of the screen it was written on; nothing for bytes it did
/// not write. Qt's restoring refuses a geometry written on a screen whose width differs by more than a factor of
/// 1.25, as the same laptop's at 150 % and at 100 %: the place and size the student chose would be lost. Whether
/// they fit the screen is looked at here (`reachable`, and the fit to the free area) instead.
std::optional<QByteArray> withoutScreenWidth(const QByteArray& geometry);

/// Whether enough of `frame`'s title band lies on one of `screens` (their available areas) to grab it.
bool reachable(const QRect& frame, const QList<QRect>& screens);

/// A window's inner rectangle of `size` centred in `screen` with its `frame` around it, shrunk so that the frame
/// fits the screen too.
QRect centred(QSize size, const QRect& screen, const QMargins& frame = assumedFrame);

/// A window's inner rectangle of `size` centred over `over`, shrunk and then moved as little as needed for it and
/// its `frame` (title bar and borders) to lie inside `screen`.
QRect centredOver(QSize size, const QRect& over, const QRect& screen, const QMargins& frame = assumedFrame);

/// Whether a window shown at `shown` still has the place and size a fit of ours gave it (`fitted`), at a display
/// scale of `ratio`. At a fractional scale Qt gives both to the nearest logical pixel, and what the window manager
/// hands back may round the other way (683 device pixels at 125 % are 546.4 logical): a pixel off on any edge is
/// still that fit, not a place or size the student chose.
bool sameFit(const QRect& shown, const QRect& fitted, qreal ratio);

/// The frame the window manager puts around `window`: its own once it has one, else that of `framed` (a window
/// of ours it has framed, whose frame a new one gets alike), else `assumedFrame`.
QMargins frameOf(const QWidget& window, const QWidget* framed = nullptr);

} // namespace wren::WindowPlacement
