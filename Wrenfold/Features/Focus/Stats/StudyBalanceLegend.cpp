#include "Features/Focus/Stats/StudyBalanceLegend.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wren {

namespace {

double studyBalanceLegendFixedWidth(qsizetype count)
{
    if (count == 0)
        return 0;
    return static_cast<double>(count) * (StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing) +
           static_cast<double>(count - 1) * StudyBalanceLegend::itemSpacing;
}

QList<double> studyBalanceLegendNaturalWidths(const StudyBalanceLegendParams& params)
{
    const QFontMetricsF metrics(params.font);
    QList<double> widths;
    for (const StudyBalanceLegendParams::Item& item : params.items)
        widths.append(std::ceil(metrics.horizontalAdvance(item.text)));
    return widths;
}

} // namespace

QList<double> studyBalanceLegendTextWidths(const QList<double>& natural, double room)
{
    room = std::max(0.0, room);
    if (std::accumulate(natural.begin(), natural.end(), 0.0) <= room)
        return natural;
    // The shortest texts keep their width while they fit within an equal share of what is left.
    QList<double> sorted = natural;
    std::sort(sorted.begin(), sorted.end());
    double left = room;
    qsizetype count = sorted.size();
    double cap = 0;
    for (const double width : sorted) {
        cap = left / static_cast<double>(count);
        if (width > cap)
            break;
        left -= width;
        --count;
    }
    QList<double> result;
    for (const double width : natural)
        result.append(std::min(width, cap));
    return result;
}

void paintStudyBalanceLegend(QPainter& painter, const QRectF& rect, const StudyBalanceLegendParams& params)
{
    const double fixed = studyBalanceLegendFixedWidth(params.items.size());
    const QList<double> widths =
        studyBalanceLegendTextWidths(studyBalanceLegendNaturalWidths(params), rect.width() - fixed);
    const QFontMetricsF metrics(params.font);
    painter.save();
    painter.setFont(params.font);
    double x = rect.left();
    for (qsizetype index = 0; index < params.items.size(); ++index) {
        const StudyBalanceLegendParams::Item& item = params.items.at(index);
        const double dotTop = rect.top() + (rect.height() - StudyBalanceLegend::dotSize) / 2;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.color.resolve(params.palette));
        painter.drawEllipse(QRectF(x, dotTop, StudyBalanceLegend::dotSize, StudyBalanceLegend::dotSize));
        painter.restore();
        x += StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing;
        const double width = widths.at(index);
        painter.setPen(UiColor::secondary(params.palette));
        painter.drawText(QRectF(x, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(item.text, Qt::ElideRight, width));
        x += width + StudyBalanceLegend::itemSpacing;
    }
    painter.restore();
}

StudyBalanceLegend::StudyBalanceLegend(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    TextStyle(TextStyle::caption).apply(*this);
}

void StudyBalanceLegend::setItems(const QList<StudyBalanceLegendParams::Item>& items)
{
    m_items = items;
    updateGeometry();
    update();
}

QStringList StudyBalanceLegend::texts() const
{
    QStringList result;
    for (const StudyBalanceLegendParams::Item& item : m_items)
        result.append(item.text);
    return result;
}

QSize StudyBalanceLegend::sizeHint() const
{
    StudyBalanceLegendParams params{m_items, font(), palette()};
    const QList<double> natural = studyBalanceLegendNaturalWidths(params);
    const double width = studyBalanceLegendFixedWidth(m_items.size()) +
                         std::accumulate(natural.begin(), natural.end(), 0.0);
    return {static_cast<int>(std::ceil(width)), std::max(static_cast<int>(dotSize), fontMetrics().height())};
}

QSize StudyBalanceLegend::minimumSizeHint() const
{
    // The texts elide, so the row never forces the card wider than its dots.
    return {static_cast<int>(std::ceil(studyBalanceLegendFixedWidth(m_items.size()))), sizeHint().height()};
}

void StudyBalanceLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStudyBalanceLegend(painter, QRectF(rect()), StudyBalanceLegendParams{m_items, font(), palette()});
}

void StudyBalanceLegend::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace wren
