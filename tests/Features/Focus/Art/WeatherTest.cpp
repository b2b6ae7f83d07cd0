/*
 * Covers the weather of the sky: stored sun times, the arithmetic of clouds, rain and snow, and
 * the painting built on it. The motion functions compute counts and places from the weather and a
 * time alone, so one time gives one frame. The painting tests rely on this: they draw the same
 * frame by a fast and a plain route and compare the images. Streaks and flakes are kept per
 * thread, so a new thread serves as the cold cache.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SunTimes.h"
#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Art/WeatherMotion.h"
#include "WrenCore/RecordFormError.h"

#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <thread>

using namespace wren;

namespace {

// With the defaults there is neither cloud nor rain, so a test names only what it needs.
WeatherState weatherOf(WeatherKind kind, double intensity = 0, double cover = 0, double windScale = 1)
{
    WeatherState weather;
    weather.kind = kind;
    weather.intensity = intensity;
    weather.cloudCover = cover;
    weather.windScale = windScale;
    return weather;
}

// Clouds go first, so that rain and snow fall in front of them. Nothing else is painted, which
// leaves untouched pixels transparent for weatherImageIsClear.
QImage weatherRender(const WeatherState& weather, double t)
{
    return renderArt(QSizeF(300, 200), 1, [&](QPainter& p) {
        const QRectF rect(0, 0, 300, 200);
        WeatherLayers::paintClouds(p, rect, weather, Rgb{1, 1, 1}, t);
        WeatherLayers::paintPrecipitation(p, rect, weather, 1, t);
    });
}

bool weatherImageIsClear(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha decides, not colour: even a faint white streak on the transparent picture
            // counts as drawn.
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(SunTimesTest, JsonRoundTripAndEveryKeyRequired)
{
    const SunTimes times{6.75, 20.5, -18000};
    const QJsonObject json = times.toJson();
    // QJsonObject keeps its keys sorted, so this list must stay alphabetical whatever order toJson
    // inserts them in.
    EXPECT_EQ(json.keys(), (QStringList{"sunrise", "sunset", "utcOffsetSeconds"}));
    // The detour through JSON text shows that the values survive being written out and parsed, not
    // just being held in memory.
    EXPECT_EQ(SunTimes::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), times);

    for (const char* key : {"sunrise", "sunset", "utcOffsetSeconds"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = json;
        missing.remove(QLatin1String(key));
        EXPECT_THROW(SunTimes::fromJson(missing), RecordFormError);
        QJsonObject mistyped = json;
        mistyped.insert(QLatin1String(key), QStringLiteral("six"));
        EXPECT_THROW(SunTimes::fromJson(mistyped), RecordFormError);
    }
    // The offset is a whole number of seconds. 3600.5 is a valid JSON number, yet must be refused
    // rather than cut to 3600.
    QJsonObject fractionalOffset = json;
    fractionalOffset.insert(QStringLiteral("utcOffsetSeconds"), 3600.5);
    EXPECT_THROW(SunTimes::fromJson(fractionalOffset), RecordFormError);
}

TEST(WeatherMotionTest, OnlyTheFourRainKindsAreRain)
{
    // Runs over the full list of kinds, so a kind added there is expected to be dry until it is
    // named here.
    for (WeatherKind kind : allWeatherKinds) {
        const bool rain = kind == WeatherKind::drizzle || kind == WeatherKind::rain || kind == WeatherKind::heavyRain ||
                          kind == WeatherKind::thunderstorm;
        EXPECT_EQ(isRain(kind), rain) << toString(kind).toStdString();
    }
}

TEST(WeatherMotionTest, CountsOfCloudsStreaksAndFlakes)
{
    // Below a cover of 0.2 there are no clouds at all; at 0.2 three appear at once.
    const std::pair<double, int> clouds[] = {{0, 0}, {0.19, 0}, {0.2, 3}, {0.5, 5}, {1, 9}};
    for (const auto& [cover, count] : clouds)
        EXPECT_EQ(WeatherMotion::cloudCount(weatherOf(WeatherKind::cloudy, 0, cover)), count) << cover;

    // The streaks are shared among three depths, and the remainder goes to the first ones: 110 = 3
    // * 36 + 2 gives 37, 37 and 36, with none lost.
    const WeatherLayers::RainDepths heavy = WeatherLayers::rainDepths(weatherOf(WeatherKind::heavyRain, 1));
    EXPECT_EQ(WeatherMotion::rainCount(weatherOf(WeatherKind::heavyRain, 1)), 110);
    EXPECT_EQ(heavy.counts[0], 37);
    EXPECT_EQ(heavy.counts[1], 37);
    EXPECT_EQ(heavy.counts[2], 36);
    EXPECT_EQ(WeatherMotion::rainCount(weatherOf(WeatherKind::rain, 0)), 0);
    EXPECT_EQ(WeatherMotion::rainCount(weatherOf(WeatherKind::snow, 1)), 0);
    EXPECT_FALSE(WeatherMotion::precipitates(weatherOf(WeatherKind::fog, 1)));

    EXPECT_EQ(WeatherMotion::snowCount(weatherOf(WeatherKind::snow, 1)), 70);
    // Snow does not shrink in proportion: a tenth of the intensity still keeps 29 of the 70
    // flakes, not 7.
    EXPECT_EQ(WeatherMotion::snowCount(weatherOf(WeatherKind::snow, 0.1)), 29);
    EXPECT_EQ(WeatherMotion::snowCount(weatherOf(WeatherKind::rain, 1)), 0);
}

TEST(WeatherMotionTest, RainSlantFollowsTheWindBetweenItsLimits)
{
    // Between the limits the slant grows by 0.16 per unit of wind, from 0.216 at 1 to 0.28 at 1.4.
    // That line meets 0.12 at 0.4, so 0.39 lies just under the lower limit and is held there.
    const std::pair<double, double> cases[] = {{0, 0.12}, {0.39, 0.12}, {1, 0.216}, {1.4, 0.28}, {3, 0.28}};
    for (const auto& [windScale, slant] : cases)
        EXPECT_NEAR(WeatherMotion::rainSlant(weatherOf(WeatherKind::rain, 1, 0, windScale)), slant, 1e-12) << windScale;
}

TEST(WeatherMotionTest, SnowflakesFallWithinTheLayerAndSway)
{
    // 70 is the flake count at full intensity. Each flake gets its own time, so the checks meet
    // them at different points of their fall.
    for (int i = 0; i < 70; ++i) {
        const WeatherMotion::Flake flake = WeatherMotion::snowflake(i, 789'000'000 + i * 0.37, 300, 200);
        // With a radius of at most 3, a flake at -5 or 205 is wholly outside the layer of height
        // 200, so its return to the top is not seen.
        EXPECT_GE(flake.y, -5);
        EXPECT_LE(flake.y, 205);
        EXPECT_GE(flake.x, -14);
        EXPECT_LE(flake.x, 314);
        EXPECT_GE(flake.radius, 1.2);
        EXPECT_LE(flake.radius, 3.0);
    }
}

TEST(WeatherMotionTest, TheTimeChoiceTable)
{
    using WeatherMotion::LayerTime;
    const double now = 789'000'000;
    // The rows go from the strongest rule to the weakest. The first two also set reduced motion
    // and a hidden window, to show that a fixed time overrides both. Without one, stopped clouds
    // hold the frame of time 0, while precipitation gets no time at all. Only the last row
    // animates.
    const struct
    {
        const char* row;
        std::optional<double> fixed;
        std::optional<double> environmentFixed;
        bool reduceMotion;
        bool visible;
        LayerTime clouds;
        LayerTime precipitation;
    } rows[] = {
        {"fixed time wins", 5.0, 7.0, true, false, {5.0, false}, {5.0, false}},
        {"environment's fixed time", std::nullopt, 7.0, true, false, {7.0, false}, {7.0, false}},
        {"reduce motion", std::nullopt, std::nullopt, true, true, {0.0, false}, {std::nullopt, false}},
        {"hidden window", std::nullopt, std::nullopt, false, false, {0.0, false}, {std::nullopt, false}},
        {"animating", std::nullopt, std::nullopt, false, true, {now, true}, {now, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(WeatherMotion::cloudTime(row.fixed, row.environmentFixed, row.reduceMotion, row.visible, now),
                  row.clouds);
        EXPECT_EQ(
            WeatherMotion::precipitationTime(row.fixed, row.environmentFixed, row.reduceMotion, row.visible, now),
            row.precipitation);
    }
}

TEST(WeatherLayersTest, DryWeatherDrawsNothingAndAFixedTimeDrawsOneFrame)
{
    EXPECT_TRUE(weatherImageIsClear(weatherRender(WeatherState{}, 789'000'000)));
    // A cover of 0.19 is just short of the first cloud, and rain of intensity 0 has no streaks.
    EXPECT_TRUE(weatherImageIsClear(weatherRender(weatherOf(WeatherKind::rain, 0, 0.19), 789'000'000)));
    // Fog has no streaks or flakes even at full intensity; here the cover is also too thin for
    // clouds.
    EXPECT_TRUE(weatherImageIsClear(weatherRender(weatherOf(WeatherKind::fog, 1, 0.1), 789'000'000)));

    const WeatherState storm = weatherOf(WeatherKind::heavyRain, 1, 1, 1.4);
    const QImage first = weatherRender(storm, 789'000'000);
    EXPECT_FALSE(weatherImageIsClear(first));
    // Drawing again at the same time must repeat the frame bit for bit, and a tenth of a second
    // later must not, or the rain would stand still.
    EXPECT_EQ(weatherRender(storm, 789'000'000), first);
    EXPECT_NE(weatherRender(storm, 789'000'000.1), first);
}

// Rain streaks are kept as sprites per thread: a rain of another strength, light, wind or pixel scale must draw
// its own streaks, not the ones kept for the rain before it. Each frame is checked against the same frame drawn
// on a thread of its own, whose cache starts empty.
TEST(WeatherLayersTest, KeptStreaksDrawWhatFreshOnesDo)
{
    struct RainFrame
    {
        WeatherState weather;
        double daylight;
        double devicePixelRatio;
    };
    // The order matters, since each frame meets the streaks kept for the one before. Going down
    // the list, the light, the strength, the wind and the pixel ratio change; the last frame
    // repeats the first, so sprites left by the others must not be taken for its own.
    const RainFrame frames[] = {
        {weatherOf(WeatherKind::heavyRain, 1, 1, 1.4), 1, 2}, {weatherOf(WeatherKind::heavyRain, 1, 1, 1.4), 0, 2},
        {weatherOf(WeatherKind::drizzle, 0.3, 1, 1.4), 0, 2}, {weatherOf(WeatherKind::heavyRain, 1, 1, 0.2), 0, 2},
        {weatherOf(WeatherKind::heavyRain, 1, 1, 0.2), 0, 1}, {weatherOf(WeatherKind::heavyRain, 1, 1, 1.4), 1, 2},
    };
    const auto render = [](const RainFrame& frame) {
        return renderArt(QSizeF(300, 200), frame.devicePixelRatio, [&](QPainter& p) {
            WeatherLayers::paintPrecipitation(p, QRectF(0, 0, 300, 200), frame.weather, frame.daylight, 789'000'000);
        });
    };
    for (const RainFrame& frame : frames) {
        const QImage kept = render(frame);
        QImage fresh;
        // Joined at once, so the captured references stay valid and fresh is complete before it is
        // compared.
        std::thread([&] { fresh = render(frame); }).join();
        EXPECT_FALSE(weatherImageIsClear(kept));
        EXPECT_EQ(kept, fresh) << "intensity " << frame.weather.intensity << ", daylight " << frame.daylight;
    }
}

// Flakes are copied from kept sprites placed in quarter pixels: a frame drawn with a warm cache matches one drawn
// with a cold one, and the flakes cover what filling them as one path does (a painter that scales unevenly fills).
TEST(WeatherLayersTest, KeptFlakesDrawWhatFilledOnesDo)
{
    const WeatherState snow = weatherOf(WeatherKind::snow, 1, 0.8);
    // 1.25 puts flakes at fractions of a device pixel that whole ratios do not reach.
    for (const double ratio : {1.0, 2.0, 1.25}) {
        SCOPED_TRACE(ratio);
        const auto render = [&](double stretch) {
            return renderArt(QSizeF(300, 200), ratio, [&](QPainter& p) {
                // Any stretch other than 1 makes the scale uneven, which selects the filled path.
                // At 1 + 1e-9 a point 200 down moves by only 2e-7, so the picture is otherwise the
                // same.
                p.scale(1, stretch);
                WeatherLayers::paintPrecipitation(p, QRectF(0, 0, 300, 200), snow, 1, 789'000'000);
            });
        };
        const QImage kept = render(1);
        QImage fresh;
        std::thread([&] { fresh = render(1); }).join();
        EXPECT_EQ(kept, fresh);
        const QImage filled = render(1 + 1e-9);
        // Sums the alpha of all pixels. Sprites snap to quarter pixels and filled flakes do not,
        // so single pixels may differ; only the total painted is compared, within 3 percent.
        const auto coverage = [](const QImage& image) {
            double sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    sum += qAlpha(image.pixel(x, y));
            return sum;
        };
        EXPECT_GT(coverage(kept), 0);
        EXPECT_NEAR(coverage(kept) / coverage(filled), 1, 0.03);
    }
}

// Drops inside the clip's whole pixels are copied unclipped, the rest through the outline: the picture must be
// the one clipping every drop to the outline gives, for rain and snow, at whole and fractional scales and places.
TEST(WeatherLayersTest, DropsClippedOnlyAtTheOutlineDrawWhatAllClippedOnesDo)
{
    const WeatherState skies[] = {weatherOf(WeatherKind::heavyRain, 1, 1, 1.4), weatherOf(WeatherKind::snow, 1, 0.8)};
    for (const WeatherState& weather : skies) {
        for (const double ratio : {1.0, 2.0, 1.25}) {
            // On whole device pixels or not: the straight sides are clipped by the card's rectangle on whole ones.
            for (const QRectF& card : {QRectF(3.5, 2, 290, 194), QRectF(4, 2, 290, 194)}) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", left " << card.left());
                QPainterPath outline;
                outline.addRoundedRect(card, 22, 22);
                // The device pixels well inside the straight part of the outline.
                const QRect whole = QTransform::fromScale(ratio, ratio)
                                        .mapRect(card.adjusted(3, 24, -3, -24))
                                        .toRect()
                                        .adjusted(1, 1, -1, -1);
                const QRectF pixels = QTransform::fromScale(ratio, ratio).mapRect(card);
                // True only if all four sides land on whole pixels. The card at 3.5 does so at
                // ratio 2, where its left side is 7, but not at ratio 1; at 1.25 neither card
                // does, as the width becomes 362.5.
                const bool onPixels = pixels == QRectF(pixels.toRect());
                const auto render = [&](bool split) {
                    return renderArt(QSizeF(300, 200), ratio, [&](QPainter& p) {
                        if (split) {
                            // An empty rectangle says that the straight sides are not on whole
                            // pixels. The corner size is rounded up with a pixel to spare: at
                            // ratio 1.25, 27.5 becomes 28 + 1 = 29.
                            const EdgeClip clip{outline, whole, onPixels ? pixels.toRect() : QRect(),
                                                int(std::ceil(22 * ratio)) + 1};
                            WeatherLayers::paintPrecipitation(p, card, weather, 1, 789'000'000, 1, &clip);
                            return;
                        }
                        // The reference picture: the painter itself clips every drop to the
                        // outline, and no EdgeClip is passed.
                        p.setClipPath(outline);
                        WeatherLayers::paintPrecipitation(p, card, weather, 1, 789'000'000);
                    });
                };
                const QImage split = render(true);
                // Two empty pictures would also be equal, so this comes before the comparison.
                EXPECT_FALSE(weatherImageIsClear(split));
                EXPECT_EQ(split, render(false));
            }
        }
    }
}

// A host repaints only the clouds' change region: every pixel that differs between two frames must lie in it,
// and a step that moves no cloud by a pixel must change no pixel.
TEST(WeatherLayersTest, TheCloudChangeRegionHoldsEveryChangedPixel)
{
    struct CloudStep
    {
        double devicePixelRatio;
        QRectF rect;
        double seconds;
    };
    // Full cover gives the most clouds, nine, and a wind of 0.2 makes them slow.
    const WeatherState overcast = weatherOf(WeatherKind::cloudy, 0, 1, 0.2);
    const CloudStep steps[] = {
        {1, QRectF(0, 0, 300, 200), 0.333}, {2, QRectF(0, 0, 300, 200), 0.333},
        {1.25, QRectF(3.5, 7, 290, 180), 0.333}, {1, QRectF(0, 0, 300, 200), 40},
        {1, QRectF(0, 0, 300, 200), 0.001},
    };
    const double start = 789'000'000;
    for (const CloudStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "ratio " << step.devicePixelRatio << ", " << step.seconds << " s");
        const auto render = [&](double t) {
            return renderArt(QSizeF(300, 200), step.devicePixelRatio, [&](QPainter& p) {
                WeatherLayers::paintClouds(p, step.rect, overcast, Rgb{1, 1, 1}, t);
            });
        };
        const QImage before = render(start);
        const QImage after = render(start + step.seconds);
        // The transform puts the region into device pixels, the coordinates of the rendered
        // images, so it must match the ratio they were drawn with.
        const QRegion region = WeatherLayers::cloudChangeRegion(
            step.rect, overcast, start, start + step.seconds,
            QTransform::fromScale(step.devicePixelRatio, step.devicePixelRatio));
        int changed = 0;
        int outside = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                ++changed;
                // A changed pixel outside the region would be left stale on screen by a host that
                // repaints only the region.
                outside += region.contains(QPoint(x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(outside, 0);
        if (step.seconds < 0.01) {
            EXPECT_TRUE(region.isEmpty()) << "no cloud moves a pixel in a millisecond";
            EXPECT_EQ(changed, 0);
        } else {
            // Without a real change the check for pixels outside the region would pass without
            // testing anything.
            EXPECT_GT(changed, 0);
            // The band of the clouds, not the whole layer.
            EXPECT_LT(region.boundingRect().bottom(), 0.8 * before.height());
        }
    }
}
