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

/// The frame drawn around `window` (else the assumed one, unless it has none) and the rounding slack beyond it:
/// what a window keeps clear of its screen's free area.
QMargins keptClear(const QWidget& window)
{
    const QMargins drawn = margins(window);
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    return (drawn.isNull() && !frameless ? assumed : drawn) + roundingSlack(window);
}

} // namespace

QMargins margins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QScreen* screenOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    QScreen* most = nullptr;
    qint64 mostShown = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->geometry().intersected(frame);
        const qint64 area = qint64(shown.width()) * shown.height();
        if (!shown.isEmpty() && area > mostShown) {
            most = screen;
            mostShown = area;
        }
    }
    if (most != nullptr)
        return most;
    return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

QSize room(const QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (screen == nullptr)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().marginsRemoved(keptClear(window)).size();
}

QRect keptInside(QRect inner, const QMargins& frame, const QRect& area, QSize minimum)
{
    inner.setSize(inner.size().boundedTo(area.marginsRemoved(frame).size()).expandedTo(minimum));
    const auto within = [](int at, int least, int most) { return std::max(least, std::min(at, most)); };
    inner.moveLeft(within(inner.left(), area.left() + frame.left(), area.right() + 1 - frame.right() - inner.width()));
    inner.moveTop(within(inner.top(), area.top() + frame.top(), area.bottom() + 1 - frame.bottom() - inner.height()));
    return inner;
}

QRect keepInside(QWidget& window)
{
    const QScreen* screen = screenOf(window);
    return screen != nullptr ? keepInside(window, screen->availableGeometry()) : window.geometry();
}

QRect keepInside(QWidget& window, const QRect& area)
{
    if (window.isMaximized() || window.isFullScreen())
        return window.geometry();
    const QRect inner = keptInside(window.geometry(), keptClear(window), area, window.minimumSize());
    if (inner != window.geometry())
        window.setGeometry(inner);
    return inner;
}

} // namespace wren::WindowFrame
