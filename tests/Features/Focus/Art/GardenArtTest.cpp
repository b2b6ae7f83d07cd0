/*
 * Checks the garden card on two levels: the numbers gardenLayout derives from the hour, sun times,
 * weather and appearance, and the pixels painted from them. The layout tests compare fields with
 * worked values. The render tests go either through paintGarden or through gardenRenderLayout,
 * which takes a layout the test has altered, so that one field's effect can be isolated. Times are
 * fixed, so images can be compared exactly where the test expects no difference. Pixel positions
 * rest on the shared 600 × 320 card.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/StarField.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainter>

#include <cmath>

using namespace wren;

namespace {

/// 2026-01-01 00:00 UTC.
constexpr double gardenTestDay = 1'767'225'600;
// Expected positions below divide by 600 and 320 or multiply by them, so a change of this size
// means working those numbers out again.
const QSizeF gardenTestCard(600, 320);

// Hours are added to a UTC midnight and read back through a UTC calendar, so the hour passed in is
// the one the layout sees: 19.5 becomes 70,200 seconds after midnight. No sun times are set here.
GardenParams gardenAt(double hour, bool dark = false)
{
    GardenParams params;
    params.date = Instant::fromUnixSeconds(gardenTestDay + hour * 3600);
    params.calendar = test::calendar("UTC");
    params.dark = dark;
    return params;
}

/// The garden drawn piece by piece from a given layout, as `paintGarden` and the scene draw it.
QImage gardenRenderLayout(const GardenParams& params, const GardenLayout& layout, const GardenContentPainter& content)
{
    // The layout and the params are both handed on, since the clouds and the front read both; a
    // test that alters the layout must keep the params it was made from.
    return renderArt(gardenTestCard, 1, [&](QPainter& p) {
        const QRectF card(QPointF(0, 0), gardenTestCard);
        // Clouds lie between two parts of the backdrop, so it is painted in two passes around
        // them. Without clouds one whole pass does the same job, and the front with the content
        // comes last in both cases.
        if (layout.cloudsDraw) {
            GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::belowClouds);
            GardenArt::paintClouds(p, card, params, layout);
            GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::aboveClouds);
        } else {
            GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::whole);
        }
        GardenArt::paintFront(p, card, params, layout, content);
    });
}

QImage gardenRender(const GardenParams& params, const GardenContentPainter& content = {})
{
    return renderArt(gardenTestCard, 1,
                     [&](QPainter& p) { paintGarden(p, QRectF(QPointF(0, 0), gardenTestCard), params, content); });
}

/// A young oak, as the plant view draws it.
void gardenTestSprout(QPainter& p, const QRectF& box)
{
    TreeParams tree;
    tree.progress = 0.3;
    // The sway has a fixed time, so two renders of the sprout can be compared pixel by pixel.
    tree.wind = WindSample::swaying(789'000'000, 1);
    paintTree(p, box, tree);
}

double gardenLuma(QRgb pixel)
{
    // Weights the 8-bit channels directly, without undoing gamma, and gives 0 for black and 1 for
    // white. That is enough for comparing neighbouring pixels.
    return (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
}

// Each channel must be within the tolerance by itself; alpha is not looked at, so callers that
// care test it first.
bool gardenNearColor(QRgb pixel, const Rgb& color, int tolerance)
{
    const QColor c = color.toQColor();
    return std::abs(qRed(pixel) - c.red()) <= tolerance && std::abs(qGreen(pixel) - c.green()) <= tolerance &&
           std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

/// The box of the opaque pixels within `tolerance` of `color`; empty when there are none.
QRect gardenColorBox(const QImage& image, const Rgb& color, int tolerance)
{
    // A null rectangle united with another gives the other, so the first match starts the box. One
    // stray matching pixel far away would stretch it, hence the tight tolerances where the box is
    // measured.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && gardenNearColor(pixel, color, tolerance))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

TEST(GardenLayoutTest, MidnightNoonAndDusk)
{
    // Body positions are fractions of the card. In the dusk row the content's tone is the midnight
    // tone weighted by the star strength: with 0.2556, brightness is −0.04·0.2556 ≈ −0.0102 and
    // saturation 1 − 0.08·0.2556 ≈ 0.9796.
    const struct
    {
        double hour;
        double bodyX, bodyY;
        bool isNight;
        double stars, hillBlend, daylight;
        ColorAdjust content;
    } cases[] = {
        {0, 0.450, 0.158, true, 1, 0.6, 0, {0.92, -0.04, 1}},
        {12.75, 0.5, 0.152, false, 0, 0, 1, {1.04, 0.02, 1}},
        {19.5, 0.153, 0.536, true, 0.2556, 0.898, 0.173, {1 - 0.08 * 0.2556, -0.04 * 0.2556, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        const GardenLayout layout = gardenLayout(gardenAt(c.hour), gardenTestCard);
        EXPECT_NEAR(layout.realHour, c.hour, 1e-9);
        // Without sun times the real hour is used as the schedule hour unchanged, so these must be
        // equal to the last bit.
        EXPECT_EQ(layout.scheduleHour, layout.realHour);
        EXPECT_EQ(layout.sky, layout.baseSky);
        EXPECT_NEAR(layout.bodyCentre.x() / 600, c.bodyX, 5e-4);
        EXPECT_NEAR(layout.bodyCentre.y() / 320, c.bodyY, 5e-4);
        // 35.2 is 0.11 of the card's height of 320.
        EXPECT_NEAR(layout.bodyDiameter, 35.2, 1e-9);
        EXPECT_EQ(layout.isNight, c.isNight);
        EXPECT_NEAR(layout.sky.stars, c.stars, 1e-3);
        EXPECT_NEAR(layout.hillBlend, c.hillBlend, 1e-3);
        EXPECT_NEAR(layout.daylight, c.daylight, 1e-3);
        EXPECT_NEAR(layout.contentAdjust.saturation, c.content.saturation, 1e-3);
        EXPECT_NEAR(layout.contentAdjust.brightness, c.content.brightness, 1e-4);
        // Clear weather fades and dims nothing, and draws no weather.
        EXPECT_EQ(layout.bodyOpacity, 1);
        EXPECT_EQ(layout.hillDim, 0);
        EXPECT_FALSE(layout.cloudsDraw);
        EXPECT_FALSE(layout.precipitationDraws);
        // Glow and veil are optional values; here they must be absent, which is different from
        // present with the value 0.
        EXPECT_FALSE(layout.glowIntensity);
        EXPECT_FALSE(layout.veilOpacity);
        EXPECT_EQ(layout.saturation, 1);
        EXPECT_EQ(layout.shadowOpacity, 0.12);
    }
}

TEST(GardenLayoutTest, TheElderGlowsAndStaysUndimmedAtNight)
{
    GardenParams midnight = gardenAt(0);
    midnight.glowSpecies = TreeSpecies::elder;
    const GardenLayout night = gardenLayout(midnight, gardenTestCard);
    // The value is dereferenced next, so the test has to stop here if it is absent.
    ASSERT_TRUE(night.glowIntensity);
    EXPECT_NEAR(*night.glowIntensity, 1, 1e-12);
    // With the glowing species the content gets the same tone at midnight as the other species get
    // at noon, instead of the night's dimming.
    EXPECT_EQ(night.contentAdjust, (ColorAdjust{1.04, 0.02, 1}));

    GardenParams noon = gardenAt(12);
    noon.glowSpecies = TreeSpecies::elder;
    ASSERT_TRUE(gardenLayout(noon, gardenTestCard).glowIntensity);
    // By day the glow weakens to a fifth but does not vanish.
    EXPECT_NEAR(*gardenLayout(noon, gardenTestCard).glowIntensity, 0.2, 1e-12);

    // Same hour, other species: the glow goes and the night's dimming of −0.04 returns, so both
    // depend on the species and not on the hour alone.
    midnight.glowSpecies = TreeSpecies::oak;
    EXPECT_FALSE(gardenLayout(midnight, gardenTestCard).glowIntensity);
    EXPECT_NEAR(gardenLayout(midnight, gardenTestCard).contentAdjust.brightness, -0.04, 1e-12);
}

TEST(GardenLayoutTest, TheContentScalesWithTheCardHeight)
{
    const struct
    {
        double height, scale, pad;
    } cases[] = {{170, 0.5, 13.6}, {320, 320.0 / 340, 25.6}, {400, 1, 32}};
    // The scale is the height over 340, capped at 1: 170 gives 0.5, while 400 would give about
    // 1.18 and stays at 1. The pad is 0.08 of the height and has no cap: 400 gives 32.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const GardenLayout layout = gardenLayout(gardenAt(12), QSizeF(600, c.height));
        EXPECT_NEAR(layout.contentScale, c.scale, 1e-12);
        EXPECT_NEAR(layout.contentPad, c.pad, 1e-12);
        EXPECT_NEAR(layout.contentBox.bottom(), c.height - c.pad, 1e-9);
        EXPECT_NEAR(layout.contentBox.center().x(), 300, 1e-9);
        // The box keeps its 200 × 200 size whatever the card's height; the scale is reported apart
        // from it.
        EXPECT_EQ(layout.contentBox.size(), QSizeF(200, 200));
    }
    GardenParams focus = gardenAt(12);
    // At a height of 400 the card alone would give a scale of 1, so the 0.5 expected below comes
    // from the params.
    focus.contentScale = 0.5;
    EXPECT_NEAR(gardenLayout(focus, QSizeF(600, 400)).contentScale, 0.5, 1e-12);
}

TEST(GardenLayoutTest, UsableSunTimesReadTheHourFromTheirOffset)
{
    GardenParams params;
    params.date = Instant::fromUnixSeconds(0);
    params.calendar = test::calendar("Asia/Tokyo");
    // The third value is an offset from UTC in seconds. At instant 0 it is midnight UTC, so 3600
    // gives hour 1, although the Tokyo calendar would say 9.
    params.sunTimes = SunTimes{6, 18, 3600};
    EXPECT_NEAR(gardenLayout(params, gardenTestCard).realHour, 1.0, 1e-12);
    // A negative offset must wrap into the day before: 0 − 5 hours reads as 19, not −5.
    params.sunTimes = SunTimes{6, 18, -18000};
    EXPECT_NEAR(gardenLayout(params, gardenTestCard).realHour, 19.0, 1e-12);
    // Sunset 18 maps 19 h real to 19 + 5·1/6 on the schedule day.
    EXPECT_NEAR(gardenLayout(params, gardenTestCard).scheduleHour, 19 + 5.0 / 6, 1e-12);

    // Unusable sun times: the calendar's hour (09:00 in Tokyo), unmapped.
    params.sunTimes = SunTimes{0.3, 18, -18000};
    const GardenLayout layout = gardenLayout(params, gardenTestCard);
    EXPECT_NEAR(layout.realHour, 9.0, 1e-12);
    EXPECT_EQ(layout.scheduleHour, layout.realHour);
}

TEST(GardenLayoutTest, CloudTintsAndTheThresholdsOfFadeAndDim)
{
    // The first argument is the daylight: 1 leaves clear-weather clouds pure white, 0 gives the
    // bluish night tint.
    EXPECT_EQ(GardenArt::cloudTint(1, WeatherState{}), (Rgb{1, 1, 1}));
    const Rgb night = GardenArt::cloudTint(0, WeatherState{});
    EXPECT_NEAR(night.r, 0.30, 1e-12);
    EXPECT_NEAR(night.g, 0.33, 1e-12);
    EXPECT_NEAR(night.b, 0.46, 1e-12);
    WeatherState storm;
    storm.kind = WeatherKind::thunderstorm;
    // At full intensity the storm darkens the three channels alike, so a white day cloud turns to
    // a neutral grey.
    storm.intensity = 1;
    const Rgb stormTint = GardenArt::cloudTint(1, storm);
    EXPECT_NEAR(stormTint.r, 0.56, 1e-12);
    EXPECT_NEAR(stormTint.g, 0.56, 1e-12);
    EXPECT_NEAR(stormTint.b, 0.56, 1e-12);

    GardenParams params = gardenAt(12);
    // Half cover lowers the body's opacity by 0.425 and dims the hills by 0.06.
    params.weather.cloudCover = 0.5;
    GardenLayout layout = gardenLayout(params, gardenTestCard);
    EXPECT_NEAR(layout.bodyOpacity, 0.575, 1e-12);
    EXPECT_NEAR(layout.hillDim, 0.06, 1e-12);
    EXPECT_TRUE(layout.cloudsDraw);
    // Cover this thin must count as none. Exact equality is used on purpose: even a tiny fade,
    // such as 0.9996 for the opacity, would fail.
    params.weather.cloudCover = 0.0005;
    layout = gardenLayout(params, gardenTestCard);
    EXPECT_EQ(layout.bodyOpacity, 1);
    EXPECT_EQ(layout.hillDim, 0);
}

TEST(GardenLayoutTest, DarkAppearanceVeilsDesaturatesAndDeepensTheShadow)
{
    // The veil depends on the time of day: 0.12 over the night garden against 0.28 over the noon
    // one. The shadow is 0.4 here against 0.12 in the light appearance.
    const GardenLayout night = gardenLayout(gardenAt(0, true), gardenTestCard);
    const GardenLayout day = gardenLayout(gardenAt(12, true), gardenTestCard);
    EXPECT_EQ(night.veilOpacity, 0.12);
    EXPECT_EQ(day.veilOpacity, 0.28);
    EXPECT_EQ(day.saturation, 0.85);
    EXPECT_EQ(day.shadowOpacity, 0.4);
}

TEST(GardenRenderTest, AtTwoInTheMorningStarsAndTheMoonAndNoSun)
{
    const GardenParams params = gardenAt(2);
    const GardenLayout layout = gardenLayout(params, gardenTestCard);
    const QImage image = gardenRender(params);

    // A dark sky along the top row (inside the rounded corners).
    for (int x = 30; x < 570; x += 10)
        EXPECT_LT(gardenLuma(image.pixel(x, 0)), 0.15) << x;

    // Each star's centre outside the moon's glow is brighter than the sky around it.
    const QPointF moon = layout.bodyCentre;
    // Counted because the loop skips stars; without a minimum, a loop that skipped them all would
    // pass.
    int starsSeen = 0;
    for (const StarField::Star& star : StarField::stars()) {
        // A star's stored position is the corner of its box as a fraction of the card, so the
        // radius is added to reach its centre.
        const QPointF centre(star.x * 600 + star.r, star.y * 320 + star.r);
        // Leaves out stars within 70.4 pixels of the moon's centre, where the glow lifts the sky,
        // and those within 24 pixels of the left, right or top edge.
        if (std::hypot(centre.x() - moon.x(), centre.y() - moon.y()) < 2 * layout.bodyDiameter ||
            centre.x() < 24 || centre.x() > 576 || centre.y() < 24)
            continue;
        const QPoint pixel = centre.toPoint();
        // The sky is sampled 8 pixels below the star, held to the last row so the read stays
        // inside the image.
        const double sky = gardenLuma(image.pixel(pixel.x(), std::min(pixel.y() + 8, 319)));
        EXPECT_GT(gardenLuma(image.pixel(pixel)), sky + 0.05) << centre.x() << "," << centre.y();
        ++starsSeen;
    }
    EXPECT_GT(starsSeen, 25);

    // Without its stars the garden is the same from just below 0.55 H (a star's largest reach) down.
    GardenLayout starless = layout;
    starless.sky.stars = 0;
    const QImage withoutStars = gardenRenderLayout(params, starless, {});
    EXPECT_NE(withoutStars, image);
    // 0.55·320 + 3.2 = 179.2, rounded up to row 180. Rows 180 to 319 must match exactly, while the
    // whole images must differ, so the stars really were drawn above.
    const int firstStarlessRow = static_cast<int>(std::ceil(0.55 * 320 + 3.2));
    EXPECT_EQ(withoutStars.copy(0, firstStarlessRow, 600, 320 - firstStarlessRow),
              image.copy(0, firstStarlessRow, 600, 320 - firstStarlessRow));

    const QRect moonPixels = gardenColorBox(image, Rgb{0.96, 0.95, 0.86}, 6);
    ASSERT_FALSE(moonPixels.isEmpty());
    EXPECT_NEAR(QRectF(moonPixels).center().x() / 600, 0.583, 0.01);
    // The sun's colour is searched with a tolerance of 12, wider than the 4 that finds it at noon,
    // which makes its absence the stricter claim.
    EXPECT_TRUE(gardenColorBox(image, Rgb{1.0, 0.93, 0.62}, 12).isEmpty());
}

TEST(GardenRenderTest, AtNoonTheSunStandsHighAndNoStarShows)
{
    const GardenParams params = gardenAt(12.75);
    const QImage image = gardenRender(params);
    const QRect sun = gardenColorBox(image, Rgb{1.0, 0.93, 0.62}, 4);
    ASSERT_FALSE(sun.isEmpty());
    // The disc is 35.2 pixels wide, and its antialiased rim may fall outside the colour tolerance,
    // so two pixels either way are allowed.
    EXPECT_NEAR(sun.width(), 35, 2);
    EXPECT_NEAR(QRectF(sun).center().x(), 300, 1.5);
    EXPECT_NEAR(QRectF(sun).center().y(), 0.152 * 320, 1.5);

    GardenLayout withStars = gardenLayout(params, gardenTestCard);
    EXPECT_EQ(withStars.sky.stars, 0);
    // Painting piece by piece must give exactly what paintGarden gives; the other tests that use
    // gardenRenderLayout lean on this.
    EXPECT_EQ(gardenRenderLayout(params, withStars, {}), image);
    EXPECT_EQ(gardenRender(params), image);
}

TEST(GardenRenderTest, FoldedDarkAppearanceMatchesAWholeCardSaturationPass)
{
    struct Case
    {
        const char* name;
        double hour;
        WeatherState weather;
    };
    WeatherState rain;
    rain.kind = WeatherKind::rain;
    rain.intensity = 0.6;
    rain.cloudCover = 0.7;
    // The cases cover night, plain day and a dusk with clouds and rain, so that the weather layers
    // are folded as well.
    for (const Case& c : {Case{"night", 0, {}}, Case{"day", 12.75, {}}, Case{"rainy dusk", 19.2, rain}}) {
        SCOPED_TRACE(c.name);
        GardenParams params = gardenAt(c.hour, true);
        params.weather = c.weather;
        // Both renders need the same cloud and rain times, otherwise moving weather would show up
        // as a colour difference.
        params.cloudTime = 789'000'000;
        params.precipitationTime = 789'000'000;
        params.glowSpecies = TreeSpecies::elder;
        const GardenLayout folded = gardenLayout(params, gardenTestCard);
        GardenLayout plain = folded;
        // Only the saturation is reset. The params stay dark, so the veil and the deeper shadow
        // are in both images and the one difference left is where the desaturation happens: in
        // each layer's colours, or over the finished card.
        plain.saturation = 1;
        const QImage foldedImage = gardenRenderLayout(params, folded, gardenTestSprout);
        QImage reference = gardenRenderLayout(params, plain, gardenTestSprout);
        ColorAdjust{0.85, 0, 1}.apply(reference);

        // Keeps the largest difference of any channel, alpha included, and where it occurs, so
        // that a failure points at the layer concerned.
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                const QRgb a = foldedImage.pixel(x, y);
                const QRgb b = reference.pixel(x, y);
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y);
                }
            }
        }
        // Each layer alone stays within 2/255 of the filtered card; the 8-bit roundings of the layers stacked on
        // one pixel (a shape's edge, the stars, the veil, the inner edge) add up to one more. A layer left
        // unfolded is off by more over its whole area (the day sky's blue by 13).
        EXPECT_LE(worst, 3) << "at " << worstAt.x() << "," << worstAt.y() << std::hex << " folded "
                            << foldedImage.pixel(worstAt) << " reference " << reference.pixel(worstAt);
    }
}

TEST(GardenRenderTest, TheContentIsTonedAndPlacedOnTheBottomCentre)
{
    const GardenParams night = gardenAt(0);
    const GardenParams elder = [] {
        GardenParams params = gardenAt(0);
        params.glowSpecies = TreeSpecies::elder;
        return params;
    }();
    // A white square as content shows the tone: dimmed at night, brightened for the glowing elder.
    const GardenContentPainter square = [](QPainter& p, const QRectF& box) {
        p.fillRect(QRectF(box.center().x() - 10, box.bottom() - 20, 20, 20), QColor(128, 128, 128));
    };
    const QImage dimmed = gardenRender(night, square);
    const QImage bright = gardenRender(elder, square);
    // The content stands 0.08·320 = 25.6 pixels above the card's bottom. Five pixels further up,
    // row 289 lies well inside the square, which is about 19 pixels high after scaling.
    const QPoint inside(300, static_cast<int>(320 - 0.08 * 320 - 5));
    // Grey has no saturation to lose, so only the brightness shows: 128 − 10.2 = 117.8. The
    // elder's square is held only from below, at 128 + 5.1 less the tolerance.
    EXPECT_NEAR(qRed(dimmed.pixel(inside)), 128 - 0.04 * 255, 1.5);
    EXPECT_GT(qRed(bright.pixel(inside)), 128 + 0.02 * 255 - 1.5);

    GardenParams faded = night;
    faded.contentOpacity = 0;
    // At opacity 0 the result must equal a garden given no content painter at all, which is also a
    // valid argument.
    EXPECT_EQ(gardenRender(faded, square), gardenRender(night));
}

// The card's inner edge and the dark veil are copied from pieces that meet on whole device pixels (the rounded
// ends' rows, the sides' columns; the veil's middle is filled in bands of rows). Down a side the edge must lift the
// sky beside it by the same white at 0.08 on every row, across the seams between the pieces, at whole and
// fractional pixel scales, light and dark: a row drawn twice or missed by either would stand out.
TEST(GardenArtTest, TheCardsInnerEdgeAndVeilAreEvenDownItsSides)
{
    // The offset leaves room for the shadow and keeps the card's sides on whole device pixels at
    // each scale tested: at 1.5 the corner is at (27, 18) and the right side at 927.
    const QRectF card(QPointF(18, 12), gardenTestCard);
    for (const auto& [dpr, dark] : {std::pair(1.0, false), std::pair(1.5, false), std::pair(2.0, false),
                                    std::pair(1.0, true), std::pair(1.5, true), std::pair(2.0, true)}) {
        SCOPED_TRACE(testing::Message() << "scale " << dpr << (dark ? ", dark" : ", light"));
        const QImage image = renderArt(card.marginsAdded(GardenArt::shadowMargins).size(), dpr,
                                       [&](QPainter& p) { paintGarden(p, card, gardenAt(12.75, dark), {}); });
        // The right side is an exclusive bound, so the last column inside the card is one less:
        // 617 at scale 1.
        const int right = int(std::lround(card.right() * dpr)) - 1;
        // The sky is read three logical pixels further in, clear of the edge line; at 1.5 that is
        // 4.5, rounded up to 5.
        const int inset = int(std::ceil(3 * dpr));
        // The straight part of the sides, down to the sky's lower part (no sun, no hills, no stars at noon).
        const int firstRow = int(std::ceil((card.top() + GardenArt::cardRadius + 0.5) * dpr));
        const int lastRow = int((card.top() + 0.4 * card.height()) * dpr);
        for (const auto& [edge, inside] :
             {std::pair(int(card.left() * dpr), int(card.left() * dpr) + inset), std::pair(right, right - inset)}) {
            for (int y = firstRow; y <= lastRow; ++y) {
                const QRgb sky = image.pixel(inside, y);
                const QRgb lifted = image.pixel(edge, y);
                SCOPED_TRACE(testing::Message() << "column " << edge << " row " << y);
                // White at 0.08 over the sky: a channel of 100 should become 20.4 + 92 = 112.4. A
                // row covered twice would come out near 124, far beyond the tolerance.
                EXPECT_NEAR(qRed(lifted), 0.08 * 255 + 0.92 * qRed(sky), 2);
                EXPECT_NEAR(qBlue(lifted), 0.08 * 255 + 0.92 * qBlue(sky), 2);
            }
        }
    }
}
