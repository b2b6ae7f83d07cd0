#include "Features/Calendar/WeekGrid.h"

#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// Qt's raster engine hands fills of more than about 96 rows to its thread pool; for the many small fills of a
/// week that costs more than it saves. Bands of at most 64 rows stay on the painting thread.
constexpr double weekGridBandRows = 64;

void fillWeekGridBands(QPainter& painter, const QRectF& rect, const QColor& color)
{
    for (double top = rect.top(); top < rect.bottom(); top += weekGridBandRows)
        painter.fillRect(QRectF(rect.left(), top, rect.width(), std::min(weekGridBandRows, rect.bottom() - top)),
                         color);
}

/// A rounded rectangle as two rounded caps and a banded middle.
void fillWeekGridRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    if (rect.height() <= weekGridBandRows) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(rect, radius, radius);
        return;
    }
    // Each cap is the top or bottom half of a small rounded rectangle, so no fill spans the whole height.
    const double capHeight = 2 * radius;
    for (const auto& [cap, shape] :
         {std::pair{QRectF(rect.left(), rect.top(), rect.width(), radius),
                    QRectF(rect.left(), rect.top(), rect.width(), capHeight)},
          std::pair{QRectF(rect.left(), rect.bottom() - radius, rect.width(), radius),
                    QRectF(rect.left(), rect.bottom() - capHeight, rect.width(), capHeight)}}) {
        painter.save();
        painter.setClipRect(cap, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(shape, radius, radius);
        painter.restore();
    }
    fillWeekGridBands(painter, rect.adjusted(0, radius, 0, -radius), color);
}

void paintWeekGridBlock(QPainter& painter, const WeekGridBlock& block, const WeekGridScene& scene,
                        const QFont& titleFont, const QFont& timeFont)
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
    // Formatted text needs a text layout per call; single lines are drawn at their baseline and cut by the
    // block's clip, and only a title too wide for one line pays for wrapping.
    // A single word too long for the line is cut, not wrapped, so the time line stays right below it.
    const bool wraps = block.titleLines > 1 && block.title.contains(QLatin1Char(' ')) &&
                       titleMetrics.horizontalAdvance(block.title) > content.width();
    const double titleHeight = titleMetrics.height() * (wraps ? 2 : 1);
    if (wraps) {
        // Two lines at most: a longer title is cut below its second line.
        const QRectF titleBox(content.left(), content.top(), content.width(), titleHeight);
        painter.save();
        painter.setClipRect(titleBox, Qt::IntersectClip);
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, block.title);
        painter.restore();
    } else {
        painter.drawText(QPointF(content.left(), content.top() + titleMetrics.ascent()), block.title);
    }
    if (block.timeLine) {
        painter.setFont(timeFont);
        painter.setPen(scene.colors.secondary);
        painter.drawText(QPointF(content.left(), content.top() + titleHeight + 1 + QFontMetricsF(timeFont).ascent()),
                         *block.timeLine);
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
    for (const WeekGridColumn& column : scene.columns) {
        for (const WeekGridBlock& block : column.blocks)
            paintWeekGridBlock(painter, block, scene, titleFont, timeFont);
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
