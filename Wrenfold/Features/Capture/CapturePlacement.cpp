/*
 * Pure geometry with no state: one function picks a screen by index, the other turns an area into
 * a window corner.
 */
#include "Features/Capture/CapturePlacement.h"

#include <cmath>

namespace wren::CapturePlacement {

std::optional<qsizetype> chooseScreen(const QList<QRect>& screens, QPoint pointer, std::optional<qsizetype> primary)
{
    for (qsizetype index = 0; index < screens.size(); ++index) {
        if (screens[index].contains(pointer))
            return index;
    }
    if (primary && *primary >= 0 && *primary < screens.size())
        return primary;
    return std::nullopt;
}

QPoint panelTopLeft(const QRect& available, QSize size)
{
    const double left = available.x() + available.width() / 2.0 - size.width() / 2.0;
    // For an area 1000 high at y 0 and a panel 180 high, 320 - 180 puts the top at 140.
    const double top = available.y() + 0.32 * available.height() - size.height();
    return QPoint(int(std::lround(left)), int(std::lround(top)));
}

} // namespace wren::CapturePlacement
