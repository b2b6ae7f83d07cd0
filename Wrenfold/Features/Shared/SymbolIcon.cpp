/*
 * Turns symbol names into vector drawings in a 24 × 24 box and serves them as icons or straight
 * onto a painter. `fallbackPath` builds a drawing from scratch; `symbolIconStoredPath` keeps the
 * result in a store shared by all threads, and `prepare`, `drawnIcon` and `paint` go through that
 * store. `paint` adds a second, per-thread layer so that repeated drawing takes no lock. `icon`
 * starts from the drawn icon and lets the desktop theme's icon replace it when the table names
 * one. A symbol exists only if `fallbackPath` can draw it; the table merely adds a theme name.
 */
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/SymbolStrokes.h"

#include "Features/Focus/Art/Shapes.h"
#include "Features/Shared/SettingsSymbolPaths.h"
#include "Features/Shared/SetupSymbolPaths.h"
#include "Features/Shared/SpeakerGlyph.h"
#include "Features/Shared/TaskSymbolPaths.h"
#include "Features/Shared/TrophySymbolPaths.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace wren::SymbolIcon {

namespace {

// One row of the table `themeName` searches. Both strings are read as Latin-1, so keep them plain
// ASCII.
struct Symbol
{
    const char* name;
    const char* theme; // freedesktop icon name, or empty
};

// Searched from the top, and the first match wins. A name listed here but not drawn by
// `fallbackPath` still gives a null icon; one drawn but not listed simply never uses the theme.
constexpr auto symbols = std::to_array<Symbol>({
    {"leaf", ""},
    {"leaf.fill", ""},
    {"tree", ""},
    {"tree.fill", ""},
    {"pause.circle", "media-playback-pause"},
    {"house", "go-home"},
    {"checklist", "view-list-symbolic"},
    {"calendar", "x-office-calendar"},
    {"checkmark.seal", "emblem-default"},
    {"books.vertical", "accessories-dictionary"},
    {"checkmark.circle.fill", "emblem-ok-symbolic"},
    {"circle", ""},
    {"exclamationmark.triangle", "dialog-warning"},
    {"exclamationmark.triangle.fill", "dialog-warning"},
    {"lock.fill", ""},
    {"chevron.up", ""},
    {"xmark.circle.fill", ""},
    {"circle.lefthalf.filled", ""},
    {"book.closed", ""},
    {"text.book.closed", ""},
    {"figure.run", ""},
    {"figure.walk", ""},
    {"dumbbell", ""},
    {"moon.stars", ""},
    {"drop", ""},
    {"fork.knife", ""},
    {"brain.head.profile", ""},
    {"pencil", ""},
    {"music.note", ""},
    {"heart", ""},
    {"sun.max", ""},
    {"bed.double", ""},
    {"lightbulb", ""},
    {"plus", "list-add"},
    {"chart.bar", ""},
    {"chevron.left", "go-previous"},
    {"chevron.right", "go-next"},
    {"gearshape", "preferences-system"},
    {"checkmark.app", ""},
    {"globe", "applications-internet"},
    {"speaker.wave.2", "audio-volume-medium"},
    {"externaldrive", "drive-harddisk"},
    {"play.fill", "media-playback-start"},
    {"stop.fill", "media-playback-stop"},
    {"questionmark.app", ""},
    {"minus.circle", "list-remove"},
    {"flag.fill", ""},
    {"hourglass", ""},
    {"bolt.fill", ""},
    {"star.fill", ""},
    {"rosette", ""},
    {"flame.fill", ""},
    {"pawprint.circle.fill", ""},
    {"book.closed.fill", ""},
    {"sunrise.fill", ""},
    {"moon.stars.fill", ""},
    {"pawprint.fill", ""},
    {"trophy.fill", ""},
    {"line.3.horizontal.decrease.circle", "view-filter"},
    {"checkmark.circle", ""},
    {"trash", "user-trash"},
    {"mappin", ""},
    {"checkmark", "object-select-symbolic"},
    {"graduationcap", ""},
    {"calendar.badge.checkmark", ""},
    {"doc.text.fill", ""},
    {"graduationcap.fill", ""},
    {"sparkles", ""},
    {"text.cursor", ""},
    {"moon.zzz", ""},
    {"checkmark.seal.fill", ""},
});

// `x` and `y` are the top left of the bounding box, not the centre as in the `QPointF` form of
// `addEllipse` used further down: (3, 3, 18, 18) is a circle of radius 9 around (12, 12).
QPainterPath ellipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(x, y, w, h);
    return path;
}

// `r` is in box units on both axes, not a percentage. Half the height gives fully round ends, as
// with 0.75 on a bar 1.5 high.
QPainterPath roundedRect(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, r, r);
    return path;
}

// An open line for the caller to stroke. `scale` moves the points about `centre` but leaves the
// stroke width to the caller: by default the tick runs (7.5, 12.3), (10.8, 15.6), (16.8, 8.4).
QPainterPath checkmark(double scale = 1.0, QPointF centre = {12, 12})
{
    return polylinePath({centre + QPointF(-4.5, 0.3) * scale, centre + QPointF(-1.2, 3.6) * scale,
                         centre + QPointF(4.8, -3.6) * scale});
}

// Closed, so it can be stroked with a joined last corner or filled as a solid; the filled warning
// symbol does both.
QPainterPath triangle()
{
    return polylinePath({{12, 3}, {21.5, 20}, {2.5, 20}}, true);
}

// Already a filled shape, so it can be added to a drawing or cut out of one. The bar's round cap
// ends at 14 + 1.1 = 15.1 and the dot begins at 17 - 1.2 = 15.8, so the two stay apart.
QPainterPath exclamation()
{
    QPainterPath mark = strokedOutline(polylinePath({{12, 9}, {12, 14}}), 2.2);
    mark.addEllipse(QPointF(12, 17), 1.2, 1.2);
    return mark;
}

/// A closed book seen from the front: cover, spine band and page edge.
QPainterPath symbolClosedBook()
{
    QPainterPath path = strokedOutline(roundedRect(5, 3, 14, 18, 2));
    path.addPath(strokedOutline(polylinePath({{8, 3.5}, {8, 20.5}})));
    return path.simplified();
}

/// A stick figure: head, body and the four limbs given as polylines.
QPainterPath symbolFigure(QPointF head, std::initializer_list<std::initializer_list<QPointF>> limbs)
{
    // `head` is the centre, shifted here to the corner `ellipse` expects: 14.5 across gives a head
    // from 12.3 to 16.7.
    QPainterPath path = ellipse(head.x() - 2.2, head.y() - 2.2, 4.4, 4.4);
    for (const auto& limb : limbs)
        path.addPath(strokedOutline(polylinePath(limb), 2.2));
    return path.simplified();
}

// Starts and ends at the lower tip (12, 20), with the notch at (12, 7.5). The right half mirrors
// the left about x = 12, so change the points in pairs: 4.8 on one side is 19.2 on the other.
QPainterPath symbolHeart()
{
    QPainterPath path;
    path.moveTo(12, 20);
    path.cubicTo(4, 14.5, 2.5, 10.5, 3.5, 7.5);
    path.cubicTo(4.8, 3.8, 10, 3.5, 12, 7.5);
    path.cubicTo(14, 3.5, 19.2, 3.8, 20.5, 7.5);
    path.cubicTo(21.5, 10.5, 20, 14.5, 12, 20);
    path.closeSubpath();
    return path;
}

// A disc with an equal disc cut away, shifted right by 38 % and up by 12 % of the size, which
// leaves a crescent open to the upper right. For (3, 7, 14) the cutting disc's box starts at
// (8.32, 5.32).
QPainterPath symbolMoon(double x, double y, double size)
{
    return ellipse(x, y, size, size).subtracted(ellipse(x + size * 0.38, y - size * 0.12, size, size));
}

// Tip at (12, 3), bottom at (12, 21), both halves mirrored about x = 12. The result is the bare
// contour; the caller strokes it.
QPainterPath symbolDrop()
{
    QPainterPath path;
    path.moveTo(12, 3);
    path.cubicTo(14, 7, 18.5, 11, 18.5, 14.5);
    path.cubicTo(18.5, 18.3, 15.5, 21, 12, 21);
    path.cubicTo(8.5, 21, 5.5, 18.3, 5.5, 14.5);
    path.cubicTo(5.5, 11, 10, 7, 12, 3);
    path.closeSubpath();
    return path;
}

/// Paints the fallback drawing at any size, in the palette's text colour for the icon's mode.
class SymbolEngine final : public QIconEngine
{
public:
    explicit SymbolEngine(QPainterPath path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Read at paint time rather than kept, so the engine holds no colour that goes stale when
        // the palette changes.
        const QPalette palette = QGuiApplication::palette();
        // Only the disabled mode leaves the Active colour group, and only the selected mode leaves
        // the window text role; the normal and active modes look the same.
        QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                      mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Move first, then scale: the other way round the rectangle's offset would be scaled as
        // well.
        painter->translate(rect.topLeft());
        // Width and height scale separately, so a rectangle that is not square stretches the
        // drawing: 48 × 24 doubles it across only. The free function `paint` fits a square
        // instead.
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPath(m_path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined, and `paint` covers only the symbol's shape, so
        // the rest must be cleared first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The caller owns the copy. The path is implicitly shared, so cloning does not copy its
    // points.
    QIconEngine* clone() const override { return new SymbolEngine(m_path); }

private:
    // Set once, in the constructor; the divisor 24 in `paint` relies on it being drawn in the 24 ×
    // 24 box.
    QPainterPath m_path;
};

} // namespace

namespace {

/// Our drawings, each built once per process: building one takes strokes and boolean operations.
std::optional<QPainterPath> symbolIconStoredPath(const QString& name)
{
    static QMutex mutex;
    // Guarded by `mutex`. Unknown names are stored too, as an empty optional, so they are not
    // searched for again. Nothing is ever removed, so the store grows with the number of distinct
    // names asked for.
    static QHash<QString, std::optional<QPainterPath>> built;
    {
        // Held only for this block, and the value is copied out under it: a reference into the
        // hash could dangle as soon as another thread inserts.
        const QMutexLocker lock(&mutex);
        if (const auto found = built.constFind(name); found != built.cend())
            return *found;
    }
    // Built unlocked: two threads asking at once both build it, and the drawings are equal.
    std::optional<QPainterPath> path = fallbackPath(name);
    const QMutexLocker lock(&mutex);
    // When two threads built the same name, the later insert replaces the earlier, equal value.
    built.insert(name, path);
    return path;
}

} // namespace

// The returned paths are dropped; the calls are made for the entries they leave in the store. A
// thread's own copy in `paint` is still filled on its first use, from those entries.
void prepare(const QStringList& names)
{
    for (const QString& name : names)
        symbolIconStoredPath(name);
}

// An unlisted name gives a null string and a listed one without a theme icon an empty string, so
// test the result with `isEmpty`, not `isNull`.
QString themeName(const QString& name)
{
    for (const Symbol& symbol : symbols) {
        if (name == QLatin1String(symbol.name))
            return QString::fromLatin1(symbol.theme);
    }
    return {};
}

// The first matching branch wins. Callers fill the result with no pen, so a line must go through
// `strokedOutline` before it is returned; a bare open path would be filled as an area. Nothing is
// cached here: code that draws often should go through `symbolIconStoredPath`.
std::optional<QPainterPath> fallbackPath(const QString& name)
{
    // Built before any name is tested, because several branches share it. The line's centre runs
    // from 3 to 21, so with half the 1.8 stroke on each side the ring spans 2.1 to 21.9 and stays
    // inside the box.
    const QPainterPath ring = strokedOutline(ellipse(3, 3, 18, 18));
    if (name == u"circle")
        return ring;
    // The tick is cut out of the disc, not painted over it, so the background shows through and
    // one colour is enough.
    if (name == u"checkmark.circle.fill")
        return ellipse(2.5, 2.5, 19, 19).subtracted(strokedOutline(checkmark(), 2.2));
    if (name == u"pause.circle") {
        QPainterPath path = ring;
        // The bars cover 8.6 to 11 and 13 to 15.4, even about x = 12 and clear of the ring, so
        // adding them without a union is enough.
        path.addPath(roundedRect(8.6, 8, 2.4, 8, 0.8));
        path.addPath(roundedRect(13, 8, 2.4, 8, 0.8));
        return path;
    }
    if (name == u"house") {
        // Roof, walls and door are gathered as bare lines and stroked once at the end, so the
        // strokes merge where the lines meet.
        QPainterPath outline = polylinePath({{3, 11.5}, {12, 3.5}, {21, 11.5}});
        outline.addPath(polylinePath({{5.5, 10}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 10}}));
        outline.addPath(polylinePath({{10, 20.5}, {10, 15}, {14, 15}, {14, 20.5}}));
        return strokedOutline(outline);
    }
    if (name == u"checklist") {
        QPainterPath path;
        // `y` is the middle of a row: at 6 the tick runs (3, 6), (4.6, 7.6), (7.4, 4.4) beside a
        // line at 6.
        for (double y : {6.0, 12.0, 18.0}) {
            path.addPath(strokedOutline(polylinePath({{3, y}, {4.6, y + 1.6}, {7.4, y - 1.6}})));
            path.addPath(strokedOutline(polylinePath({{11, y}, {21, y}})));
        }
        return path;
    }
    if (name == u"calendar") {
        QPainterPath path = strokedOutline(roundedRect(3, 4.5, 18, 16, 3));
        path.addPath(roundedRect(3, 4.5, 18, 4.5, 2));
        // Two rows of three day dots. The upper row starts at 12.5 - 1.1 = 11.4, below the header
        // that ends at 9.
        for (double y : {12.5, 16.5}) {
            for (double x : {7.5, 12.0, 16.5})
                path.addEllipse(QPointF(x, y), 1.1, 1.1);
        }
        return path.simplified();
    }
    if (name == u"checkmark.seal") {
        // The bumps reach 10 from the centre and the stroke adds 0.9, so the top one ends at y =
        // 1.1, still inside the box.
        QPainterPath path = strokedOutline(sealOutline(10.0, 8.4));
        path.addPath(strokedOutline(checkmark(0.75)));
        return path.simplified();
    }
    if (name == u"books.vertical") {
        QPainterPath path = strokedOutline(roundedRect(3, 4, 4.5, 16.5, 1));
        path.addPath(strokedOutline(roundedRect(9.5, 4, 4.5, 16.5, 1)));
        QTransform tilt;
        // Points are rotated first and moved second, the reverse of the call order. The book is
        // drawn standing on the origin, leans 15° to the left about its foot, and lands with that
        // foot at (18, 20.5).
        tilt.translate(18, 20.5);
        tilt.rotate(-15);
        path.addPath(strokedOutline(tilt.map(roundedRect(-2.2, -16, 4.4, 16, 1))));
        return path.simplified();
    }
    if (name == u"exclamationmark.triangle") {
        QPainterPath path = strokedOutline(triangle());
        path.addPath(exclamation());
        return path.simplified();
    }
    if (name == u"exclamationmark.triangle.fill")
        return strokedOutline(triangle()).united(triangle()).subtracted(exclamation());
    if (name == u"leaf") {
        // Blade and rib are stroked at different widths, so they cannot share one stroke; `united`
        // keeps the places where they meet filled.
        const QRectF design(0, 0, 24, 24);
        return strokedOutline(Shapes::leafGlyphBlade(design))
            .united(strokedOutline(Shapes::leafGlyphRib(design), Shapes::leafGlyphRibWidth));
    }
    if (name == u"leaf.fill")
        return Shapes::leafGlyph(QRectF(0, 0, 24, 24));
    if (name == u"tree") {
        // A round crown of three lobes over a trunk, outlined like the other line symbols.
        QPainterPath crown = ellipse(6, 2.5, 12, 11);
        // The lobes are united before stroking, so the line follows only the crown's outer contour
        // and no arcs run through its inside.
        crown = crown.united(ellipse(3, 7, 10, 9)).united(ellipse(11, 7, 10, 9));
        QPainterPath path = strokedOutline(crown);
        path.addPath(strokedOutline(polylinePath({{12, 15.5}, {12, 21.5}})));
        path.addPath(strokedOutline(polylinePath({{12, 18.5}, {9.5, 16}})));
        return path.simplified();
    }
    if (name == u"chart.bar") {
        // Three rising bars on a base line.
        QPainterPath path = roundedRect(4, 13, 4, 7, 1);
        path.addPath(roundedRect(10, 8, 4, 12, 1));
        path.addPath(roundedRect(16, 4, 4, 16, 1));
        // All three bars end at y = 20 (13 + 7, 8 + 12, 4 + 16), which leaves a gap of 0.5 above
        // the base line.
        path.addPath(roundedRect(2.5, 20.5, 19, 1.5, 0.75));
        return path.simplified();
    }
    if (name == u"chevron.left")
        return strokedOutline(polylinePath({{15, 4.5}, {8, 12}, {15, 19.5}}), 2.2);
    // The mirror image of the left chevron about x = 12 (15 becomes 9, 8 becomes 16); change both
    // together.
    if (name == u"chevron.right")
        return strokedOutline(polylinePath({{9, 4.5}, {16, 12}, {9, 19.5}}), 2.2);
    // An empty answer only means the search goes on with the names below.
    if (std::optional<QPainterPath> speaker = SpeakerGlyph::path(name))
        return speaker;
    if (name == u"tree.fill") {
        QPainterPath path = ellipse(4.5, 2, 15, 14);
        path.addPath(roundedRect(10.6, 12, 2.8, 10, 1));
        return path.simplified();
    }
    if (name == u"lock.fill") {
        QPainterPath path = roundedRect(4.5, 10.5, 15, 11, 2.2);
        path.addPath(strokedOutline(polylinePath({{8, 11}, {8, 7.5}}), 2.4));
        path.addPath(strokedOutline(polylinePath({{16, 11}, {16, 7.5}}), 2.4));
        QPainterPath shackle;
        // Angle 180 is the left end of the arc, (8, 7.5), where the left leg stops. Moving there
        // first keeps a stray line from leading in; the sweep of -180 then runs clockwise over the
        // top to the right leg at (16, 7.5).
        shackle.arcMoveTo(8, 3.5, 8, 8, 180);
        shackle.arcTo(8, 3.5, 8, 8, 180, -180);
        path.addPath(strokedOutline(shackle, 2.4));
        return path.simplified();
    }
    if (name == u"chevron.up")
        return strokedOutline(polylinePath({{5, 15.5}, {12, 8.5}, {19, 15.5}}), 2.6);
    if (name == u"xmark.circle.fill") {
        QPainterPath cross = strokedOutline(polylinePath({{8.5, 8.5}, {15.5, 15.5}}), 2.2);
        cross.addPath(strokedOutline(polylinePath({{15.5, 8.5}, {8.5, 15.5}}), 2.2));
        return ellipse(2.5, 2.5, 19, 19).subtracted(cross.simplified());
    }
    if (name == u"circle.lefthalf.filled") {
        QPainterPath half;
        half.moveTo(12, 3);
        // Runs from the top (12, 3) anticlockwise through (3, 12) to the bottom (12, 21); closing
        // the path draws the straight edge down the middle.
        half.arcTo(QRectF(3, 3, 18, 18), 90, 180);
        half.closeSubpath();
        // The half disc overlaps the ring's inner edge, so it is united to keep the overlap
        // filled.
        return ring.united(half);
    }
    if (name == u"book.closed")
        return symbolClosedBook();
    if (name == u"text.book.closed") {
        QPainterPath path = symbolClosedBook();
        path.addPath(strokedOutline(polylinePath({{11, 8}, {16, 8}}), 1.4));
        path.addPath(strokedOutline(polylinePath({{11, 11.5}, {16, 11.5}}), 1.4));
        return path.simplified();
    }
    // In both figures the first limb is the trunk, from shoulder to hip; the two legs start at the
    // hip and the arms are one line through the shoulder. Moving the hip, here (10.5, 14), means
    // changing three limbs.
    if (name == u"figure.run")
        return symbolFigure({14.5, 4.5}, {{{13, 8}, {10.5, 14}},
                                          {{10.5, 14}, {14, 16.5}, {13.5, 21}},
                                          {{10.5, 14}, {7.5, 17.5}, {4.5, 17.5}},
                                          {{7, 11}, {9.5, 8.5}, {13, 8}, {15.5, 11}, {18.5, 11.5}}});
    if (name == u"figure.walk")
        return symbolFigure({12.5, 4.5}, {{{12, 8}, {11.5, 14}},
                                          {{11.5, 14}, {14, 17}, {14.5, 21}},
                                          {{11.5, 14}, {9.5, 17.5}, {8.5, 21}},
                                          {{9, 12.5}, {10.5, 9.5}, {12, 8}, {13.5, 11}, {15.5, 12.5}}});
    if (name == u"dumbbell") {
        QPainterPath path = strokedOutline(polylinePath({{7, 12}, {17, 12}}), 2.2);
        // `x` is a plate's left edge. Each pair adds up to 24 less the plate's width, which keeps
        // the drawing even about the middle: 4 + 17.5 = 24 - 2.5, and 2 + 20.5 = 24 - 1.5 below.
        for (double x : {4.0, 17.5})
            path.addPath(roundedRect(x, 7, 2.5, 10, 0.8));
        for (double x : {2.0, 20.5})
            path.addPath(roundedRect(x, 9, 1.5, 6, 0.6));
        return path.simplified();
    }
    if (name == u"moon.stars") {
        QPainterPath path = symbolMoon(3, 7, 14);
        // A four-pointed star around (18, 6): tips 3 away, dips 0.8 away on both axes. It is
        // closed and filled as it stands, without a stroke.
        path.addPath(polylinePath(
            {{18, 3}, {18.8, 5.2}, {21, 6}, {18.8, 6.8}, {18, 9}, {17.2, 6.8}, {15, 6}, {17.2, 5.2}}, true));
        path.addEllipse(QPointF(20.5, 11.5), 1, 1);
        return path.simplified();
    }
    if (name == u"drop")
        return strokedOutline(symbolDrop());
    if (name == u"fork.knife") {
        QPainterPath path = strokedOutline(polylinePath({{7, 3}, {7, 21}}));
        path.addPath(strokedOutline(polylinePath({{4.5, 3}, {4.5, 8}, {9.5, 8}, {9.5, 3}})));
        QPainterPath blade;
        // One line: up the back from (17, 21) to the tip (17, 3), down the curved edge to (14,
        // 13), then across to the back again.
        blade.moveTo(17, 21);
        blade.lineTo(17, 3);
        blade.cubicTo(14, 5, 13.5, 10, 14, 13);
        blade.lineTo(17, 13);
        path.addPath(strokedOutline(blade));
        return path.simplified();
    }
    if (name == u"brain.head.profile") {
        // Runs up the back of the neck, over the head and down the face to (14, 21). It is left
        // open, so no line closes the neck at the bottom.
        QPainterPath head;
        head.moveTo(8, 21);
        head.lineTo(8, 17);
        head.cubicTo(4, 14.5, 3.5, 9, 6, 6);
        head.cubicTo(9, 2, 16, 2, 18, 7);
        head.lineTo(19.5, 11.5);
        head.lineTo(18, 12);
        head.lineTo(18, 15);
        head.cubicTo(18, 16.5, 16, 17, 14, 16.5);
        head.lineTo(14, 21);
        QPainterPath path = strokedOutline(head);
        path.addPath(strokedOutline(ellipse(8, 6, 7, 6), 1.4));
        return path.simplified();
    }
    if (name == u"pencil") {
        QTransform tilt;
        // The pencil is drawn upright around the origin, turned 45° clockwise and then moved to
        // the box's centre, so its tip (0, 9.5) lands near (5.3, 18.7), at the lower left. The
        // band below uses the same transform to stay aligned with the body.
        tilt.translate(12, 12);
        tilt.rotate(45);
        QPainterPath body = polylinePath({{-2.5, -9}, {2.5, -9}, {2.5, 5}, {0, 9.5}, {-2.5, 5}}, true);
        QPainterPath path = strokedOutline(tilt.map(body));
        path.addPath(strokedOutline(tilt.map(polylinePath({{-2.5, -5.5}, {2.5, -5.5}})), 1.4));
        return path.simplified();
    }
    if (name == u"music.note") {
        QPainterPath path = ellipse(5, 15, 7, 5.5);
        path.addPath(strokedOutline(polylinePath({{11.2, 17.5}, {11.2, 3.5}, {18, 6}}), 2.2));
        return path.simplified();
    }
    if (name == u"heart")
        return strokedOutline(symbolHeart());
    if (name == u"sun.max") {
        QPainterPath path = strokedOutline(ellipse(8, 8, 8, 8));
        // Eight rays, 45° apart; the first runs from (18.5, 12) to (21.5, 12). With its round cap
        // a ray starts 5.6 from the centre, while the disc's line ends at 4.9, so they do not
        // touch.
        for (int i = 0; i < 8; ++i) {
            const double angle = i * std::numbers::pi / 4;
            const QPointF unit(std::cos(angle), std::sin(angle));
            path.addPath(strokedOutline(polylinePath({QPointF(12, 12) + unit * 6.5, QPointF(12, 12) + unit * 9.5})));
        }
        return path.simplified();
    }
    if (name == u"bed.double") {
        QPainterPath path = strokedOutline(polylinePath({{3, 5}, {3, 20}}));
        path.addPath(strokedOutline(polylinePath({{3, 16}, {21, 16}, {21, 20}})));
        path.addPath(strokedOutline(roundedRect(3, 11, 18, 5, 1.5)));
        path.addPath(roundedRect(5, 7.5, 6, 3, 1.2));
        path.addPath(roundedRect(13, 7.5, 6, 3, 1.2));
        return path.simplified();
    }
    if (name == u"lightbulb") {
        QPainterPath bulb;
        bulb.moveTo(9, 16);
        bulb.cubicTo(9, 13.5, 5.5, 12, 5.5, 8.5);
        bulb.cubicTo(5.5, 5, 8.5, 2.5, 12, 2.5);
        bulb.cubicTo(15.5, 2.5, 18.5, 5, 18.5, 8.5);
        bulb.cubicTo(18.5, 12, 15, 13.5, 15, 16);
        bulb.closeSubpath();
        QPainterPath path = strokedOutline(bulb);
        // The strokes stay apart: the bulb's ends at 16.9, this one covers 18.1 to 19.9, and the
        // next starts at 20.6.
        path.addPath(strokedOutline(polylinePath({{9.5, 19}, {14.5, 19}})));
        path.addPath(strokedOutline(polylinePath({{10.5, 21.5}, {13.5, 21.5}})));
        return path.simplified();
    }
    if (name == u"plus") {
        // United, not added: two added strokes cancel where they cross under the odd-even fill.
        const QPainterPath upright = strokedOutline(polylinePath({{12, 5}, {12, 19}}), 2.2);
        return upright.united(strokedOutline(polylinePath({{5, 12}, {19, 12}}), 2.2)).simplified();
    }
    // Larger and bolder than the ticks inside other symbols, since it stands alone: the points
    // span 4.8 to 19.68 across, and the 3.2 stroke adds 1.6 on each side.
    if (name == u"checkmark")
        return strokedOutline(checkmark(1.6), 3.2);
    if (name == u"graduationcap") {
        // A mortarboard seen from the front: the diamond board over a cap, with its tassel hanging right.
        QPainterPath path = strokedOutline(polylinePath({{2, 9.5}, {12, 4.5}, {22, 9.5}, {12, 14.5}}, true));
        path.addPath(strokedOutline(polylinePath({{6.5, 12}, {6.5, 17}, {12, 19.5}, {17.5, 17}, {17.5, 12}})));
        path.addPath(strokedOutline(polylinePath({{20, 10.5}, {20, 16.5}})));
        return path.simplified();
    }
    // The helpers are asked in turn and the first drawing found is returned, so a name known to
    // two of them, or to a branch above, is drawn by the earlier one.
    if (std::optional<QPainterPath> path = settingsSymbolPath(name))
        return path;
    if (std::optional<QPainterPath> path = trophySymbolPath(name))
        return path;
    if (std::optional<QPainterPath> path = taskSymbolPath(name))
        return path;
    if (std::optional<QPainterPath> path = setupSymbolPath(name))
        return path;
    if (name == u"calendar.badge.checkmark") {
        // The calendar with a check badge cut out of its lower right corner.
        QPainterPath page = strokedOutline(roundedRect(2.5, 4.5, 16, 14.5, 3));
        page.addPath(roundedRect(2.5, 4.5, 16, 4.5, 2));
        const QPainterPath badge = ellipse(12.5, 12.5, 10, 10);
        // Clears a disc of radius 6 around (17.5, 17.5), the badge's own centre. The badge has
        // radius 5, so a gap of 1 separates it from the page and adding it below overlaps nothing.
        QPainterPath path = page.simplified().subtracted(ellipse(11.5, 11.5, 12, 12));
        path.addPath(badge.subtracted(strokedOutline(checkmark(0.5, {17.5, 17.5}), 1.6)));
        return path.simplified();
    }
    if (name == u"doc.text.fill") {
        // A page with a folded corner and three text lines cut out.
        QPainterPath page = polylinePath({{5, 2.5}, {14, 2.5}, {19.5, 8}, {19.5, 21.5}, {5, 21.5}}, true);
        // The fold's line runs from the top edge to the right edge, so cutting it out splits the
        // corner off as a piece of its own.
        QPainterPath cuts = strokedOutline(polylinePath({{14, 2.5}, {14, 8}, {19.5, 8}}), 1.2);
        for (double y : {12.0, 15.0, 18.0})
            cuts.addPath(strokedOutline(polylinePath({{8, y}, {16.5, y}}), 1.4));
        return page.subtracted(cuts.simplified());
    }
    if (name == u"graduationcap.fill") {
        // A mortarboard over a cap band, with a tassel on the right.
        QPainterPath path = polylinePath({{12, 4}, {23, 9}, {12, 14}, {1, 9}}, true);
        // The cap's upper edge runs about 0.2 below the board's lower one (14.2 against 14 in the
        // middle), so the two shapes do not overlap when added.
        path.addPath(polylinePath({{6, 11.5}, {12, 14.2}, {18, 11.5}, {18, 17}, {12, 19.5}, {6, 17}}, true));
        path.addPath(strokedOutline(polylinePath({{21, 10}, {21, 16}}), 1.4));
        return path.simplified();
    }
    return std::nullopt;
}

void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color)
{
    // Also true for a negative width or height. Leaving here avoids a zero scale and a needless
    // lookup.
    if (rect.isEmpty())
        return;
    // Painted views draw the same few many times a frame: each thread keeps the drawings it used, unlocked.
    thread_local QHash<QString, std::optional<QPainterPath>> drawnSymbols;
    const QString key = name.toString();
    auto found = drawnSymbols.constFind(key);
    // The shared store's mutex is taken only the first time a thread meets a name. An unknown name
    // is kept as an empty entry and ends at the test below.
    if (found == drawnSymbols.constEnd())
        found = drawnSymbols.insert(key, symbolIconStoredPath(key));
    // Refers into this thread's hash, so it holds only until the next insert.
    const std::optional<QPainterPath>& path = *found;
    if (!path)
        return;
    // The smaller side decides, which keeps the proportions: a 40 × 24 rectangle at (0, 0) gives
    // side 24, origin (8, 0) and scale 1.
    const double side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center() - QPointF(side / 2, side / 2));
    painter.scale(side / 24.0, side / 24.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(*path);
    painter.restore();
}

QIcon drawnIcon(const QString& name)
{
    const std::optional<QPainterPath> path = symbolIconStoredPath(name);
    if (!path)
        return {};
    // The icon takes ownership of the engine, which holds its own path and needs nothing more from
    // the store.
    return QIcon(new SymbolEngine(*path));
}

QIcon icon(const QString& name)
{
    // Comes first because it is both the test that the symbol exists and the fallback for the
    // theme lookup; a name without a drawing gives a null icon even if the table has a theme name
    // for it.
    const QIcon drawn = drawnIcon(name);
    if (drawn.isNull())
        return {};
    const QString theme = themeName(name);
    // Without a desktop icon theme Qt looks only in hicolor, where applications keep their own icons, none of them
    // the action or place a symbol means; and the first look parses the theme's index while the window waits.
    const QString desktopTheme = QIcon::themeName();
    if (theme.isEmpty() || desktopTheme.isEmpty() || desktopTheme == u"hicolor")
        return drawn;
    // The drawn icon is used when the desktop's theme has no icon of this name.
    return QIcon::fromTheme(theme, drawn);
}

} // namespace wren::SymbolIcon
