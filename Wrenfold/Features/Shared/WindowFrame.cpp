#include "Features/Shared/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace wren::WindowFrame {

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
    const QMargins drawn = margins(window);
    return screen->availableGeometry().marginsRemoved(drawn.isNull() ? assumed : drawn).size();
}

void keepInside(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr || window.isMaximized() || window.isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins drawn = margins(window);
    const QMargins frame = drawn.isNull() ? assumed : drawn;
    QRect inner = window.geometry();
    inner.setSize(inner.size().boundedTo(area.marginsRemoved(frame).size()).expandedTo(window.minimumSize()));
    const auto within = [](int at, int least, int most) { return std::max(least, std::min(at, most)); };
    inner.moveLeft(within(inner.left(), area.left() + frame.left(), area.right() + 1 - frame.right() - inner.width()));
    inner.moveTop(within(inner.top(), area.top() + frame.top(), area.bottom() + 1 - frame.bottom() - inner.height()));
    if (inner != window.geometry())
        window.setGeometry(inner);
}

} // namespace wren::WindowFrame
