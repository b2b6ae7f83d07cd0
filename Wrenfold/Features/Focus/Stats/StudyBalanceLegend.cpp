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
        widths.append(std::ceil(metrics.horizontalAdvance(item.text())));
    return widths;
}

/// Each item's name and time as drawn in `room` (the width left after the dots and gaps): the times keep their
/// width and the names share the rest.
QList<std::pair<QString, double>> studyBalanceLegendLayout(const StudyBalanceLegendParams& params, double room)
{
    const QFontMetricsF metrics(params.font);
    QList<double> names;
    double times = 0;
    for (const StudyBalanceLegendParams::Item& item : params.items) {
        names.append(std::ceil(metrics.horizontalAdvance(item.name)));
        times += std::ceil(metrics.horizontalAdvance(u' ' + item.time));
    }
    const QList<double> widths = studyBalanceLegendTextWidths(names, room - times);
    QList<std::pair<QString, double>> result;
    for (qsizetype index = 0; index < params.items.size(); ++index) {
        const StudyBalanceLegendParams::Item& item = params.items.at(index);
        QString name = widths.at(index) >= names.at(index)
                           ? item.name
                           : metrics.elidedText(item.name, Qt::ElideRight, widths.at(index));
        // Too narrow even for an ellipsis: still one, so the time never reads as a name.
        if (name.isEmpty() && !item.name.isEmpty())
            name = QString(QChar(0x2026));
        const QString text = name + u' ' + item.time;
        result.append({text, std::ceil(metrics.horizontalAdvance(text))});
    }
    return result;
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

QStringList studyBalanceLegendShownTexts(const StudyBalanceLegendParams& params, double width)
{
    QStringList texts;
    for (const auto& [text, textWidth] :
         studyBalanceLegendLayout(params, width - studyBalanceLegendFixedWidth(params.items.size())))
        texts.append(text);
    return texts;
}

void paintStudyBalanceLegend(QPainter& painter, const QRectF& rect, const StudyBalanceLegendParams& params)
{
    const QList<std::pair<QString, double>> shown =
        studyBalanceLegendLayout(params, rect.width() - studyBalanceLegendFixedWidth(params.items.size()));
    painter.save();
    painter.setFont(params.font);
    double x = rect.left();
    for (qsizetype index = 0; index < params.items.size(); ++index) {
        const StudyBalanceLegendParams::Item& item = params.items.at(index);
        const double dotTop = rect.top() + (rect.height() - StudyBalanceLegend::dotSize) / 2;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.color.resolveOn(params.palette, params.palette.color(QPalette::AlternateBase)));
        painter.drawEllipse(QRectF(x, dotTop, StudyBalanceLegend::dotSize, StudyBalanceLegend::dotSize));
        painter.restore();
        x += StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing;
        const auto& [text, width] = shown.at(index);
        painter.setPen(UiColor::secondary(params.palette));
        painter.drawText(QRectF(x, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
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
        result.append(item.text());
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
    // The names elide, so the row never forces the card wider than its dots and times.
    const QFontMetricsF metrics(font());
    double times = 0;
    for (const StudyBalanceLegendParams::Item& item : m_items)
        times += std::ceil(metrics.horizontalAdvance(u' ' + item.time));
    return {static_cast<int>(std::ceil(studyBalanceLegendFixedWidth(m_items.size()) + times)), sizeHint().height()};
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
