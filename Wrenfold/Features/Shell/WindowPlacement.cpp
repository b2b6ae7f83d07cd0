#include "Features/Shell/WindowPlacement.h"

#include "Features/Shared/WindowFrame.h"

#include <QDataStream>
#include <QIODevice>
#include <QWidget>

#include <algorithm>

namespace wren::WindowPlacement {

std::optional<QRect> savedFrame(const QByteArray& geometry)
{
    // The head of QWidget::saveGeometry's format, the same in all its versions: a magic number, the format's
    // version, then the frame rectangle.
    constexpr quint32 magic = 0x1D9D0CB;
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 storedMagic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    stream >> storedMagic >> major >> minor >> frame;
    if (stream.status() != QDataStream::Ok || storedMagic != magic || major < 1 || major > 3 || !frame.isValid())
        return std::nullopt;
    return frame;
}

bool reachable(const QRect& frame, const QList<QRect>& screens)
{
    const QRect band(frame.topLeft(), QSize(frame.width(), titleBand));
    const int wanted = std::min(frame.width(), reachableWidth);
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect shown = band.intersected(screen);
        return shown.width() >= wanted && shown.height() >= titleBand / 2;
    });
}

QRect centred(QSize size, const QRect& screen, const QMargins& frame)
{
    const QRect room = screen.marginsRemoved(frame);
    QRect placed(QPoint(0, 0), size.boundedTo(room.size()));
    placed.moveCenter(room.center());
    return placed;
}

QRect centredOver(QSize size, const QRect& over, const QRect& screen, const QMargins& frame)
{
    const QRect room = screen.marginsRemoved(frame);
    QRect placed(QPoint(0, 0), size.boundedTo(room.size()));
    placed.moveCenter(over.center());
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    return placed;
}

QMargins frameOf(const QWidget& window, const QWidget* framed)
{
    for (const QWidget* widget : {&window, framed}) {
        if (widget != nullptr && widget->isVisible() && !WindowFrame::margins(*widget).isNull())
            return WindowFrame::margins(*widget);
    }
    return assumedFrame;
}

} // namespace wren::WindowPlacement
