#include "Features/Shared/SymbolIcon.h"

#include "Features/Focus/Art/Shapes.h"
#include "Features/Shared/SpeakerGlyph.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace wren::SymbolIcon {

namespace {

struct Symbol
{
    const char* name;
    const char* theme; // freedesktop icon name, or empty
};

constexpr std::array<Symbol, 14> symbols{{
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
}};

constexpr double line = 1.8;

QPainterPath stroked(const QPainterPath& path, double width = line)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

QPainterPath ellipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(x, y, w, h);
    return path;
}

QPainterPath roundedRect(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, r, r);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath checkmark(double scale = 1.0, QPointF centre = {12, 12})
{
    return polyline({centre + QPointF(-4.5, 0.3) * scale, centre + QPointF(-1.2, 3.6) * scale,
                     centre + QPointF(4.8, -3.6) * scale});
}

QPainterPath triangle()
{
    return polyline({{12, 3}, {21.5, 20}, {2.5, 20}}, true);
}

QPainterPath exclamation()
{
    QPainterPath mark = stroked(polyline({{12, 9}, {12, 14}}), 2.2);
    mark.addEllipse(QPointF(12, 17), 1.2, 1.2);
    return mark;
}

QPainterPath seal()
{
    QPainterPath path;
    constexpr int bumps = 12;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double angle = i * std::numbers::pi / bumps - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? 10.0 : 8.4;
        const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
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
        const QPalette palette = QGuiApplication::palette();
        QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                      mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPath(m_path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SymbolEngine(m_path); }

private:
    QPainterPath m_path;
};

} // namespace

QString themeName(const QString& name)
{
    for (const Symbol& symbol : symbols) {
        if (name == QLatin1String(symbol.name))
            return QString::fromLatin1(symbol.theme);
    }
    return {};
}

std::optional<QPainterPath> fallbackPath(const QString& name)
{
    const QPainterPath ring = stroked(ellipse(3, 3, 18, 18));
    if (name == u"circle")
        return ring;
    if (name == u"checkmark.circle.fill")
        return ellipse(2.5, 2.5, 19, 19).subtracted(stroked(checkmark(), 2.2));
    if (name == u"pause.circle") {
        QPainterPath path = ring;
        path.addPath(roundedRect(8.6, 8, 2.4, 8, 0.8));
        path.addPath(roundedRect(13, 8, 2.4, 8, 0.8));
        return path;
    }
    if (name == u"house") {
        QPainterPath outline = polyline({{3, 11.5}, {12, 3.5}, {21, 11.5}});
        outline.addPath(polyline({{5.5, 10}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 10}}));
        outline.addPath(polyline({{10, 20.5}, {10, 15}, {14, 15}, {14, 20.5}}));
        return stroked(outline);
    }
    if (name == u"checklist") {
        QPainterPath path;
        for (double y : {6.0, 12.0, 18.0}) {
            path.addPath(stroked(polyline({{3, y}, {4.6, y + 1.6}, {7.4, y - 1.6}})));
            path.addPath(stroked(polyline({{11, y}, {21, y}})));
        }
        return path;
    }
    if (name == u"calendar") {
        QPainterPath path = stroked(roundedRect(3, 4.5, 18, 16, 3));
        path.addPath(roundedRect(3, 4.5, 18, 4.5, 2));
        for (double y : {12.5, 16.5}) {
            for (double x : {7.5, 12.0, 16.5})
                path.addEllipse(QPointF(x, y), 1.1, 1.1);
        }
        return path.simplified();
    }
    if (name == u"checkmark.seal") {
        QPainterPath path = stroked(seal());
        path.addPath(stroked(checkmark(0.75)));
        return path.simplified();
    }
    if (name == u"books.vertical") {
        QPainterPath path = stroked(roundedRect(3, 4, 4.5, 16.5, 1));
        path.addPath(stroked(roundedRect(9.5, 4, 4.5, 16.5, 1)));
        QTransform tilt;
        tilt.translate(18, 20.5);
        tilt.rotate(-15);
        path.addPath(stroked(tilt.map(roundedRect(-2.2, -16, 4.4, 16, 1))));
        return path.simplified();
    }
    if (name == u"exclamationmark.triangle") {
        QPainterPath path = stroked(triangle());
        path.addPath(exclamation());
        return path.simplified();
    }
    if (name == u"exclamationmark.triangle.fill")
        return stroked(triangle()).united(triangle()).subtracted(exclamation());
    if (name == u"leaf") {
        const QRectF design(0, 0, 24, 24);
        return stroked(Shapes::leafGlyphBlade(design))
            .united(stroked(Shapes::leafGlyphRib(design), Shapes::leafGlyphRibWidth));
    }
    if (name == u"leaf.fill")
        return Shapes::leafGlyph(QRectF(0, 0, 24, 24));
    if (name == u"tree") {
        // A round crown of three lobes over a trunk, outlined like the other line symbols.
        QPainterPath crown = ellipse(6, 2.5, 12, 11);
        crown = crown.united(ellipse(3, 7, 10, 9)).united(ellipse(11, 7, 10, 9));
        QPainterPath path = stroked(crown);
        path.addPath(stroked(polyline({{12, 15.5}, {12, 21.5}})));
        path.addPath(stroked(polyline({{12, 18.5}, {9.5, 16}})));
        return path.simplified();
    }
    if (std::optional<QPainterPath> speaker = SpeakerGlyph::path(name))
        return speaker;
    if (name == u"tree.fill") {
        QPainterPath path = ellipse(4.5, 2, 15, 14);
        path.addPath(roundedRect(10.6, 12, 2.8, 10, 1));
        return path.simplified();
    }
    return std::nullopt;
}

void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color)
{
    const std::optional<QPainterPath> path = fallbackPath(name.toString());
    if (!path || rect.isEmpty())
        return;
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

QIcon icon(const QString& name)
{
    const std::optional<QPainterPath> path = fallbackPath(name);
    if (!path)
        return {};
    const QIcon drawn(new SymbolEngine(*path));
    const QString theme = themeName(name);
    return theme.isEmpty() ? drawn : QIcon::fromTheme(theme, drawn);
}

} // namespace wren::SymbolIcon
