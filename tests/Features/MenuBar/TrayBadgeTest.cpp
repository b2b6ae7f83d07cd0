/*
 * Checks the time badge of the tray icon in three stages: the text chosen for a number of seconds,
 * the finished icon at several sizes, and the painted digits alone on a transparent image. The
 * picture tests compare rendered pixels instead of stored images, so they ask only whether and
 * where two drawings differ and how light or dark the solid pixels are.
 */
#include "support/WrenTest.h"

#include "Features/MenuBar/TrayBadge.h"
#include "Features/MenuBar/TrayIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <limits>

namespace wren {
namespace {

TEST(TrayBadgeTest, WholeMinutesLeftAsTheCountdownRoundsThem)
{
    const struct
    {
        double seconds;
        const char* badge;
    } cases[] = {
        {24 * 60 + 13, "24"},
        {23 * 60 + 59.5, "24"},
        {3599, "59"},
        {3599.5, "1h"},
        {7199, "1h"},
        {7200, "2h"},
        {60, "1"},
        {59.2, "1"},
        {59, "<1"},
        {0, "<1"},
        {-5, "<1"},
        {std::numeric_limits<double>::quiet_NaN(), "<1"},
    };
    // Seconds are rounded up first, then cut down to whole minutes or hours. 1439.5 becomes 1440
    // and gives "24"; 3599.5 becomes 3600 and gives "1h"; 7199 is still "1h". Whatever stays below
    // 60 gives "<1", as do negative values and NaN.
    for (const auto& c : cases)
        EXPECT_EQ(TrayBadge::text(c.seconds), QString::fromUtf8(c.badge)) << c.seconds;
}

QImage trayImage(const QString& badge, int size, bool dark = false)
{
    return TrayIconEngine::icon(QStringLiteral("leaf.fill"), badge, dark)
        .pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Compares only the area both images share, so a difference in size is not counted and has to be
// checked separately.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// The minutes are drawn into the icon at every size a tray asks for; a new minute changes the picture.
TEST(TrayBadgeTest, IconShowsTheMinutesAtEveryTraySize)
{
    for (const int size : {16, 22, 44}) {
        SCOPED_TRACE(size);
        const QImage minutes24 = trayImage(QStringLiteral("24"), size);
        const QImage minutes23 = trayImage(QStringLiteral("23"), size);
        ASSERT_EQ(minutes24.size(), QSize(size, size));
        EXPECT_GT(differingPixels(minutes24, minutes23), 0);
        // The badge sits in the lower right: the upper left shows only the symbol.
        const QImage bare = trayImage(QString(), size);
        int lowerRight = 0;
        for (int y = size / 2; y < size; ++y) {
            for (int x = size / 2; x < size; ++x)
                lowerRight += minutes24.pixel(x, y) != bare.pixel(x, y);
        }
        // The bound grows with the icon: more than 8 changed pixels at size 16 and more than 22 at
        // size 44, so a stray dot does not pass for a badge.
        EXPECT_GT(lowerRight, size / 2);
        EXPECT_EQ(minutes24.pixel(1, 1), bare.pixel(1, 1));
    }
}

// Outlined digits read on any panel: light ones on dark panels, dark ones on light panels, each with the
// opposite outline.
TEST(TrayBadgeTest, DigitsAndOutlineContrastOnLightAndDarkPanels)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        QImage image(44, 24, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            paintTrayBadge(painter, QRectF(0, 0, 44, 24), QStringLiteral("88"), dark);
        }
        int light = 0;
        int darkPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Smoothed edges are partly transparent and have in-between greys. Skipping them
                // leaves the solid digits and outline, and both a light and a dark group must be
                // present on either panel.
                if (qAlpha(pixel) < 250)
                    continue;
                if (qGray(pixel) > 200)
                    ++light;
                else if (qGray(pixel) < 55)
                    ++darkPixels;
            }
        }
        EXPECT_GT(light, 10);
        EXPECT_GT(darkPixels, 10);
    }
    EXPECT_GT(differingPixels(trayImage(QStringLiteral("24"), 22, false), trayImage(QStringLiteral("24"), 22, true)),
              0);
    // Nothing to draw, nothing drawn.
    QImage empty(22, 22, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QPainter painter(&empty);
    paintTrayBadge(painter, QRectF(0, 0, 22, 22), QString(), false);
    painter.end();
    EXPECT_EQ(qAlpha(empty.pixel(11, 11)), 0);
}

} // namespace
} // namespace wren
