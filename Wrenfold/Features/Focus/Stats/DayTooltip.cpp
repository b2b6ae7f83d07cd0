/*
 * A small card with a date, a total and one row per course, painted with rounded corners. The date
 * and total labels last as long as the card, while `setContent` tears down and rebuilds the rows
 * and resizes the card. Placing it and showing it the first time are left to the caller, with
 * `tooltipRect` doing the arithmetic.
 */
#include "Features/Focus/Stats/DayTooltip.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

DayTooltip::DayTooltip(QWidget* parent) : QWidget(parent), m_date(new QLabel), m_total(new QLabel)
{
    // Ignoring the mouse lets hover reach whatever lies beneath, so the card cannot end the hover
    // that brought it up.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(4);
    m_date->setTextFormat(Qt::PlainText);
    m_total->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::caption, QFont::DemiBold).apply(*m_date);
    TextStyle(TextStyle::callout, QFont::DemiBold).apply(*m_total);
    layout->addWidget(m_date);
    layout->addWidget(m_total);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(4);
    layout->addLayout(m_lines);
}

void DayTooltip::setContent(const QString& date, const QString& total, const QList<Line>& lines)
{
    // Built while hidden: rows added to a card on screen would stay hidden and be left out of its size.
    const bool shown = isVisible();
    if (shown)
        hide();
    m_date->setText(date);
    m_total->setText(total);
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        // Deleting a layout leaves its widgets alive, so the cells go first. `cell->widget()` is
        // null for the spacing and stretch items, where that delete does nothing.
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* cell = row->takeAt(0)) {
                delete cell->widget();
                delete cell;
            }
        }
        delete item;
    }
    const QFont caption = TextStyle(TextStyle::caption).font(font());
    for (const Line& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* label = new CourseLabel(line.course, this);
        label->setFont(caption);
        auto* duration = new QLabel(line.duration, this);
        duration->setTextFormat(Qt::PlainText);
        duration->setFont(caption);
        // `lineTexts` reads the label as the row's first item and the duration as its last, so
        // both ends must keep their places.
        row->addWidget(label);
        row->addSpacing(12);
        row->addStretch(1);
        row->addWidget(duration);
        m_lines->addLayout(row);
    }
    // Brings the layout up to date with the new rows, so that `adjustSize` works from current size
    // hints.
    layout()->activate();
    adjustSize();
    if (shown)
        show();
}

QString DayTooltip::dateText() const
{
    return m_date->text();
}

QString DayTooltip::totalText() const
{
    return m_total->text();
}

QList<std::pair<QString, QString>> DayTooltip::lineTexts() const
{
    QList<std::pair<QString, QString>> result;
    for (int index = 0; index < m_lines->count(); ++index) {
        QLayout* row = m_lines->itemAt(index)->layout();
        const auto* label = qobject_cast<CourseLabel*>(row->itemAt(0)->widget());
        const auto* duration = qobject_cast<QLabel*>(row->itemAt(row->count() - 1)->widget());
        result.append({label->text(), duration->text()});
    }
    return result;
}

QRectF DayTooltip::tooltipRect(const QSizeF& size, const QRectF& band, double plotTop, const QRectF& chart)
{
    double left = band.center().x() - size.width() / 2;
    // Right edge first, left edge last, so a card wider than the chart starts at the chart's left.
    // In a chart from 0 to 400, a 150-wide card centred on 380 moves from 305 to 250.
    left = std::min(left, chart.right() - size.width());
    left = std::max(left, chart.left());
    return QRectF(QPointF(left, plotTop - plotGap - size.height()), size);
}

void DayTooltip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-wide outline inside the widget, which would otherwise cut
    // off its outer half.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // Opaque: the material over the window colour, so nothing behind the card shows through.
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.fillPath(shape, UiColor::material(palette()));
    painter.setPen(QPen(UiColor::quaternary(palette()), 1));
    painter.drawPath(shape);
}

} // namespace wren
