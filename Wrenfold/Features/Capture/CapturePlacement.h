#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace wren::CapturePlacement {

/// The index of the first screen whose frame holds `pointer`, else `primary`; nothing when both fail.
std::optional<qsizetype> chooseScreen(const QList<QRect>& screens, QPoint pointer, std::optional<qsizetype> primary);

/// Centred across `available`, its bottom edge 32 % of the height below the top (Qt's y runs down), so the box
/// sits in the upper part of the screen.
QPoint panelTopLeft(const QRect& available, QSize size);

} // namespace wren::CapturePlacement
