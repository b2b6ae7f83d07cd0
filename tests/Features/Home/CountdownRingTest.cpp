/*
 * Paints a ring into a small white image and reads single pixels back, to pin down where the arc
 * starts, which way it runs and that the result repeats.
 */
#include "support/WrenTest.h"

#include "Features/Home/CountdownRing.h"

#include <QImage>
#include <QPainter>

namespace wren {
namespace {

QImage ringImage(double fraction)
{
    QImage image(68, 68, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RingParams params;
    params.fraction = fraction;
    params.track = QColor(0, 0, 0, 40);
    params.arc = QColor(255, 0, 0);
    painter.scale(2, 2);
    paintCountdownRing(painter, QRectF(0, 0, 34, 34), params);
    painter.end();
    return image;
}

bool isArcRed(QRgb pixel)
{
    // The translucent track over white comes out near grey 215, which also passes the red test, so
    // low green and blue are what mark the arc.
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

TEST(CountdownRing, ArcStartsAtTheTopAndRunsClockwise)
{
    // The top of the circle (radius 15 about the centre, at twice the size) and points a quarter round each way.
    const QPoint top(34, 4);
    const QPoint right(64, 34);
    const QPoint left(4, 34);

    // A fraction of 0.3 spans 108 degrees clockwise: past the right point at 90, short of the left
    // one at 270. The top is sampled four pixels along, clear of the arc's very start.
    const QImage quarter = ringImage(0.3);
    EXPECT_TRUE(isArcRed(quarter.pixel(top + QPoint(4, 0))));
    EXPECT_TRUE(isArcRed(quarter.pixel(right)));
    EXPECT_FALSE(isArcRed(quarter.pixel(left)));

    const QImage none = ringImage(0.0);
    EXPECT_FALSE(isArcRed(none.pixel(top)));
    EXPECT_FALSE(isArcRed(none.pixel(right)));

    const QImage full = ringImage(1.0);
    EXPECT_TRUE(isArcRed(full.pixel(left)));
    EXPECT_TRUE(isArcRed(full.pixel(QPoint(34, 64))));
}

TEST(CountdownRing, RendersTheSameTwice)
{
    EXPECT_EQ(ringImage(13.0 / 14.0), ringImage(13.0 / 14.0));
}

} // namespace
} // namespace wren
