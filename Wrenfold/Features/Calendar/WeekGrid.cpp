#include "Features/Calendar/WeekGrid.h"

#include "Features/Calendar/WeekGridAccessible.h"
#include "Features/Calendar/WeekGridFill.h"
#include "Features/Calendar/WeekGridTextCache.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <optional>

namespace wren {

namespace {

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
    installWeekGridAccessibility();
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
    input.colors =
        WeekGridColors{UiColor::accent(colours),    UiColor::red().resolve(colours),     UiColor::quaternary(colours),
                       UiColor::secondary(colours), colours.color(QPalette::WindowText), ThemeColor::isDark(colours)};
    m_scene = WeekGridScene::build(m_agendas, m_now, input);
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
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
