/*
 * Draws the legend row and sizes the widget to it. The row has two forms, chosen by whether a
 * hovered text is set: that text alone, or the colour samples between two words. `setHoveredText`
 * switches between them and renews accessible name, size hint and picture. Painting and measuring
 * are separate functions working from the same parameter struct, so a change to the layout has to
 * be made in both.
 */
#include "Features/Focus/Stats/HeatmapLegend.h"

#include "Features/Focus/Stats/HeatmapColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace wren {

namespace {

const QString& heatmapLegendLess()
{
    static const QString text = QStringLiteral("Less");
    return text;
}

const QString& heatmapLegendMore()
{
    static const QString text = QStringLiteral("More");
    return text;
}

// Adds up what `paintHeatmapLegend` lays out: the first word, 5 × (10 + 4) = 70 for the samples
// with the space after each, 4 before the first sample, and the last word. Each text is rounded up
// by itself, as in painting, so the hint matches the drawn row.
double heatmapLegendWidth(const HeatmapLegendParams& params)
{
    const QFontMetricsF metrics(params.font);
    if (params.hoveredText)
        return std::ceil(metrics.horizontalAdvance(*params.hoveredText));
    return std::ceil(metrics.horizontalAdvance(heatmapLegendLess())) +
           static_cast<double>(HeatmapLegend::levels) * (HeatmapLegend::sampleSize + HeatmapLegend::spacing) +
           HeatmapLegend::spacing + std::ceil(metrics.horizontalAdvance(heatmapLegendMore()));
}

} // namespace

void paintHeatmapLegend(QPainter& painter, const QRectF& rect, const HeatmapLegendParams& params)
{
    const QFontMetricsF metrics(params.font);
    painter.save();
    painter.setFont(params.font);
    painter.setPen(UiColor::secondary(params.palette));
    // Returns the right edge of the text, from which the next part is placed.
    const auto drawText = [&](double x, const QString& text) {
        const double width = std::ceil(metrics.horizontalAdvance(text));
        painter.drawText(QRectF(x, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + width;
    };
    if (params.hoveredText) {
        drawText(rect.left(), *params.hoveredText);
        // The early return needs its own restore to balance the save above.
        painter.restore();
        return;
    }
    double x = drawText(rect.left(), heatmapLegendLess()) + HeatmapLegend::spacing;
    const bool dark = ThemeColor::isDark(params.palette);
    const QColor primary = params.palette.color(QPalette::WindowText);
    // Centres the samples: in a row 14 high they start 2 below the top.
    const double top = rect.top() + (rect.height() - HeatmapLegend::sampleSize) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    for (qint64 level = 0; level < HeatmapLegend::levels; ++level) {
        QPainterPath sample;
        sample.addRoundedRect(QRectF(x, top, HeatmapLegend::sampleSize, HeatmapLegend::sampleSize), 2, 2);
        painter.fillPath(sample, HeatmapColors::color(level, dark, primary));
        x += HeatmapLegend::sampleSize + HeatmapLegend::spacing;
    }
    drawText(x, heatmapLegendMore());
    painter.restore();
}

HeatmapLegend::HeatmapLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("heatmapLegend"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    TextStyle(TextStyle::caption2).apply(*this);
    // Set here too, because `setHoveredText` returns early while the text is unchanged and would
    // leave the name unset.
    setAccessibleName(texts().join(QStringLiteral(", ")));
}

void HeatmapLegend::setHoveredText(const std::optional<QString>& text)
{
    if (text == m_hoveredText)
        return;
    m_hoveredText = text;
    setAccessibleName(texts().join(QStringLiteral(", ")));
    // The two forms differ in width, so the layout has to ask for the hint again.
    updateGeometry();
    update();
}

QStringList HeatmapLegend::texts() const
{
    if (m_hoveredText)
        return {*m_hoveredText};
    return {heatmapLegendLess(), heatmapLegendMore()};
}

HeatmapLegendParams HeatmapLegend::params() const
{
    return {m_hoveredText, palette(), font()};
}

QSize HeatmapLegend::sizeHint() const
{
    // Not lower than a sample, even with a small font.
    const int height = std::max(static_cast<int>(sampleSize), fontMetrics().height());
    return {static_cast<int>(heatmapLegendWidth(params())), height};
}

QSize HeatmapLegend::minimumSizeHint() const
{
    // A narrow card cuts the row off at its right rather than growing wider.
    return {0, sizeHint().height()};
}

void HeatmapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHeatmapLegend(painter, QRectF(rect()), params());
}

void HeatmapLegend::changeEvent(QEvent* event)
{
    // The hint is measured with the font, so a new one makes it outdated.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace wren
