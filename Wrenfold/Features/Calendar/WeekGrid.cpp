#include "Features/Calendar/WeekGrid.h"

#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QThread>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace wren {

namespace {

/// Qt's raster engine hands a batch of about 96 spans or more to its thread pool and waits; for the many small
/// fills of a week that costs far more than it saves. Every fill here is whole device pixels, one span a row,
/// so fills go in bands of at most 64 rows.
constexpr int weekGridBandRows = 64;
/// Device positions are taken in 64ths of a pixel, so the corners of a week come from a few kept images.
constexpr double weekGridSubpixels = 64;

/// The painter's device transform when it only moves and scales both axes alike: then every fill can be given
/// as whole device pixels with its coverage folded into the colour's alpha, which draws the same pixels as an
/// antialiased fill without running the rasterizer.
struct WeekGridDevice
{
    double scale = 1;
    double dx = 0;
    double dy = 0;

    static std::optional<WeekGridDevice> of(const QPainter& painter)
    {
        const QTransform& device = painter.deviceTransform();
        if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
            return std::nullopt;
        return WeekGridDevice{device.m11(), device.dx(), device.dy()};
    }

    double x(double logical) const
    {
        return std::round((logical * scale + dx) * weekGridSubpixels) / weekGridSubpixels;
    }
    double y(double logical) const
    {
        return std::round((logical * scale + dy) * weekGridSubpixels) / weekGridSubpixels;
    }
    QPointF logical(double deviceX, double deviceY) const { return {(deviceX - dx) / scale, (deviceY - dy) / scale}; }
};

/// Fills the device pixels [x0, x1) × [y0, y1) with `color` at `coverage` of its alpha, without antialiasing.
void fillWeekGridPixels(QPainter& painter, const WeekGridDevice& device, int x0, int y0, int x1, int y1,
                        const QColor& color, double coverage)
{
    if (x1 <= x0 || y1 <= y0 || coverage <= 0)
        return;
    QColor covered = color;
    if (coverage < 1)
        covered.setAlphaF(static_cast<float>(color.alphaF() * coverage));
    for (int top = y0; top < y1; top += weekGridBandRows) {
        const int bottom = std::min(top + weekGridBandRows, y1);
        painter.fillRect(QRectF(device.logical(x0, top), device.logical(x1, bottom)), covered);
    }
}

/// The whole pixels of [from, to) and the covered shares of the partly covered pixels at either end.
struct WeekGridSpan
{
    int start;
    int end;
    double coverage;
};

std::array<WeekGridSpan, 3> weekGridSpans(double from, double to)
{
    const int first = static_cast<int>(std::floor(from));
    const int last = static_cast<int>(std::ceil(to));
    if (last - first <= 1)
        return {WeekGridSpan{first, last, to - from}, WeekGridSpan{0, 0, 0}, WeekGridSpan{0, 0, 0}};
    const int wholeStart = static_cast<int>(std::ceil(from));
    const int wholeEnd = static_cast<int>(std::floor(to));
    return {WeekGridSpan{first, wholeStart, wholeStart - from}, WeekGridSpan{wholeStart, wholeEnd, 1},
            WeekGridSpan{wholeEnd, last, to - wholeEnd}};
}

/// Fills the device rectangle [left, right) × [top, bottom) as an antialiased fill would: the whole pixels, and
/// the partly covered edge pixels with their share of the colour.
void fillWeekGridBox(QPainter& painter, const WeekGridDevice& device, double left, double top, double right,
                     double bottom, const QColor& color)
{
    if (right <= left || bottom <= top)
        return;
    const auto columns = weekGridSpans(left, right);
    const auto rows = weekGridSpans(top, bottom);
    for (const WeekGridSpan& row : rows) {
        for (const WeekGridSpan& column : columns)
            fillWeekGridPixels(painter, device, column.start, row.start, column.end, row.end, color,
                               column.coverage * row.coverage);
    }
}

void fillWeekGridRect(QPainter& painter, const std::optional<WeekGridDevice>& device, const QRectF& rect,
                      const QColor& color)
{
    if (!device) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect, color);
        painter.restore();
        return;
    }
    fillWeekGridBox(painter, *device, device->x(rect.left()), device->y(rect.top()), device->x(rect.right()),
                    device->y(rect.bottom()), color);
}

/// Which corner of a block, seen as the top-leading one mirrored.
enum class WeekGridCorner : quint8 { topLeft, topRight, bottomLeft, bottomRight };

/// The shape around one corner cell, in device pixels from the cell's top-left pixel corner: the shape's edges
/// start `fx`, `fy` (64ths) into the cell. `limit` (0: none) cuts it to its leading part, a stripe; `width`
/// (0: wide) is the whole shape's width when the cell takes both corners of a narrow block.
struct WeekGridCornerShape
{
    int fx = 0;
    int fy = 0;
    double radius = 0;
    double limit = 0;
    double width = 0;

    double left() const { return fx / weekGridSubpixels; }
    double top() const { return fy / weekGridSubpixels; }
    /// Like a rounded rectangle's outline, a radius above half the width is narrowed to it.
    double radiusX() const { return width > 0 ? std::min(radius, width / 2) : radius; }
    int columns() const
    {
        double extent = width > 0 ? width : radius;
        if (limit > 0)
            extent = std::min(extent, limit);
        return static_cast<int>(std::ceil(left() + extent - 1e-9));
    }
    int rows() const { return static_cast<int>(std::ceil(top() + radius - 1e-9)); }

    /// The covered share of pixel (i, j) of the top-left corner cell.
    double coverage(int i, int j) const
    {
        double to = i + 1;
        if (limit > 0)
            to = std::min(to, left() + limit);
        if (width > 0)
            to = std::min(to, left() + width);
        const double from = std::max<double>(i, left());
        if (to <= from)
            return 0;
        // Exact in y, 16 samples across x: the arc is smooth inside one pixel.
        constexpr int samples = 16;
        const double step = (to - from) / samples;
        const double rx = radiusX();
        const double centreLeft = left() + rx;
        const double centreRight = left() + width - rx;
        const double centreY = top() + radius;
        double covered = 0;
        for (int k = 0; k < samples; ++k) {
            const double x = from + (k + 0.5) * step;
            double d = 0;
            if (x < centreLeft)
                d = (centreLeft - x) / rx;
            else if (width > 0 && x > centreRight)
                d = (x - centreRight) / rx;
            const double edge = d > 0 ? centreY - radius * std::sqrt(std::max(0.0, 1 - d * d)) : top();
            covered += std::clamp(j + 1 - std::max(edge, double(j)), 0.0, 1.0);
        }
        return covered * step;
    }
};

/// The pixels around a block's rounded corners: per device offset, radius, cut, width and colour, the covered
/// share of each pixel in the colour, kept as a small image. A week draws a few hundred blocks from a few dozen
/// such images instead of rasterizing every rounded outline.
const QImage& weekGridCornerImage(WeekGridCorner corner, const WeekGridCornerShape& shape, const QColor& color,
                                  double scale)
{
    thread_local QHash<std::pair<quint64, QRgb>, QImage> kept;
    // Bounded: the offsets of a few weeks in a few colours.
    if (kept.size() > 4096)
        kept.clear();
    const auto key = std::pair{
        quint64(corner) | quint64(shape.fx) << 2 | quint64(shape.fy) << 8 |
            quint64(std::lround(shape.radius * 8)) << 14 | quint64(std::lround(shape.limit * 8)) << 24 |
            quint64(std::lround(scale * 64)) << 32 | quint64(std::lround(shape.width * weekGridSubpixels)) << 42,
        color.rgba()};
    auto it = kept.find(key);
    if (it != kept.end())
        return *it;
    const int width = shape.columns();
    const int height = shape.rows();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const bool mirrorX = corner == WeekGridCorner::topRight || corner == WeekGridCorner::bottomRight;
    const bool mirrorY = corner == WeekGridCorner::bottomLeft || corner == WeekGridCorner::bottomRight;
    const QRgb rgb = color.rgb();
    for (int j = 0; j < height; ++j) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(mirrorY ? height - 1 - j : j));
        for (int i = 0; i < width; ++i) {
            const double alpha = color.alphaF() * shape.coverage(i, j);
            line[mirrorX ? width - 1 - i : i] =
                qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), static_cast<int>(std::lround(alpha * 255))));
        }
    }
    image.setDevicePixelRatio(scale);
    return *kept.insert(key, image);
}

/// Fills `frame` as a rectangle with corners of `radius`, cut to its leading `limit` when that is above 0, in whole
/// device pixels: the corner cells from kept images, the rest as plain fills. False when the transform or the
/// block's size leaves no room for that; the caller then draws the outline.
bool fillWeekGridRounded(QPainter& painter, const WeekGridDevice& device, const QRectF& frame, double radius,
                         double limit, const QColor& color)
{
    const double left = device.x(frame.left());
    const double top = device.y(frame.top());
    const double right = device.x(frame.right());
    const double bottom = device.y(frame.bottom());
    const double r = radius * device.scale;
    const double cut = limit > 0 ? limit * device.scale : 0;
    if (right <= left || bottom <= top)
        return true;
    // A radius above half the height would be narrowed: left to the outline.
    if (bottom - top < 2 * r)
        return false;

    const int x0 = static_cast<int>(std::floor(left));
    const int y0 = static_cast<int>(std::floor(top));
    const int x3 = static_cast<int>(std::ceil(right));
    const int y3 = static_cast<int>(std::ceil(bottom));
    const auto sub = [](double share) { return static_cast<int>(std::lround(share * weekGridSubpixels)); };
    WeekGridCornerShape leading{sub(left - x0), sub(top - y0), r, 0, 0};
    WeekGridCornerShape trailing{sub(x3 - right), leading.fy, r, 0, 0};
    const int y1 = y0 + leading.rows();
    const int y2 = y3 - WeekGridCornerShape{0, sub(y3 - bottom), r, 0, 0}.rows();
    if (y1 > y2)
        return false;
    // A narrow block's cell takes both of its top or bottom corners, and so does a stripe wider than the radius.
    const bool narrow = right - left < 2 * r || x0 + leading.columns() > x3 - trailing.columns() || cut > r;
    if (narrow)
        leading.width = right - left;
    leading.limit = cut;
    WeekGridCornerShape leadingBottom = leading;
    leadingBottom.fy = sub(y3 - bottom);
    WeekGridCornerShape trailingBottom = trailing;
    trailingBottom.fy = leadingBottom.fy;

    const auto drawCorner = [&](WeekGridCorner corner, int x, int y, const WeekGridCornerShape& shape) {
        painter.drawImage(device.logical(x, y), weekGridCornerImage(corner, shape, color, device.scale));
    };
    drawCorner(WeekGridCorner::topLeft, x0, y0, leading);
    drawCorner(WeekGridCorner::bottomLeft, x0, y2, leadingBottom);
    if (cut > 0 || narrow) {
        fillWeekGridBox(painter, device, left, y1, cut > 0 ? left + cut : right, y2, color);
        return true;
    }
    const int x1 = x0 + leading.columns();
    const int x2 = x3 - trailing.columns();
    drawCorner(WeekGridCorner::topRight, x2, y0, trailing);
    drawCorner(WeekGridCorner::bottomRight, x2, y2, trailingBottom);
    fillWeekGridBox(painter, device, x1, top, x2, y1, color);
    fillWeekGridBox(painter, device, left, y1, right, y2, color);
    fillWeekGridBox(painter, device, x1, y2, x2, bottom, color);
    return true;
}

/// Any other transform: the rounded outline, the stripe cut from it by a clip.
void fillWeekGridOutline(QPainter& painter, const QRectF& frame, double radius, double limit, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (limit > 0)
        painter.setClipRect(QRectF(frame.left(), frame.top(), limit, frame.height()), Qt::IntersectClip);
    painter.drawRoundedRect(frame, radius, radius);
    painter.restore();
}

/// Wide enough that no title wraps.
constexpr double weekGridUnwrapped = 1e6;

/// A block text laid out once, as glyph runs: shaping a title costs more than painting its block, and a week
/// repaints the same titles on every scroll, hover and resize.
struct WeekGridText
{
    QList<QGlyphRun> line;    // on one line
    double advance = 0;       // of the one line
    QList<QGlyphRun> wrapped; // its first two lines wrapped at `wrapWidth`
    double wrappedWidth = 0;  // the widest of those lines
    double wrapWidth = -1;
};

class WeekGridTextCache
{
public:
    explicit WeekGridTextCache(const QFont& font) : m_font(font), m_kept(store(font.key())), m_entries(*m_kept) {}

    WeekGridText& text(const QString& string)
    {
        // Bounded: the titles of a few weeks.
        if (m_entries.size() > 4096)
            m_entries.clear();
        auto it = m_entries.find(string);
        if (it == m_entries.end()) {
            WeekGridText made;
            QTextLayout layout(string, m_font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                line.setLeadingIncluded(true);
                line.setLineWidth(weekGridUnwrapped);
                line.setPosition(QPointF(0, 0));
                made.advance = line.naturalTextWidth();
            }
            layout.endLayout();
            made.line = layout.glyphRuns();
            it = m_entries.insert(string, made);
        }
        return *it;
    }

    /// At most two lines of `string` wrapped at `width`, spaced as a wrapped paragraph is.
    const WeekGridText& wrapped(WeekGridText& text, const QString& string, double width)
    {
        if (text.wrapWidth == width)
            return text;
        QTextLayout layout(string, m_font);
        layout.beginLayout();
        double height = 0;
        int end = 0;
        text.wrappedWidth = 0;
        for (int index = 0; index < 2; ++index) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
            end = line.textStart() + line.textLength();
            text.wrappedWidth = std::max(text.wrappedWidth, line.naturalTextWidth());
        }
        layout.endLayout();
        text.wrapped = layout.glyphRuns(0, end);
        text.wrapWidth = width;
        return text;
    }

private:
    using Entries = QHash<QString, WeekGridText>;

    static QHash<QString, std::shared_ptr<Entries>>& fonts()
    {
        // Painting happens on the thread owning the widgets; a thread of its own gets its own cache.
        thread_local QHash<QString, std::shared_ptr<Entries>> kept;
        return kept;
    }

    static std::shared_ptr<Entries> store(const QString& fontKey)
    {
        // Laid-out texts hold font engines, which must go before the application's fonts do.
        thread_local const bool releasedWithApplication = [] {
            const QCoreApplication* application = QCoreApplication::instance();
            if (application && QThread::currentThread() == application->thread())
                qAddPostRoutine([] { fonts().clear(); });
            return true;
        }();
        Q_UNUSED(releasedWithApplication);
        auto& kept = fonts();
        std::shared_ptr<Entries>& entries = kept[fontKey];
        if (!entries) {
            // Bounded: a few fonts.
            if (kept.size() > 8) {
                kept.clear();
                return kept[fontKey] = std::make_shared<Entries>();
            }
            entries = std::make_shared<Entries>();
        }
        return entries;
    }

    QFont m_font;
    std::shared_ptr<Entries> m_kept;
    Entries& m_entries;
};

/// What a block's texts need of the paint: their fonts' caches and line height.
struct WeekGridTextStyle
{
    WeekGridTextCache& titles;
    WeekGridTextCache& times;
    double titleLineHeight;
    double timeLineHeight;
};

void drawWeekGridRuns(QPainter& painter, const QPointF& topLeft, const QList<QGlyphRun>& runs)
{
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(topLeft, run);
}

void paintWeekGridBlock(QPainter& painter, const std::optional<WeekGridDevice>& device, const WeekGridBlock& block,
                        const WeekGridScene& scene, const WeekGridTextStyle& style)
{
    // No clip for the shapes: a week may hold hundreds of blocks, and a clip for each costs more than the fills.
    const QRectF& frame = block.frame;
    const double radius = WeekGridScene::blockRadius;
    const double stripe = WeekGridScene::stripeWidth;
    if (!device || !fillWeekGridRounded(painter, *device, frame, radius, 0, block.fill))
        fillWeekGridOutline(painter, frame, radius, 0, block.fill);
    // The stripe is the block's own rounded shape cut to its leading 3 px.
    if (!device || !fillWeekGridRounded(painter, *device, frame, radius, stripe, block.stripe))
        fillWeekGridOutline(painter, frame, radius, stripe, block.stripe);

    const double inset = WeekGridScene::blockInset;
    const QRectF content = frame.adjusted(inset + stripe, inset, -inset, -inset);
    WeekGridText& title = style.titles.text(block.title);
    // Single lines are drawn from their top and cut at the block's edges, and only a title too wide for one line
    // pays for wrapping. A single word too long for the line is cut, not wrapped, so the time line stays right
    // below it. A longer title is cut below its second line.
    const bool wraps =
        block.titleLines > 1 && block.title.contains(QLatin1Char(' ')) && title.advance > content.width();
    const QList<QGlyphRun>* titleRuns = &title.line;
    double titleWidth = title.advance;
    if (wraps) {
        const WeekGridText& wrapped = style.titles.wrapped(title, block.title, content.width());
        titleRuns = &wrapped.wrapped;
        titleWidth = wrapped.wrappedWidth;
    }
    const double titleHeight = style.titleLineHeight * (wraps ? 2 : 1);
    const WeekGridText* time = block.timeLine ? &style.times.text(*block.timeLine) : nullptr;
    const QPointF timeTopLeft(content.left(), content.top() + titleHeight + 1);

    // Texts that stay inside the block need no clip; one a pixel from the edge or beyond is cut there.
    const double clipRight = frame.right() - 1;
    const bool clipped = content.left() + titleWidth > clipRight || content.top() + titleHeight > frame.bottom() ||
                         (time && (content.left() + time->advance > clipRight ||
                                   timeTopLeft.y() + style.timeLineHeight > frame.bottom()));
    if (clipped) {
        painter.save();
        painter.setClipRect(frame, Qt::IntersectClip);
    }
    painter.setPen(scene.colors.text);
    drawWeekGridRuns(painter, content.topLeft(), *titleRuns);
    if (time) {
        painter.setPen(scene.colors.secondary);
        drawWeekGridRuns(painter, timeTopLeft, time->line);
    }
    if (clipped)
        painter.restore();
}

} // namespace

void paintWeekGrid(QPainter& painter, const QRectF& rect, const WeekGridScene& scene)
{
    painter.save();
    painter.translate(rect.topLeft());
    // Shapes are filled as whole device pixels with their coverage in the colour (see WeekGridDevice); only
    // other transforms antialias.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::optional<WeekGridDevice> device = WeekGridDevice::of(painter);

    const QFont labelFont = TextStyle(TextStyle::caption2).font(painter.font());
    painter.setFont(labelFont);
    painter.setPen(scene.colors.secondary);
    for (const WeekGridHourLabel& label : scene.hourLabels)
        painter.drawText(label.frame, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, label.text);

    const double gridHeight = 24 * scene.hourHeight;
    QColor tint = scene.colors.accent;
    tint.setAlphaF(static_cast<float>(WeekGridScene::todayTint));
    for (const WeekGridColumn& column : scene.columns) {
        if (column.isToday)
            fillWeekGridRect(painter, device, column.rect, tint);
        fillWeekGridRect(painter, device, QRectF(column.rect.left(), 0, 0.5, gridHeight), scene.colors.rule);
    }
    // The hour rules run through all columns at once; the columns meet edge to edge.
    if (!scene.columns.isEmpty()) {
        const double left = scene.columns.first().rect.left();
        const double right = scene.columns.last().rect.right();
        for (const double y : scene.ruleYs)
            fillWeekGridRect(painter, device, QRectF(left, y, right - left, 0.5), scene.colors.rule);
    }

    const QFont titleFont = TextStyle(TextStyle::caption, QFont::DemiBold).font(painter.font());
    const QFont timeFont = TextStyle(TextStyle::caption2).font(painter.font());
    WeekGridTextCache titles(titleFont);
    WeekGridTextCache times(timeFont);
    const WeekGridTextStyle style{titles, times, QFontMetricsF(titleFont).height(), QFontMetricsF(timeFont).height()};
    for (const WeekGridColumn& column : scene.columns) {
        for (const WeekGridBlock& block : column.blocks)
            paintWeekGridBlock(painter, device, block, scene, style);
    }
    for (const WeekGridColumn& column : scene.columns) {
        if (column.nowY)
            fillWeekGridRect(
                painter, device,
                QRectF(column.rect.left(), *column.nowY, column.rect.width(), WeekGridScene::nowLineHeight),
                scene.colors.red);
    }
    painter.restore();
}

WeekGrid::WeekGrid(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WeekGrid::setWeek(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input)
{
    m_agendas = agendas;
    m_now = now;
    m_input = input;
    setFixedHeight(static_cast<int>(std::ceil(24 * input.hourHeight + WeekGridScene::bottomMargin)));
    rebuild();
}

QSize WeekGrid::sizeHint() const
{
    return {static_cast<int>(m_input.gutter) + 7 * 100,
            static_cast<int>(std::ceil(24 * m_input.hourHeight + WeekGridScene::bottomMargin))};
}

void WeekGrid::rebuild()
{
    WeekGridInput input = m_input;
    input.width = width();
    const QPalette& colours = palette();
    input.colors = WeekGridColors{UiColor::accent(colours),
                                  UiColor::red().resolve(colours),
                                  UiColor::quaternary(colours),
                                  UiColor::secondary(colours),
                                  colours.color(QPalette::WindowText),
                                  ThemeColor::isDark(colours)};
    m_scene = WeekGridScene::build(m_agendas, m_now, input);
    update();
}

bool WeekGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const WeekGridBlock* block = m_scene.blockAt(help->pos())) {
            QToolTip::showText(help->globalPos(), PlainToolTip::text(block->toolTip), this,
                               block->frame.toAlignedRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::PaletteChange)
        rebuild();
    return QWidget::event(event);
}

void WeekGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWeekGrid(painter, QRectF(rect()), m_scene);
}

void WeekGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

} // namespace wren
