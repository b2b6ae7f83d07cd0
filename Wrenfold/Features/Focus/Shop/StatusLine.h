#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QPainter;
class QPalette;

namespace wren::StatusLine {

/// The status line's texts and icons: the price in gold for a species the coins cover, the same at half opacity
/// for one they don't (never the missing coins), "Selected" with a check in green, or "Owned" in the secondary
/// text colour; all in caption 2.
QSizeF size(const TreeShop::Status& status, const QFont& base);

/// Draws the line vertically centred in `rect`, placed across it by `alignment` (left or centre).
void paint(QPainter& painter, const QRectF& rect, const TreeShop::Status& status, const QPalette& palette,
           const QFont& base, Qt::Alignment alignment = Qt::AlignHCenter);

/// The sizes: the coin of a price and the check of "Selected".
inline constexpr double coinSize = 12;
inline constexpr double checkSize = 11;
inline constexpr double checkGap = 3;

} // namespace wren::StatusLine
