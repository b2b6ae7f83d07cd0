#include "Features/Calendar/WeekGrid.h"

#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace wren {

namespace {

void paintWeekGridBlock(QPainter& painter, const WeekGridBlock& block, const WeekGridScene& scene,
                        const QFont& titleFont, const QFont& timeFont)
{
    // A rectangular clip and rounded fills instead of a rounded clip path: a week may hold hundreds of blocks,
    // and path clipping costs many times more. Text reaching a corner is cut at the block's edge.
    const QRectF& frame = block.frame;
    const double radius = WeekGridScene::blockRadius;
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(block.fill);
    painter.drawRoundedRect(frame, radius, radius);
    // The stripe is the block's own rounded shape cut to its leading 3 px.
    painter.save();
    painter.setClipRect(QRectF(frame.left(), frame.top(), WeekGridScene::stripeWidth, frame.height()),
                        Qt::IntersectClip);
    painter.setBrush(block.stripe);
    painter.drawRoundedRect(frame, radius, radius);
    painter.restore();

    const double inset = WeekGridScene::blockInset;
    const QRectF content = frame.adjusted(inset + WeekGridScene::stripeWidth, inset, -inset, -inset);
    painter.setPen(scene.colors.text);
    painter.setFont(titleFont);
    const QFontMetricsF titleMetrics(titleFont);
    // Wrapping needs a text layout; only a title too wide for one line pays for it.
    const bool wraps = block.titleLines > 1 && titleMetrics.horizontalAdvance(block.title) > content.width();
    const double titleHeight = titleMetrics.height() * (wraps ? 2 : 1);
    painter.drawText(QRectF(content.left(), content.top(), content.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine), block.title);
    if (block.timeLine) {
        painter.setFont(timeFont);
        painter.setPen(scene.colors.secondary);
        painter.drawText(QRectF(content.left(), content.top() + titleHeight + 1, content.width(),
                                QFontMetricsF(timeFont).height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, *block.timeLine);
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
            painter.fillRect(column.rect, tint);
        painter.fillRect(QRectF(column.rect.left(), 0, 0.5, gridHeight), scene.colors.rule);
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
