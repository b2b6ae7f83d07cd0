#include "Features/Shared/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wren::WindowFrame {
namespace {

/// Qt gives the area, the frame and a window's place to the nearest logical pixel, so at a fractional scale (150 %:
/// 1366 device pixels are 910.67 logical, given as 911) a window placed right against them can end a device pixel
/// past the area. One logical pixel more on each side covers that; none at a whole scale.
QMargins roundingSlack(const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    return qFuzzyCompare(ratio, std::round(ratio)) ? QMargins() : QMargins(1, 1, 1, 1);
}

/// The frame drawn around `window` (else the assumed one) and the rounding slack beyond it: what a window keeps
/// clear of its screen's free area.
QMargins keptClear(const QWidget& window)
{
    const QMargins drawn = margins(window);
    return (drawn.isNull() ? assumed : drawn) + roundingSlack(window);
}

} // namespace

QMargins margins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QSize room(const QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().marginsRemoved(keptClear(window)).size();
}

void keepInside(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr || window.isMaximized() || window.isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = keptClear(window);
    QRect inner = window.geometry();
    inner.setSize(inner.size().boundedTo(area.marginsRemoved(frame).size()).expandedTo(window.minimumSize()));
    const auto within = [](int at, int least, int most) { return std::max(least, std::min(at, most)); };
    inner.moveLeft(within(inner.left(), area.left() + frame.left(), area.right() + 1 - frame.right() - inner.width()));
    inner.moveTop(within(inner.top(), area.top() + frame.top(), area.bottom() + 1 - frame.bottom() - inner.height()));
    if (inner != window.geometry())
        window.setGeometry(inner);
}

} // namespace wren::WindowFrame
