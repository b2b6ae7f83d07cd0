/*
 * Draws a few symbols by name and answers nothing for other names, so that the search in
 * `fallbackPath` can go on. Lines are stroked into filled shapes, and each symbol comes back as
 * one path.
 */
#include "Features/Shared/TaskSymbolPaths.h"
#include "Features/Shared/SymbolStrokes.h"

#include <initializer_list>

namespace wren::SymbolIcon {

namespace {

// The same ring `fallbackPath` builds for its own circles, so the circled symbols match; change
// both together.
QPainterPath taskSymbolRing()
{
    QPainterPath ring;
    ring.addEllipse(3, 3, 18, 18);
    return strokedOutline(ring);
}

} // namespace

std::optional<QPainterPath> taskSymbolPath(const QString& name)
{
    if (name == u"line.3.horizontal.decrease.circle") {
        QPainterPath path = taskSymbolRing();
        // The three lines shrink from 9 to 6 to 2.4 long, all centred on x = 12.
        path.addPath(strokedOutline(polylinePath({{7.5, 9}, {16.5, 9}})));
        path.addPath(strokedOutline(polylinePath({{9, 12.5}, {15, 12.5}})));
        path.addPath(strokedOutline(polylinePath({{10.8, 16}, {13.2, 16}})));
        return path.simplified();
    }
    if (name == u"checkmark.circle") {
        QPainterPath path = taskSymbolRing();
        path.addPath(strokedOutline(polylinePath({{8, 12.4}, {10.8, 15.2}, {16.2, 9}})));
        return path.simplified();
    }
    if (name == u"trash") {
        // Gathered as bare lines and stroked once, so the strokes merge where lid, handle and
        // sides meet.
        QPainterPath outline = polylinePath({{3.5, 6.5}, {20.5, 6.5}});
        outline.addPath(polylinePath({{9, 6.5}, {9, 3.8}, {15, 3.8}, {15, 6.5}}));
        outline.addPath(polylinePath({{5.5, 6.5}, {6.6, 20.5}, {17.4, 20.5}, {18.5, 6.5}}));
        outline.addPath(polylinePath({{10, 10}, {10, 17}}));
        outline.addPath(polylinePath({{14, 10}, {14, 17}}));
        return strokedOutline(outline);
    }
    if (name == u"mappin") {
        QPainterPath head;
        head.addEllipse(QPointF(12, 7.5), 4.5, 4.5);
        QPainterPath hole;
        // Cut out 1.2 left of and above the head's centre, so the background shows through as a
        // highlight.
        hole.addEllipse(QPointF(10.8, 6.3), 1.4, 1.4);
        QPainterPath path = head.subtracted(hole);
        path.addPath(strokedOutline(polylinePath({{12, 12}, {12, 21}}), 1.6));
        return path.simplified();
    }
    return std::nullopt;
}

} // namespace wren::SymbolIcon
