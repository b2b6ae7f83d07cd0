/*
 * Turns a symbol name into a vector shape, drawn in code around the centre (12, 12). Line work is
 * laid out as a centre line and then passed through strokedOutline, so that the result is an area
 * to fill; solid parts are added directly. No state is kept, so each call builds its path again.
 */
#include "Features/Shared/SettingsSymbolPaths.h"
#include "Features/Shared/SymbolStrokes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace wren::SymbolIcon {

namespace {

QPainterPath settingsAppTile()
{
    QPainterPath tile;
    tile.addRoundedRect(3, 3, 18, 18, 4.5, 4.5);
    return strokedOutline(tile);
}

} // namespace

std::optional<QPainterPath> settingsSymbolPath(const QString& name)
{
    if (name == u"gearshape") {
        QPainterPath gear;
        constexpr int teeth = 8;
        // Four points make one tooth: i / 4 is whole-number division and counts the teeth, i % 4
        // picks the corner, with corners 1 and 2 on the outer radius. For i = 5 the angle is 1 +
        // 0.18 eighths of a turn, 53.1 degrees, at radius 10.
        for (int i = 0; i < teeth * 4; ++i) {
            const double angle = (i / 4 + (i % 4 < 2 ? 0.0 : 0.5) + (i % 4 == 1 || i % 4 == 2 ? 0.18 : 0.0)) * 2 *
                                 std::numbers::pi / teeth;
            const double radius = (i % 4 == 1 || i % 4 == 2) ? 10.0 : 7.8;
            const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
            if (i == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(12, 12), 3.2, 3.2);
        return gear.simplified().subtracted(hole);
    }
    if (name == u"checkmark.app") {
        QPainterPath path = settingsAppTile();
        path.addPath(strokedOutline(polylinePath({{7.5, 12.3}, {10.8, 15.6}, {16.8, 8.4}}), 2.0));
        return path.simplified();
    }
    if (name == u"questionmark.app") {
        QPainterPath mark;
        mark.moveTo(9.2, 9.6);
        mark.cubicTo(9.2, 7.4, 14.8, 7.4, 14.8, 9.8);
        mark.cubicTo(14.8, 11.6, 12, 11.8, 12, 14.0);
        QPainterPath path = settingsAppTile();
        path.addPath(strokedOutline(mark, 2.0));
        // The dot is filled, not stroked. It spans y 16 to 18.4, while the hook's centre line ends
        // at y 14, which keeps the two apart.
        path.addEllipse(QPointF(12, 17.2), 1.2, 1.2);
        return path.simplified();
    }
    if (name == u"globe") {
        QPainterPath outline;
        outline.addEllipse(3, 3, 18, 18);
        outline.addEllipse(7.8, 3, 8.4, 18);
        outline.addPath(polylinePath({{3, 12}, {21, 12}}));
        // The ends stop just inside the circle: at y 7.5 the circle is at x 4.2 and the line
        // starts at 4.6, within half the 1.5 stroke, so the rim covers the end.
        outline.addPath(polylinePath({{4.6, 7.5}, {19.4, 7.5}}));
        outline.addPath(polylinePath({{4.6, 16.5}, {19.4, 16.5}}));
        outline.addPath(polylinePath({{12, 3}, {12, 21}}));
        return strokedOutline(outline, 1.5);
    }
    if (name == u"speaker.wave.2") {
        QPainterPath path;
        path.moveTo(2.5, 9);
        path.lineTo(6.5, 9);
        path.lineTo(11.5, 4.5);
        path.lineTo(11.5, 19.5);
        path.lineTo(6.5, 15);
        path.lineTo(2.5, 15);
        path.closeSubpath();
        QPainterPath waves;
        // Angles run counter-clockwise from three o'clock, so -45 with a sweep of 90 faces right,
        // evenly about y 12. Without arcMoveTo a straight line would join the arcs and be stroked
        // too.
        waves.arcMoveTo(7, 7, 10, 10, -45);
        waves.arcTo(7, 7, 10, 10, -45, 90);
        waves.arcMoveTo(5, 3, 16, 18, -50);
        waves.arcTo(5, 3, 16, 18, -50, 100);
        path.addPath(strokedOutline(waves));
        return path.simplified();
    }
    if (name == u"externaldrive") {
        QPainterPath body;
        body.addRoundedRect(2.5, 7, 19, 10, 3, 3);
        QPainterPath path = strokedOutline(body);
        path.addEllipse(QPointF(17, 12), 1.2, 1.2);
        return path.simplified();
    }
    if (name == u"play.fill") {
        QPainterPath path;
        path.moveTo(7, 4.5);
        path.lineTo(19.5, 12);
        path.lineTo(7, 19.5);
        path.closeSubpath();
        return path;
    }
    if (name == u"stop.fill") {
        QPainterPath path;
        path.addRoundedRect(6, 6, 12, 12, 1.5, 1.5);
        return path;
    }
    if (name == u"minus.circle") {
        QPainterPath ring;
        ring.addEllipse(3, 3, 18, 18);
        QPainterPath path = strokedOutline(ring);
        path.addPath(strokedOutline(polylinePath({{8, 12}, {16, 12}}), 2.0));
        return path.simplified();
    }
    // The match is exact and case-sensitive; a miss gives an empty optional, not an empty path.
    return std::nullopt;
}

} // namespace wren::SymbolIcon
