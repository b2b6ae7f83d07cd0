#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

namespace wren::WindowPlacement {

/// How much of a window's top (its title bar) must lie on one screen for the student to reach it and drag it.
inline constexpr int titleBand = 32;
inline constexpr int reachableWidth = 120;

/// The frame rectangle inside what `QWidget::saveGeometry` wrote; nothing for bytes it did not write.
std::optional<QRect> savedFrame(const QByteArray& geometry);

/// Whether enough of `frame`'s title band lies on one of `screens` (their available areas) to grab it.
bool reachable(const QRect& frame, const QList<QRect>& screens);

/// `size` centred in `screen`, shrunk to fit it.
QRect centred(QSize size, const QRect& screen);

/// A window's inner rectangle of `size` (shrunk to fit) centred over `over`, then moved as little as needed to
/// lie inside `screen` with room for its title bar (`titleBand`) above it.
QRect centredOver(QSize size, const QRect& over, const QRect& screen);

} // namespace wren::WindowPlacement
