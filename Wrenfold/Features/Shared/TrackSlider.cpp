/*
 * Paints the slider in two passes: its own track with the accent fill, then the style's handle on
 * top. Groove and handle positions are asked of the current style on each call, so the fill ends
 * where the style puts the handle.
 */
#include "Features/Shared/TrackSlider.h"

#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace wren {

TrackSlider::TrackSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

QRectF TrackSlider::trackRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // From the handle's centre at one end to its centre at the other, like the style's own groove.
    const double left = groove.left() + handle.width() / 2.0;
    // `QRect::right()` is one less than left plus width, hence the + 1: a groove from 0 to 99 with
    // a 20 px handle gives a track from 10 to 90.
    const double right = groove.right() + 1 - handle.width() / 2.0;
    return {left, QRectF(groove).center().y() - trackHeight / 2, std::max(0.0, right - left), trackHeight};
}

void TrackSlider::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRectF track = trackRect();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UiColor::tertiary(palette()));
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    QRectF filled = track;
    const double handleCentre = QRectF(handle).center().x();
    // With an inverted appearance the fill runs from the handle to the right end. The min and max
    // keep its width from going negative.
    if (invertedAppearance())
        filled.setLeft(std::min(track.right(), handleCentre));
    else
        filled.setRight(std::max(track.left(), handleCentre));
    QColor accent = UiColor::accent(palette());
    if (!isEnabled())
        accent.setAlphaF(0.4f);
    painter.setBrush(accent);
    painter.drawRoundedRect(filled, trackHeight / 2, trackHeight / 2);
    // Only one painter may be active on a widget at a time, so this one ends before the handle's
    // begins.
    painter.end();

    // The style's handle over our track.
    option.subControls = QStyle::SC_SliderHandle;
    QPainter handlePainter(this);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &handlePainter, this);
}

} // namespace wren
