/*
 * Reads and rewrites the bytes of a saved window geometry, and works out where a window goes on a
 * screen. The rewriting functions share one path: SavedGeometry::read() checks and unpacks the
 * bytes, a field or two change, and written() packs them again. The placing functions take the
 * frame's margins off the screen first and return inner rectangles, while reachable() expects the
 * frame's rectangle.
 */
#include "Features/Shell/WindowPlacement.h"

#include "Features/Shared/WindowFrame.h"

#include <QDataStream>
#include <QIODevice>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wren::WindowPlacement {

namespace {

/// What `QWidget::saveGeometry` writes in its third version, which Qt 6 writes: the frame, the normal (unmaximised)
/// inner rectangle, the screen's number, the maximised and full-screen flags, the screen's width and the inner
/// rectangle. Earlier versions end sooner.
struct SavedGeometry
{
    static constexpr quint32 magic = 0x1D9D0CB;

    quint32 storedMagic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    qint32 screenWidth = 0;
    QRect inner;
    /// Whatever a later minor version adds after these.
    QByteArray rest;

    static std::optional<SavedGeometry> read(const QByteArray& geometry)
    {
        SavedGeometry saved;
        QDataStream in(geometry);
        // Fixed here and in written() alike, so that the layout does not follow the default of the
        // Qt in use.
        in.setVersion(QDataStream::Qt_4_0);
        in >> saved.storedMagic >> saved.major >> saved.minor >> saved.frame;
        if (in.status() != QDataStream::Ok || saved.storedMagic != magic || saved.major < 1 || saved.major > 3 ||
            !saved.frame.isValid())
            return std::nullopt;
        // Versions 1 and 2 are accepted with the frame alone; the later fields keep their
        // defaults, so callers that need those check `major` themselves.
        if (saved.major == 3) {
            in >> saved.normal >> saved.screenNumber >> saved.maximized >> saved.fullScreen >> saved.screenWidth >>
                saved.inner;
            if (in.status() != QDataStream::Ok)
                return std::nullopt;
            saved.rest = geometry.mid(in.device()->pos());
        }
        return saved;
    }

    // Writes the whole third-version layout whatever `major` holds: call it only on a geometry
    // read as version 3.
    QByteArray written() const
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << storedMagic << major << minor << frame << normal << screenNumber << maximized << fullScreen
            << screenWidth << inner;
        return bytes + rest;
    }
};

} // namespace

std::optional<QRect> savedFrame(const QByteArray& geometry)
{
    // The head of the format is the same in all its versions: a magic number, the format's version, then the frame.
    const std::optional<SavedGeometry> saved = SavedGeometry::read(geometry);
    return saved ? std::optional(saved->frame) : std::nullopt;
}

std::optional<QSize> savedInnerSize(const QByteArray& geometry)
{
    const std::optional<SavedGeometry> saved = SavedGeometry::read(geometry);
    if (!saved || saved->major != 3 || !saved->inner.isValid())
        return std::nullopt;
    return saved->inner.size();
}

std::optional<QByteArray> withInnerSize(const QByteArray& geometry, QSize size)
{
    std::optional<SavedGeometry> saved = SavedGeometry::read(geometry);
    if (!saved || saved->major != 3 || !saved->inner.isValid() || size.isEmpty())
        return std::nullopt;
    // The frame changes by the same difference as the inner area, so its borders keep their
    // thickness: 600 × 560 inside 602 × 590, made 700 × 600, gives a frame of 702 × 630. setSize
    // leaves the top left corner in place.
    saved->frame.setSize(saved->frame.size() + (size - saved->inner.size()));
    saved->normal.setSize(size);
    saved->inner.setSize(size);
    return saved->written();
}

std::optional<QByteArray> withoutScreenWidth(const QByteArray& geometry)
{
    std::optional<SavedGeometry> saved = SavedGeometry::read(geometry);
    if (!saved || saved->major != 3)
        return std::nullopt;
    // Qt compares the screen widths only when the stored one is not zero.
    saved->screenWidth = 0;
    return saved->written();
}

bool reachable(const QRect& frame, const QList<QRect>& screens)
{
    const QRect band(frame.topLeft(), QSize(frame.width(), titleBand));
    // A frame narrower than `reachableWidth` must show its full width: one 80 wide needs 80, one
    // 600 wide needs 120.
    const int wanted = std::min(frame.width(), reachableWidth);
    // Each screen is judged alone: 60 pixels on one and 60 on its neighbour do not add up to 120.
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
    // QRect's right() is the last pixel inside, hence the + 1: in a room from 0 to 999 a window
    // 600 wide may start from 0 to 400. The size was bounded to the room first, which keeps the
    // upper limit from falling below the lower one, as std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    return placed;
}

bool sameFit(const QRect& shown, const QRect& fitted, qreal ratio)
{
    // A ratio of 2 allows no difference; at 1.25 an edge at 546 still matches one at 547, but not
    // one at 548.
    const int slack = qFuzzyCompare(ratio, std::round(ratio)) ? 0 : 1;
    const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    return near(shown.left(), fitted.left()) && near(shown.top(), fitted.top()) &&
           near(shown.right(), fitted.right()) && near(shown.bottom(), fitted.bottom());
}

QMargins frameOf(const QWidget& window, const QWidget* framed)
{
    for (const QWidget* widget : {&window, framed}) {
        // A hidden widget, or one whose margins are all zero, is passed over for the next choice.
        if (widget != nullptr && widget->isVisible() && !WindowFrame::margins(*widget).isNull())
            return WindowFrame::margins(*widget);
    }
    return assumedFrame;
}

} // namespace wren::WindowPlacement
