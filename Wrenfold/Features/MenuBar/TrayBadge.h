#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace wren {

/// The remaining time drawn into the tray icon while a session runs or is paused: a tray icon carries no text
/// beside it, so the minutes go into the picture itself.
namespace TrayBadge {

/// Whole minutes left: "24" for 24:13, "1h" from 60 minutes up (whole hours), "<1" under a minute. The seconds
/// round up as the countdown's do, so the badge and the tooltip's countdown never disagree.
QString text(double remainingSeconds);

} // namespace TrayBadge

/// Draws `text` as large as fits into `rect`, aligned to its bottom-right corner, outlined so that it reads on
/// light and dark panels alike: light digits with a dark outline when `dark`, dark digits with a light one
/// otherwise.
void paintTrayBadge(QPainter& painter, const QRectF& rect, const QString& text, bool dark);

} // namespace wren
