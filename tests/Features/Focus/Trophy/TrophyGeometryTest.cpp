/*
 * Pins the numbers behind the trophy scene: where the sun or moon stands, how clouds and ground
 * are tinted, and where plants, medals and cards are placed. It also covers how wheel and drag
 * motion becomes a scroll offset. The functions under test take plain values and return plain
 * values, so no widget or painter is needed. Heights are measured downwards from the top of a
 * scene 330 high, so a smaller y is higher up. Results that pass through fractions are compared
 * within 1e-9, while whole-number results are mostly compared exactly.
 */
#include "Features/Focus/Trophy/TrophyGeometry.h"

#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <cmath>
#include <numbers>

namespace wren::test {

namespace {

using TrophyAchievements::Achievement;
using TrophyBadges::Record;

// Sets the three fields that place a plant and leaves the others at their defaults: x is the
// foot's centre, depth lowers the foot below the ground line, and scale sizes the drawing.
TrophyForest::Plant geometryPlant(double x, double depth, double scale)
{
    TrophyForest::Plant plant;
    plant.x = x;
    plant.depth = depth;
    plant.scale = scale;
    return plant;
}

SkyModel::Sky geometrySky(double stars, double sunAltitude)
{
    SkyModel::Sky sky;
    sky.stars = stars;
    sky.sunAltitude = sunAltitude;
    return sky;
}

} // namespace

TEST(TrophyGeometryTest, TheBodyTravelsItsArcByTheClock)
{
    const QSizeF size(900, 330);
    // Day runs from 06:30 to 19:00, 12.5 hours, and night fills the other 11.5. So 12:45 is 6.25 /
    // 12.5 = 0.5, 18:59 is minute 749 of 750, and midnight is 5 hours into the night. The centre
    // is x = 60 + 780t and y = 330 × (0.36 − 0.2 sin πt): at t = 0.5 that gives 450 and 330 × 0.16
    // = 52.8.
    const struct
    {
        const char* time;
        double t;
        QPointF centre;
    } cases[] = {
        {"2025-03-12 06:30", 0, {60, 118.8}},
        {"2025-03-12 12:45", 0.5, {450, 52.8}},
        {"2025-03-12 19:00", 0, {60, 118.8}}, // the night arc starts again at the left
        {"2025-03-12 00:00", 5 / 11.5, {60 + 5 / 11.5 * 780, 330 * (0.36 - 0.2 * std::sin(std::numbers::pi * 5 / 11.5))}},
        {"2025-03-12 18:59", 749.0 / 750, {60 + 749.0 / 750 * 780, 330 * (0.36 - 0.2 * std::sin(std::numbers::pi * 749 / 750))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const double hour = TrophyGeometry::clockHour(at(QString::fromLatin1(c.time), berlin()), berlin());
        const double t = TrophyGeometry::arcPosition(hour);
        EXPECT_NEAR(t, c.t, 1e-9);
        const QPointF centre = TrophyGeometry::bodyCentre(t, size);
        EXPECT_NEAR(centre.x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(centre.y(), c.centre.y(), 1e-9);
    }
}

TEST(TrophyGeometryTest, TheSkyChoosesTheBodyTheStarsAndTheOpacity)
{
    EXPECT_FALSE(TrophyGeometry::showsMoon(geometrySky(0, 0))); // altitude 0 is still the sun
    EXPECT_TRUE(TrophyGeometry::showsMoon(geometrySky(0, -0.01)));
    // The limit itself shows no stars: 0.15 is still too little, 0.16 is enough.
    EXPECT_FALSE(TrophyGeometry::showsStars(geometrySky(0.15, -1)));
    EXPECT_TRUE(TrophyGeometry::showsStars(geometrySky(0.16, -1)));
    EXPECT_DOUBLE_EQ(TrophyGeometry::bodyOpacity(1), 0.15);
    EXPECT_DOUBLE_EQ(TrophyGeometry::bodyOpacity(0), 1);
    // An altitude of -1 gives 0.2, not a negative daylight, so rain and snow stay visible at
    // night; 0.7 comes through unchanged.
    EXPECT_DOUBLE_EQ(TrophyGeometry::precipitationDaylight(geometrySky(1, -1)), 0.2);
    EXPECT_DOUBLE_EQ(TrophyGeometry::precipitationDaylight(geometrySky(0, 0.7)), 0.7);
}

TEST(TrophyGeometryTest, CloudsAreSlateByNightWhiteByDayAndDarkerInHeavyWeather)
{
    // Altitude picks a colour between slate and white, and intensity then darkens it: at full
    // intensity white falls to 0.68 in each channel. At dusk each channel is the mean of both
    // ends, for red (0.3 + 1) / 2 = 0.65 and for blue (0.46 + 1) / 2 = 0.73. Alpha stays 1
    // throughout.
    const struct
    {
        const char* name;
        double altitude;
        double intensity;
        Rgb tint;
    } cases[] = {
        {"night", -1, 0, {0.3, 0.33, 0.46, 1}},
        {"day", 1, 0, {1, 1, 1, 1}},
        {"day in a storm", 1, 1, {0.68, 0.68, 0.68, 1}},
        // t = 0.5 at altitude 0.075: d = 0.5 halfway between slate and white.
        {"dusk", 0.075, 0, {0.65, 0.665, 0.73, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgb tint = TrophyGeometry::cloudTint(geometrySky(0, c.altitude), c.intensity);
        EXPECT_NEAR(tint.r, c.tint.r, 1e-9);
        EXPECT_NEAR(tint.g, c.tint.g, 1e-9);
        EXPECT_NEAR(tint.b, c.tint.b, 1e-9);
        EXPECT_EQ(tint.a, 1);
    }
}

TEST(TrophyGeometryTest, TheGroundBandsFillTheBottomAndHalveAtNight)
{
    // The ground line lies 74 above the bottom edge, which puts it 10 below the top of the dark
    // band.
    EXPECT_EQ(TrophyGeometry::groundY(330), 256);
    // The bands must meet without a gap: the light one ends at 190 + 56 = 246, where the dark one
    // begins, and that ends at 246 + 84 = 330.
    EXPECT_EQ(TrophyGeometry::lightBand(900, 330), QRectF(0, 190, 900, 56));
    EXPECT_EQ(TrophyGeometry::darkBand(900, 330), QRectF(0, 246, 900, 84));
    const Rgb light = TrophyGeometry::lightBandColor(1);
    const Rgb dark = TrophyGeometry::darkBandColor(1);
    EXPECT_NEAR(light.r, 0.275, 1e-9);
    EXPECT_NEAR(light.g, 0.38, 1e-9);
    EXPECT_NEAR(light.b, 0.225, 1e-9);
    EXPECT_NEAR(dark.r, 0.21, 1e-9);
    EXPECT_NEAR(dark.g, 0.31, 1e-9);
    EXPECT_NEAR(dark.b, 0.17, 1e-9);
    // By day the light band's green is 0.76, twice the 0.38 checked above for full night.
    EXPECT_NEAR(TrophyGeometry::lightBandColor(0).g, 0.76, 1e-9);
}

TEST(TrophyGeometryTest, APlantStandsOnItsFootScaledAboutIt)
{
    // Scale 1, depth 10 at x 90: the foot is (90, 266); the 200-point stage is drawn at 0.85 with its bottom 15
    // (scaled) below the foot.
    const QRectF plant = TrophyGeometry::plantStageRect(geometryPlant(90, 10, 1), false, 330);
    EXPECT_NEAR(plant.center().x(), 90, 1e-9);
    EXPECT_NEAR(plant.width(), 170, 1e-9);
    EXPECT_NEAR(plant.bottom(), 266 + 15 * 0.85, 1e-9);
    // An animal of the same scale is 0.68 of that size about the same foot.
    const QRectF animal = TrophyGeometry::plantStageRect(geometryPlant(90, 10, 1), true, 330);
    // The animal factor applies to the overhang below the foot as well as to the width, so the
    // bottom rises from 278.75 to 274.67 while the foot stays at 266.
    EXPECT_NEAR(animal.width(), 170 * 0.68, 1e-9);
    EXPECT_NEAR(animal.bottom(), 266 + 15 * 0.85 * 0.68, 1e-9);
}

TEST(TrophyGeometryTest, MedalsShowTwoRecordsAtMostAndOneFeaturedAchievement)
{
    const QList<Achievement> firsts{Achievement::firstOfKind(TreeSpecies::pine),
                                    Achievement::firstOfCourse(QUuid::createUuid())};
    // Records are cut to the first two in the order given. The featured achievement is the first
    // that is not a first of its kind or course: in the last case two of those are passed over,
    // milestone 10 is taken and the marathon behind it is left out.
    const struct
    {
        const char* name;
        QList<Record> records;
        QList<Achievement> achievements;
        QList<Record> shown;
        std::optional<Achievement> featured;
    } cases[] = {
        {"three records", {Record::first, Record::longest, Record::mostCoins}, {}, {Record::first, Record::longest},
         std::nullopt},
        {"two records", {Record::first, Record::mostCoins}, {}, {Record::first, Record::mostCoins}, std::nullopt},
        {"only firsts of a kind or course", {}, firsts, {}, std::nullopt},
        {"a milestone after the firsts", {Record::first}, firsts + QList{Achievement::milestone(10), Achievement::marathon()},
         {Record::first}, Achievement::milestone(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TrophyGeometry::MedalStack stack = TrophyGeometry::medalStack(c.records, c.achievements);
        EXPECT_EQ(stack.records, c.shown);
        EXPECT_EQ(stack.featured, c.featured);
    }
    // Just below the foot, lifted clear of the bottom edge as the stack grows.
    EXPECT_EQ(TrophyGeometry::medalCentreY(0, 1, 330), 278);
    EXPECT_EQ(TrophyGeometry::medalCentreY(20, 2, 330), 304);
    EXPECT_EQ(TrophyGeometry::medalCentreY(20, 3, 330), 294);
}

TEST(TrophyGeometryTest, TheCardStandsAboveThePlantButNeverAboveNinety)
{
    // The centre is the foot, less 170 × 0.85 × scale for the plant, less 34. At scale 1 and depth
    // 0 that is 256 − 144.5 − 34 = 77.5, too near the top, so 90 is used. At scale 0.8 the plant
    // takes 115.6 and the result, 126.4, stands.
    EXPECT_EQ(TrophyGeometry::cardCentreY(geometryPlant(0, 0, 1), 330), 90); // 77.5 raised
    EXPECT_NEAR(TrophyGeometry::cardCentreY(geometryPlant(0, 20, 0.8), 330), 256 + 20 - 115.6 - 34, 1e-9);
}

TEST(TrophyGeometryTest, VerticalWheelMotionScrollsSideways)
{
    // One wheel notch reports an angle of 120 and moves 12 points, a tenth of it. A pixel delta,
    // where there is one, is used as it is and the angle is ignored. An empty result means the
    // motion is not taken over, which is the case when the sideways part is the larger or nothing
    // moved.
    const struct
    {
        const char* name;
        QPoint angle;
        QPoint pixel;
        double scrollX;
        std::optional<double> offset;
    } cases[] = {
        {"a wheel line down", {0, 120}, {}, 500, 488},
        {"a trackpad point", {0, 120}, {0, 1}, 500, 499},
        {"a wheel line up", {0, -120}, {}, 500, 512},
        {"mostly sideways", {120, 60}, {}, 500, std::nullopt},
        {"no motion", {0, 0}, {}, 500, std::nullopt},
        {"at the start", {0, 120}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrophyGeometry::wheelOffset(c.angle, c.pixel, c.scrollX), c.offset);
    }
    // Content follows the pointer, so dragging left by 200 raises the offset by 200. Dragging
    // right at the start would give -150 and is held at 0.
    EXPECT_EQ(TrophyGeometry::dragOffset(500, -200), 700);
    EXPECT_EQ(TrophyGeometry::dragOffset(0, 150), 0);
}

} // namespace wren::test
