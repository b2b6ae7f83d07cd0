#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreeTone.h"

#include <QImage>

#include <iterator>

using namespace wren;

namespace {

double rec709Luma(const Rgb& c)
{
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

} // namespace

TEST(ColorMix, EndsAreExactAndHalfwayIsPerceptualNotAnAverage)
{
    const Rgb green{0.33, 0.68, 0.3};
    EXPECT_EQ(ColorMix::mix(green, SystemColors::white, 0), green);
    EXPECT_EQ(ColorMix::mix(green, SystemColors::white, 1), SystemColors::white);
    EXPECT_EQ(ColorMix::mix(green, SystemColors::black, std::nan("")), green);

    // Halfway from black to white in a perceptual space is a mid grey well above the linear-light midpoint and
    // apart from the plain sRGB average (0.5).
    const Rgb grey = ColorMix::mix(SystemColors::black, SystemColors::white, 0.5);
    EXPECT_NEAR(grey.r, grey.g, 1e-6);
    EXPECT_NEAR(grey.g, grey.b, 1e-6);
    EXPECT_GT(grey.r, 0.35);
    EXPECT_LT(grey.r, 0.48);
    EXPECT_DOUBLE_EQ(ColorMix::lerp(SystemColors::black, SystemColors::white, 0.5).r, 0.5);

    // A quarter toward white lightens, a quarter toward black darkens, and both keep the hue's order.
    const Rgb lighter = ColorMix::mix(green, SystemColors::white, 0.25);
    const Rgb darker = ColorMix::mix(green, SystemColors::black, 0.25);
    EXPECT_GT(rec709Luma(lighter), rec709Luma(green));
    EXPECT_LT(rec709Luma(darker), rec709Luma(green));
    EXPECT_GT(darker.g, darker.r);
}

TEST(ColorAdjust, FiltersRunInTheirOrderAndIdentitiesAreSkipped)
{
    const Rgb orange{0.9, 0.5, 0.1, 0.6};
    EXPECT_EQ(ColorAdjust{}.apply(orange), orange);

    // Saturation 0 gives the Rec. 709 luma; then brightness adds; then contrast stretches about 0.5.
    const Rgb grey = ColorAdjust{0, 0, 1}.apply(orange);
    EXPECT_NEAR(grey.r, rec709Luma(orange), 1e-12);
    EXPECT_NEAR(grey.b, rec709Luma(orange), 1e-12);
    EXPECT_DOUBLE_EQ(grey.a, 0.6);
    const Rgb adjusted = ColorAdjust{0, 0.1, 2}.apply(orange);
    EXPECT_NEAR(adjusted.r, (rec709Luma(orange) + 0.1 - 0.5) * 2 + 0.5, 1e-12);

    // Contrast before brightness would give a different value: the order is part of the look.
    const double contrastFirst = (rec709Luma(orange) - 0.5) * 2 + 0.5 + 0.1;
    EXPECT_GT(std::abs(adjusted.r - contrastFirst), 0.05);
}

// Brightness added to premultiplied components would lift fully transparent pixels to visible grey and darken the
// half-covered edge of a leaf twice as much as its middle.
TEST(ColorAdjust, TransparentPixelsStayTransparentUnderTheDeadTone)
{
    const ColorAdjust dead = *TreeTone::adjustment(true, 0);
    const ColorAdjust wet = *TreeTone::adjustment(false, 1);
    for (const ColorAdjust& tone : {dead, wet}) {
        QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
        image.setPixel(1, 0, qPremultiply(qRgba(255, 255, 255, 128)));
        image.setPixel(2, 0, qRgba(255, 255, 255, 255));
        tone.apply(image);

        EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
        const QRgb edge = qUnpremultiply(image.pixel(1, 0));
        const QRgb inside = qUnpremultiply(image.pixel(2, 0));
        EXPECT_EQ(qAlpha(edge), 128);
        EXPECT_EQ(qAlpha(inside), 255);
        // The edge keeps the colour of the inside (give or take the rounding of a half-covered pixel).
        EXPECT_NEAR(qRed(edge), qRed(inside), 2);
        EXPECT_NEAR(qRed(inside), int(tone.apply(SystemColors::white).r * 255 + 0.5), 1);
    }
}

// The filters run on the stored premultiplied components; each pixel must still get the straight colour's result,
// premultiplied, at every opacity and with the clamps at both ends (a stretch past white, a darkening past black).
TEST(ColorAdjust, PremultipliedPixelsGetTheStraightColoursResult)
{
    const ColorAdjust adjusts[] = {{1.04, 0.02, 1}, {0.92, -0.04, 1}, {0.5, 0.3, 1.6}, {1.8, -0.2, 0.7}, {1, 0, 2.5}};
    const QRgb colors[] = {qRgb(250, 10, 30), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(90, 200, 140),
                           qRgb(3, 128, 251)};
    const int alphas[] = {255, 200, 128, 37, 1};
    for (const ColorAdjust& adjust : adjusts) {
        QImage image(int(std::size(colors) * std::size(alphas)), 1, QImage::Format_ARGB32_Premultiplied);
        int x = 0;
        for (const QRgb color : colors) {
            for (const int alpha : alphas)
                image.setPixel(x++, 0, qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha)));
        }
        const QImage before = image;
        adjust.apply(image);
        for (x = 0; x < image.width(); ++x) {
            const QRgb stored = before.pixel(x, 0);
            const double alpha = qAlpha(stored);
            // The straight colour the stored pixel stands for, filtered, premultiplied again.
            const Rgb expected = adjust.apply(Rgb{qRed(stored) / alpha, qGreen(stored) / alpha, qBlue(stored) / alpha});
            const QRgb got = image.pixel(x, 0);
            SCOPED_TRACE(testing::Message() << "pixel " << x << " saturation " << adjust.saturation);
            EXPECT_EQ(qAlpha(got), qAlpha(stored));
            EXPECT_NEAR(qRed(got), expected.r * alpha, 1);
            EXPECT_NEAR(qGreen(got), expected.g * alpha, 1);
            EXPECT_NEAR(qBlue(got), expected.b * alpha, 1);
        }
    }
}
