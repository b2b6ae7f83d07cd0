/*
 * Draws one fixed sentence centred on a pill and sizes the widget to fit it. text() feeds the
 * size, the painting and the accessible name, so the three agree.
 */
#include "Features/Focus/Trophy/EmptyForestCapsule.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace wren {

namespace {

constexpr double kForestCapsulePadX = 14;
constexpr double kForestCapsulePadY = 8;

} // namespace

EmptyForestCapsule::EmptyForestCapsule(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyForestCapsule"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    TextStyle(TextStyle::callout, QFont::Medium).apply(*this);
    setAccessibleName(text());
}

QString EmptyForestCapsule::text() const
{
    return QStringLiteral("Finish a 20-minute session to plant your first tree");
}

QSize EmptyForestCapsule::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounding up keeps a fractional text width from being cut: 100.3 plus 28 of padding gives
    // 129.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * kForestCapsulePadX)),
            static_cast<int>(std::ceil(metrics.height() + 2 * kForestCapsulePadY))};
}

void EmptyForestCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset leaves room for the smoothed edge. With a radius of half the height,
    // the ends are semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UiColor::material(palette()));
    painter.drawPath(capsule);
    // The fill was drawn without a pen, and text needs one to appear.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void EmptyForestCapsule::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // sizeHint() depends on the font, so the layout must be told to ask again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace wren
