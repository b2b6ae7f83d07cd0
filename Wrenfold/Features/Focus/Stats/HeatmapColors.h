#pragma once

#include <QColor>

/// The fills of the year heatmap: level 0 a faint wash of the text colour, levels 1 to 4 blues that darken in the
/// light appearance and brighten in the dark one.
namespace wren::HeatmapColors {

inline constexpr qint64 maximumLevel = 4;

/// The fill of `level` (clamped to 0…4) in the light or dark appearance; `primary` is the text colour.
QColor color(qint64 level, bool dark, const QColor& primary);
/// A day still to come: the text colour at 2 %.
QColor future(const QColor& primary);
/// Today's outline: the text colour at 70 %.
QColor todayOutline(const QColor& primary);

} // namespace wren::HeatmapColors
