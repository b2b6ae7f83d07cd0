#include "Features/Calendar/WeekGrid.h"

#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wren {

namespace {

/// Qt's raster engine hands a batch of about 96 spans or more to its thread pool and waits; for the many small
/// fills of a week that costs far more than it saves. An antialiased fill with fractional sides makes up to three
/// spans a row, so fills go in bands of at most 24 device rows. Bands meet on whole device rows, where each
/// row's coverage is the same as one fill's.
constexpr double weekGridBandRows = 24;
/// Fills of one span a row (whole pixels, one-pixel sides) go in bands of 64 rows.
constexpr double weekGridPlainBandRows = 64;

/// Fills `rect` in bands of at most `rows` device rows meeting on whole device rows.
void fillWeekGridRows(QPainter& painter, const QRectF& rect, const QColor& color, double rows)
{
    const QTransform& device = painter.deviceTransform();
    const double scale = device.m22();
    const double offset = device.dy();
    const double deviceBottom = rect.bottom() * scale + offset;
    double top = rect.top();
    double nextDeviceRow = std::floor(top * scale + offset) + rows;
    while (top < rect.bottom()) {
        const double bottom = nextDeviceRow >= deviceBottom ? rect.bottom() : (nextDeviceRow - offset) / scale;
        painter.fillRect(QRectF(rect.left(), top, rect.width(), bottom - top), color);
        top = bottom;
        nextDeviceRow += rows;
    }
}

/// A rectangle as its whole device pixels, filled without antialiasing (a plain span a row, no rasterizer),
/// and the antialiased slivers of partly covered pixels around them. The pixels are those of one antialiased
/// fill: a whole pixel is fully covered either way, and a sliver pixel gets the same share of its area.
void fillWeekGridBands(QPainter& painter, const QRectF& rect, const QColor& color)
{
    const QTransform& device = painter.deviceTransform();
    // Whole device pixels need an even scale; anything else is filled in antialiased bands.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        fillWeekGridRows(painter, rect, color, weekGridBandRows);
        return;
    }
    const auto toLogicalX = [&](double x) { return (x - device.dx()) / device.m11(); };
    const auto toLogicalY = [&](double y) { return (y - device.dy()) / device.m22(); };
    const QRectF mapped = device.mapRect(rect);
    // Within a thousandth of a device pixel counts as on the pixel edge.
    const double left = std::ceil(mapped.left() - 1e-3);
    const double right = std::floor(mapped.right() + 1e-3);
    const double top = std::ceil(mapped.top() - 1e-3);
    const double bottom = std::floor(mapped.bottom() + 1e-3);
    if (right <= left || bottom <= top) {
        fillWeekGridRows(painter, rect, color, weekGridBandRows);
        return;
    }
    const QRectF whole(QPointF(toLogicalX(left), toLogicalY(top)), QPointF(toLogicalX(right), toLogicalY(bottom)));
    if (whole.top() > rect.top())
        fillWeekGridRows(painter, QRectF(rect.left(), rect.top(), rect.width(), whole.top() - rect.top()), color,
                         weekGridBandRows);
    // The sides are one pixel wide: a span a row.
    if (whole.left() > rect.left())
        fillWeekGridRows(painter, QRectF(rect.left(), whole.top(), whole.left() - rect.left(), whole.height()), color,
                         weekGridPlainBandRows);
    if (rect.right() > whole.right())
        fillWeekGridRows(painter, QRectF(whole.right(), whole.top(), rect.right() - whole.right(), whole.height()),
                         color, weekGridPlainBandRows);
    if (rect.bottom() > whole.bottom())
        fillWeekGridRows(painter, QRectF(rect.left(), whole.bottom(), rect.width(), rect.bottom() - whole.bottom()),
                         color, weekGridBandRows);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    fillWeekGridRows(painter, whole, color, weekGridPlainBandRows);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

/// A rounded rectangle as two rounded caps and a banded middle, meeting on whole device rows so the pixels are
/// those of one fill. One of at most 30 device rows (three spans a row) is filled whole.
void fillWeekGridRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QTransform& device = painter.deviceTransform();
    const bool even = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
    if (!even || rect.height() * device.m22() <= 30) {
        painter.drawRoundedRect(rect, radius, radius);
        return;
    }
    const double scale = device.m22();
    const double offset = device.dy();
    const double capEnd = (std::ceil((rect.top() + radius) * scale + offset) - offset) / scale;
    const double capStart = (std::floor((rect.bottom() - radius) * scale + offset) - offset) / scale;
    if (capStart <= capEnd) {
        painter.drawRoundedRect(rect, radius, radius);
        return;
    }
    // Each cap is the end of a shorter rounded rectangle, cut on its whole row; its sides are left to the
    // caller's clip, so the clip here reaches a device pixel beyond them.
    const double pixelX = 1 / device.m11();
    const double pixelY = 1 / scale;
    const double shapeHeight = std::min(rect.height(), capEnd - rect.top() + radius + 1);
    for (const auto& [cap, shape] :
         {std::pair{QRectF(QPointF(rect.left() - pixelX, rect.top() - pixelY), QPointF(rect.right() + pixelX, capEnd)),
                    QRectF(rect.left(), rect.top(), rect.width(), shapeHeight)},
          std::pair{QRectF(QPointF(rect.left() - pixelX, capStart), QPointF(rect.right() + pixelX, rect.bottom() + pixelY)),
                    QRectF(rect.left(), rect.bottom() - shapeHeight, rect.width(), shapeHeight)}}) {
        painter.save();
        painter.setClipRect(cap, Qt::IntersectClip);
        painter.drawRoundedRect(shape, radius, radius);
        painter.restore();
    }
    fillWeekGridBands(painter, QRectF(QPointF(rect.left(), capEnd), QPointF(rect.right(), capStart)), color);
}

/// A block's texts laid out once: shaping a title costs more than painting its block, and a week repaints
/// the same titles on every scroll, hover and resize.
struct WeekGridText
{
    QStaticText line;       // on one line
    double advance = 0;     // of the one line
    QStaticText wrapped;    // wrapped at `wrapWidth`
    double wrapWidth = -1;
};

class WeekGridTextCache
{
public:
    explicit WeekGridTextCache(const QFont& font) : m_font(font), m_fontKey(font.key()) {}

    WeekGridText& text(const QString& string)
    {
        auto& entries = store();
        // Bounded: the titles of a few weeks in a few fonts.
        if (entries.size() > 4096)
            entries.clear();
        auto it = entries.find(std::pair{m_fontKey, string});
        if (it == entries.end()) {
            WeekGridText made;
            made.line = singleLine(string);
            made.advance = QFontMetricsF(m_font).horizontalAdvance(string);
            it = entries.insert(std::pair{m_fontKey, string}, made);
        }
        return *it;
    }

    const QStaticText& wrapped(WeekGridText& text, const QString& string, double width)
    {
        if (text.wrapWidth != width) {
            text.wrapped = QStaticText(string);
            text.wrapped.setTextFormat(Qt::PlainText);
            text.wrapped.setTextWidth(width);
            text.wrapped.prepare(QTransform(), m_font);
            text.wrapWidth = width;
        }
        return text.wrapped;
    }

private:
    QStaticText singleLine(const QString& string) const
    {
        QStaticText line(string);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), m_font);
        return line;
    }

    static QHash<std::pair<QString, QString>, WeekGridText>& store()
    {
        // Painting happens on the thread owning the widgets; a thread of its own gets its own cache.
        thread_local QHash<std::pair<QString, QString>, WeekGridText> entries;
        return entries;
    }

    QFont m_font;
    QString m_fontKey;
};

void paintWeekGridBlock(QPainter& painter, const WeekGridBlock& block, const WeekGridScene& scene,
                        const QFont& titleFont, WeekGridTextCache& titles, const QFont& timeFont,
                        WeekGridTextCache& times)
{
    // A rectangular clip and rounded fills instead of a rounded clip path: a week may hold hundreds of blocks,
    // and path clipping costs many times more. Text reaching a corner is cut at the block's edge.
    const QRectF& frame = block.frame;
    const double radius = WeekGridScene::blockRadius;
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    fillWeekGridRounded(painter, frame, radius, block.fill);
    // The stripe is the block's own rounded shape cut to its leading 3 px.
    painter.save();
    painter.setClipRect(QRectF(frame.left(), frame.top(), WeekGridScene::stripeWidth, frame.height()),
                        Qt::IntersectClip);
    fillWeekGridRounded(painter, frame, radius, block.stripe);
    painter.restore();

    const double inset = WeekGridScene::blockInset;
    const QRectF content = frame.adjusted(inset + WeekGridScene::stripeWidth, inset, -inset, -inset);
    painter.setPen(scene.colors.text);
    painter.setFont(titleFont);
    const QFontMetricsF titleMetrics(titleFont);
    WeekGridText& title = titles.text(block.title);
    // Single lines are drawn from their top and cut by the block's clip, and only a title too wide for one line
    // pays for wrapping. A single word too long for the line is cut, not wrapped, so the time line stays right
    // below it.
    const bool wraps = block.titleLines > 1 && block.title.contains(QLatin1Char(' ')) &&
                       title.advance > content.width();
    const double titleHeight = titleMetrics.height() * (wraps ? 2 : 1);
    if (wraps) {
        // Two lines at most: a longer title is cut below its second line.
        const QRectF titleBox(content.left(), content.top(), content.width(), titleHeight);
        painter.save();
        painter.setClipRect(titleBox, Qt::IntersectClip);
        painter.drawStaticText(titleBox.topLeft(), titles.wrapped(title, block.title, content.width()));
        painter.restore();
    } else {
        painter.drawStaticText(content.topLeft(), title.line);
    }
    if (block.timeLine) {
        painter.setFont(timeFont);
        painter.setPen(scene.colors.secondary);
        painter.drawStaticText(QPointF(content.left(), content.top() + titleHeight + 1), times.text(*block.timeLine).line);
    }
    painter.restore();
}

} // namespace

void paintWeekGrid(QPainter& painter, const QRectF& rect, const WeekGridScene& scene)
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);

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
            fillWeekGridBands(painter, column.rect, tint);
        fillWeekGridBands(painter, QRectF(column.rect.left(), 0, 0.5, gridHeight), scene.colors.rule);
        for (const double y : scene.ruleYs)
            painter.fillRect(QRectF(column.rect.left(), y, column.rect.width(), 0.5), scene.colors.rule);
    }

    const QFont titleFont = TextStyle(TextStyle::caption, QFont::DemiBold).font(painter.font());
    const QFont timeFont = TextStyle(TextStyle::caption2).font(painter.font());
    WeekGridTextCache titles(titleFont);
    WeekGridTextCache times(timeFont);
    for (const WeekGridColumn& column : scene.columns) {
        for (const WeekGridBlock& block : column.blocks)
            paintWeekGridBlock(painter, block, scene, titleFont, titles, timeFont, times);
    }
    for (const WeekGridColumn& column : scene.columns) {
        if (column.nowY)
            painter.fillRect(QRectF(column.rect.left(), *column.nowY, column.rect.width(), WeekGridScene::nowLineHeight),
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
