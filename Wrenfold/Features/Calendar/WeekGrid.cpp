#include "Features/Calendar/WeekGrid.h"

#include "Features/Calendar/WeekGridAccessible.h"
#include "Features/Calendar/WeekGridFill.h"
#include "Features/Calendar/WeekGridTextCache.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/RowFocusEcho.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollArea>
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

void paintWeekGridFocus(QPainter& painter, const QRectF& frame, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), WeekGridScene::blockRadius, WeekGridScene::blockRadius);
    painter.restore();
}

WeekGrid::WeekGrid(QWidget* parent) : QWidget(parent)
{
    installWeekGridAccessibility();
    RowFocusEcho::install(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reached with Tab; a click only looks, and leaves the hours where they are.
    setFocusPolicy(Qt::TabFocus);
}

std::optional<std::pair<int, int>> WeekGrid::current() const
{
    return m_current;
}

int WeekGrid::currentIndex() const
{
    if (!m_current)
        return -1;
    int index = 0;
    for (int column = 0; column < m_current->first; ++column)
        index += static_cast<int>(m_scene.columns.at(column).blocks.size());
    return index + m_current->second;
}

void WeekGrid::setCurrent(int column, int block)
{
    const WeekGridColumn& day = m_scene.columns.at(column);
    m_current = std::make_pair(column, block);
    m_currentEvent = day.blocks.at(block).eventID;
    m_currentDay = day.day;
    update();
    // The scroll area around the grid brings the block into view.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QRect frame = day.blocks.at(block).frame.toAlignedRect();
            area->ensureVisible(frame.center().x(), frame.center().y(), frame.width() / 2 + 8,
                                frame.height() / 2 + 8);
            break;
        }
    }
    // Told on every move (a key press, not a paint), so a reader never misses one.
    if (hasFocus()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(currentIndex());
        QAccessible::updateAccessibility(&focused);
    }
}

void WeekGrid::findCurrentAgain()
{
    if (!m_current)
        return;
    m_current.reset();
    for (int column = 0; column < m_scene.columns.size(); ++column) {
        const WeekGridColumn& day = m_scene.columns.at(column);
        if (!(day.day == m_currentDay))
            continue;
        for (int block = 0; block < day.blocks.size(); ++block) {
            if (day.blocks.at(block).eventID == m_currentEvent)
                m_current = std::make_pair(column, block);
        }
    }
}

void WeekGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || m_scene.columns.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!m_current) {
        for (int column = 0; column < m_scene.columns.size(); ++column) {
            if (!m_scene.columns.at(column).blocks.isEmpty()) {
                setCurrent(column, 0);
                return;
            }
        }
        // No event this week: the arrows scroll the hours.
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
    const auto [column, block] = *m_current;
    const QList<WeekGridBlock>& blocks = m_scene.columns.at(column).blocks;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int next = block + (key == Qt::Key_Down ? 1 : -1);
        if (next >= 0 && next < blocks.size())
            setCurrent(column, next);
        return;
    }
    // Left and Right: the nearest event in time on the closest day that has one.
    const double top = blocks.at(block).top;
    const int step = key == Qt::Key_Right ? 1 : -1;
    for (int other = column + step; other >= 0 && other < m_scene.columns.size(); other += step) {
        const QList<WeekGridBlock>& candidates = m_scene.columns.at(other).blocks;
        if (candidates.isEmpty())
            continue;
        int nearest = 0;
        for (int index = 1; index < candidates.size(); ++index) {
            if (std::abs(candidates.at(index).top - top) < std::abs(candidates.at(nearest).top - top))
                nearest = index;
        }
        setCurrent(other, nearest);
        return;
    }
}

void WeekGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Entering the grid lands on an event, where the arrows go on from.
    if (!m_current) {
        for (int column = 0; column < m_scene.columns.size() && !m_current; ++column) {
            if (!m_scene.columns.at(column).blocks.isEmpty())
                setCurrent(column, 0);
        }
    } else {
        setCurrent(m_current->first, m_current->second);
    }
    update();
}

void WeekGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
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
    findCurrentAgain();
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
    if (hasFocus() && m_current)
        paintWeekGridFocus(painter, m_scene.columns.at(m_current->first).blocks.at(m_current->second).frame,
                           UiColor::accent(palette()));
}

void WeekGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

} // namespace wren
