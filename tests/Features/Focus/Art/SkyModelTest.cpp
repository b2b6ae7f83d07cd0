/*
 * Checks the sky's colours, clock arithmetic and stars against worked values. An hour turns into a
 * sky by easing between keyframes, sun times stretch a real hour onto a schedule whose day runs
 * from 6.5 to 19, and weather then alters a finished sky. Each step is tested through its own
 * static function, so a failure points at one of them. Results read straight from a table are
 * compared exactly, computed ones within a tolerance.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/Art/StarField.h"

#include <cmath>
#include <limits>

using namespace wren;

namespace {

// Compares field by field with non-fatal checks, so one failing case reports every channel that is
// off.
void expectSkyNear(const SkyModel::Sky& actual, const SkyModel::Sky& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.top.r, expected.top.r, tolerance);
    EXPECT_NEAR(actual.top.g, expected.top.g, tolerance);
    EXPECT_NEAR(actual.top.b, expected.top.b, tolerance);
    EXPECT_NEAR(actual.bottom.r, expected.bottom.r, tolerance);
    EXPECT_NEAR(actual.bottom.g, expected.bottom.g, tolerance);
    EXPECT_NEAR(actual.bottom.b, expected.bottom.b, tolerance);
    EXPECT_NEAR(actual.stars, expected.stars, tolerance);
    EXPECT_NEAR(actual.sunAltitude, expected.sunAltitude, tolerance);
}

SunTimes skyTestSun(double sunrise, double sunset)
{
    return SunTimes{sunrise, sunset, 0};
}

} // namespace

TEST(SkyModelTest, SkyAtHourHitsKeyframesClampsAndEasesBetweenThem)
{
    const SkyModel::Sky midnight = SkyModel::keyframes[0].sky;
    // Hours outside 0 to 24 are clamped: -3 reads as 0 and 30 as 24, which share the midnight sky.
    // NaN, which no comparison can place between two keyframes, must also give midnight. 7.75 lies
    // halfway between 6.5 and 9.
    const struct
    {
        double hour;
        SkyModel::Sky expected;
    } cases[] = {
        {0, midnight},
        {9, SkyModel::keyframes[3].sky},
        {24, midnight},
        {-3, midnight},
        {30, midnight},
        {std::numeric_limits<double>::quiet_NaN(), midnight},
        // Halfway between keyframes the smoothstep is 0.5.
        {7.75, {{0.38, 0.555, 0.815}, {0.885, 0.81, 0.77}, 0.05, 0.3}},
        {19.75, {{0.24, 0.24, 0.46}, {0.675, 0.44, 0.435}, 0.4, -0.15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        expectSkyNear(SkyModel::skyAtHour(c.hour), c.expected);
    }
    // A keyframe's own hour gives its row exactly, not an eased neighbour.
    EXPECT_EQ(SkyModel::skyAtHour(9), SkyModel::keyframes[3].sky);
    EXPECT_EQ(SkyModel::skyAtHour(0), midnight);
}

TEST(SkyModelTest, SkyAtReadsTheHourAndMinuteInTheGivenCalendar)
{
    const Calendar berlin = test::berlin();
    // Minutes count as a fraction of the hour: 45 / 60 = 0.75, which a double holds exactly, so
    // exact equality is fair.
    EXPECT_EQ(SkyModel::skyAt(test::at(QStringLiteral("2025-07-14 14:45"), berlin), berlin),
              SkyModel::skyAtHour(14.75));
    // The same instant in UTC is two hours earlier on the clock.
    EXPECT_EQ(SkyModel::skyAt(test::at(QStringLiteral("2025-07-14 14:45"), berlin), test::calendar("UTC")),
              SkyModel::skyAtHour(12.75));
}

TEST(SkyModelTest, ScheduleHourStretchesNightDayAndEveningOntoTheScheduleDay)
{
    const std::optional<SunTimes> sun = skyTestSun(5, 21);
    // Each part of the day is stretched linearly. With sunrise at 5, 2.5 is half the night before
    // it, so 0.5 * 6.5 = 3.25; 13 is half of the 16 hours of day, so 6.5 + 0.5 * 12.5 = 12.75;
    // 22.5 is half of the evening, so 19 + 0.5 * 5 = 21.5.
    const std::pair<double, double> cases[] = {{2.5, 3.25}, {5, 6.5},    {13, 12.75}, {21, 19},
                                               {22.5, 21.5}, {24, 24},   {-1, 0},     {30, 24}};
    for (const auto& [real, schedule] : cases) {
        SCOPED_TRACE(real);
        EXPECT_NEAR(SkyModel::scheduleHour(real, sun), schedule, 1e-12);
    }
}

TEST(SkyModelTest, UnbelievableSunTimesAreIgnored)
{
    // The first sunrise is before 0.5, the second sunset after 23.5, and the third day lasts 3.5
    // hours, under the minimum of 4. Such times act like none at all, though the hour is still
    // clamped, as -2 shows.
    const std::optional<SunTimes> unusable[] = {skyTestSun(0.4, 20), skyTestSun(6, 23.6), skyTestSun(8, 11.5),
                                                std::nullopt};
    for (const std::optional<SunTimes>& sun : unusable) {
        EXPECT_EQ(SkyModel::scheduleHour(13, sun), 13);
        EXPECT_EQ(SkyModel::scheduleHour(-2, sun), 0);
        EXPECT_EQ(SkyModel::bodyPosition(13, sun), SkyModel::bodyPosition(13, std::nullopt));
    }
    // The limits themselves still count as usable.
    EXPECT_TRUE(skyTestSun(0.5, 23.5).isUsable());
    EXPECT_TRUE(skyTestSun(8, 12).isUsable());
}

TEST(SkyModelTest, BodyPositionRunsTheSunByDayAndTheMoonByNight)
{
    // The position runs from 0 to 1 over each body's own span. The night lasts 11.5 hours from 19
    // to 6.5 across midnight, so hour 0 is 5 hours in. At 19 and 6.5 the next body takes over and
    // the position starts again at 0.
    const std::pair<double, double> cases[] = {{6.5, 0}, {12.75, 0.5}, {19, 0}, {0, 5 / 11.5}, {6.4, 11.4 / 11.5}};
    for (const auto& [hour, position] : cases) {
        SCOPED_TRACE(hour);
        EXPECT_NEAR(SkyModel::bodyPosition(hour, std::nullopt), position, 1e-12);
    }
    const double beforeSunset = SkyModel::bodyPosition(18.99, std::nullopt);
    EXPECT_GT(beforeSunset, 0.999);
    EXPECT_LT(beforeSunset, 1);
    // With sun times the sun rises at the real sunrise.
    EXPECT_NEAR(SkyModel::bodyPosition(5, skyTestSun(5, 21)), 0, 1e-12);
}

TEST(SkyModelTest, WeatheringGreysDarkensAndHidesStarsByCloudCover)
{
    EXPECT_EQ(SkyModel::skyAtHour(13).weathered(WeatherState{}), SkyModel::skyAtHour(13));

    WeatherState storm;
    storm.intensity = 1;
    storm.cloudCover = 1;
    storm.fogDensity = 1;
    const SkyModel::Sky grey = SkyModel::skyAtHour(13).weathered(storm);
    // The expected colours are rounded to four decimals, hence the wider tolerance. The sun's
    // altitude stays 1 even under full cloud.
    expectSkyNear(grey, {{0.3132, 0.3611, 0.4242}, {0.518, 0.5394, 0.5716}, 0, 1}, 5e-4);

    WeatherState halfCover;
    halfCover.cloudCover = 0.5;
    EXPECT_NEAR(SkyModel::skyAtHour(0).weathered(halfCover).stars, 0.45, 1e-12);
}

TEST(StarFieldTest, FortyFixedStarsInTheUpperSky)
{
    const auto& stars = StarField::stars();
    // Pinned values catch a change in how the stars are generated, which the range checks below
    // would let through.
    const StarField::Star first[] = {{0.4932122668, 0.5256127461, 1.5065758220},
                                     {0.2727465114, 0.1465087058, 0.7384211796},
                                     {0.4028854260, 0.1771322779, 1.5813214369}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(stars[i].x, first[i].x, 1e-9);
        EXPECT_NEAR(stars[i].y, first[i].y, 1e-9);
        EXPECT_NEAR(stars[i].r, first[i].r, 1e-9);
    }
    for (const StarField::Star& star : stars) {
        EXPECT_GE(star.x, 0);
        EXPECT_LE(star.x, 1);
        EXPECT_GE(star.y, 0);
        EXPECT_LE(star.y, 0.55);
        EXPECT_GE(star.r, 0.6);
        EXPECT_LE(star.r, 1.6);
    }
    // Each call must hand out the same array, not a newly built one.
    EXPECT_EQ(&StarField::stars(), &stars);
}
