/*
 * Draws a circular countdown: a full track, an arc over part of it and a short text in the middle.
 * The widget turns its countdown and the current palette into parameters at every paint and passes
 * them to a free function that does the drawing. The countdown is set at construction, and the
 * class offers no way to change it.
 */
#include "Features/Home/CountdownRing.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// Radius 15 plus half the stroke of 4 is 17, half of the 34-point side, so the ring just reaches
// the widget's edge.
constexpr double countdownRingRadius = 15.0;
constexpr double countdownRingWidth = 4.0;

} // namespace

void paintCountdownRing(QPainter& painter, const QRectF& rect, const RingParams& params)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect.center();
    // The shorter side sets the scale: a 68-point box gives 2, so radius 30 and stroke 8. The text
    // keeps the size of the font given.
    const double scale = std::min(rect.width(), rect.height()) / CountdownRing::side;
    const double radius = countdownRingRadius * scale;
    const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));

    QPen track(params.track, countdownRingWidth * scale);
    track.setCapStyle(Qt::FlatCap);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);

    // clamp would let NaN through, so anything not finite counts as 0 first.
    const double fraction = std::isfinite(params.fraction) ? std::clamp(params.fraction, 0.0, 1.0) : 0.0;
    // Nothing is drawn at 0, where round caps could leave a dot at the top.
    if (fraction > 0) {
        QPen arc(params.arc, countdownRingWidth * scale);
        arc.setCapStyle(Qt::RoundCap);
        painter.setPen(arc);
        // Qt's angles are in sixteenths of a degree, counter-clockwise from three o'clock.
        const int span = static_cast<int>(std::lround(-fraction * 360.0 * 16.0));
        // A quarter gives a span of -1440, which is 90 degrees clockwise from the top at 90 × 16.
        // A full ring is drawn as an ellipse, without ends or caps.
        if (fraction >= 1.0)
            painter.drawEllipse(circle);
        else
            painter.drawArc(circle, 90 * 16, span);
    }

    if (!params.text.isEmpty()) {
        painter.setFont(params.font);
        painter.setPen(params.textColor);
        painter.drawText(rect, Qt::AlignCenter, params.text);
    }
    painter.restore();
}

CountdownRing::CountdownRing(DeadlineCountdown countdown, QWidget* parent)
    : QWidget(parent), m_countdown(std::move(countdown))
{
    setFixedSize(side, side);
    setAccessibleName(m_countdown.text);
}

// Calm leaves the switch and gets the accent at the end, as would any value without a case.
QColor CountdownRing::urgencyColor(DeadlineCountdown::Urgency urgency, const QPalette& palette)
{
    switch (urgency) {
    case DeadlineCountdown::Urgency::calm:
        break;
    case DeadlineCountdown::Urgency::soon:
        return UiColor::yellow().resolve(palette);
    case DeadlineCountdown::Urgency::imminent:
        return UiColor::orange().resolve(palette);
    case DeadlineCountdown::Urgency::overdue:
        return UiColor::red().resolve(palette);
    }
    return UiColor::accent(palette);
}

RingParams CountdownRing::params(const QPalette& palette) const
{
    RingParams params;
    params.fraction = m_countdown.ringFraction;
    params.track = UiColor::quaternary(palette);
    params.arc = urgencyColor(m_countdown.urgency, palette);
    params.text = m_countdown.ringText;
    // Derived from the widget's current font at each call, so a font change shows at the next
    // paint.
    params.font = TextStyle(TextStyle::caption, QFont::Bold).font(font());
    params.textColor = palette.color(QPalette::WindowText);
    return params;
}

void CountdownRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCountdownRing(painter, QRectF(rect()), params(palette()));
}

} // namespace wren
