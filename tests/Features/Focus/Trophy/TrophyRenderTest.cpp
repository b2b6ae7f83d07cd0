/*
 * Renders the trophy scene's painters into images and compares pixels with colours worked out by
 * hand. The sky, medals, card and ground are drawn through free paint functions inside one helper,
 * whereas the strip is a widget and is rendered through QWidget. Several tests draw the same thing
 * twice and expect identical images, so a painter may not depend on time, chance or what was drawn
 * before. Colours under gradients and glows get a tolerance of a few levels out of 255, since
 * blending and rounding shift them slightly.
 */
#include "Features/Focus/Trophy/ForestData.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/Medal.h"
#include "Features/Focus/Trophy/SessionCard.h"
#include "Features/Focus/Trophy/SkyBodies.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"
#include "Features/Focus/Trophy/TrophySky.h"
#include "Features/Focus/Trophy/TrophySkyCache.h"
#include "Features/Shared/UiColor.h"
#include "support/ImageProbe.h"
#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <QApplication>
#include <QPainter>

#include <functional>

namespace wren::test {

namespace {

/// `paint` into a 900 × 330 (or `size`) image on opaque black.
QImage trophyRender(const std::function<void(QPainter&, const QRectF&)>& paint, QSize size = {900, 330},
                    const QColor& ground = Qt::black)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), size));
    // Painting has to finish before the image is returned: the painter would otherwise still be
    // active on it while the return value is made.
    painter.end();
    return image;
}

QColor trophyMixWithWhite(double r, double g, double b, double white)
{
    // This is what white at the given opacity gives when laid over a colour. For a channel of 0.70
    // under 0.35 the result is 0.70 + 0.30 × 0.35 = 0.805.
    return QColor::fromRgbF(static_cast<float>(r + (1 - r) * white), static_cast<float>(g + (1 - g) * white),
                            static_cast<float>(b + (1 - b) * white));
}

void expectTrophyColourNear(const QColor& actual, const QColor& expected, int tolerance)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << "red";
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << "green";
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << "blue";
}

SkyBodiesParams bodiesAtHour(double hour, double cover = 0)
{
    // Takes the sky and the body's position from the same hour, so the two cannot disagree within
    // a test.
    return {SkyModel::skyAtHour(hour), hour, cover};
}

QList<FocusSession> trophySessions(int count, TreeSpecies species = TreeSpecies::pine)
{
    QList<FocusSession> sessions;
    const Instant start = at(QStringLiteral("2024-01-01 09:00"), berlin());
    for (int i = 0; i < count; ++i) {
        FocusSession s;
        s.id = QUuid(static_cast<uint>(0x5000 + i), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
        s.startedAt = start + i * 86400.0;
        // Session i lasts 25 + i minutes, so even the first is over the 20 that a plant needs, and
        // number 499, with 524 minutes, still ends before the next day's session starts.
        s.plannedSeconds = 25 * 60.0 + i * 60;
        s.focusedSeconds = s.plannedSeconds;
        s.endedAt = s.startedAt + s.plannedSeconds;
        s.outcome = FocusSession::Outcome::completed;
        s.species = toString(species);
        s.coins = 25 + i;
        sessions.append(s);
    }
    return sessions;
}

} // namespace

TEST(TrophyRenderTest, TheSunAndTheMoonShowTheirGradientsUnderTheirGlow)
{
    // 12:45: the sun at the top of its arc, (450, 52.8); its centre is the gradient's first colour under the
    // glow's white at 0.35, and 27 points out nearly its last colour under a fainter glow.
    const QImage day = trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(12.75)); });
    expectTrophyColourNear(day.pixelColor(450, 53), trophyMixWithWhite(1.0, 0.95, 0.70, 0.35), 3);
    // The glow has faded by 7/50 at this distance, leaving 0.35 × 0.86 = 0.301 of white over the
    // gradient colour.
    expectTrophyColourNear(day.pixelColor(450 + 27, 53), trophyMixWithWhite(1.0, 0.834, 0.414, 0.35 * (1 - 7.0 / 50)), 4);
    // 00:00: the moon, white 0.97 under a glow of 0.12.
    const QImage night = trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(0)); });
    // Midnight is 5 hours into the 11.5-hour night, which puts the moon near (399, 54).
    const QPointF moon = TrophyGeometry::bodyCentre(5 / 11.5, {900, 330});
    expectTrophyColourNear(night.pixelColor(moon.toPoint()), trophyMixWithWhite(0.97, 0.97, 0.97, 0.12), 3);
    EXPECT_NE(day, night);
    // Overcast leaves the body at 0.15.
    const QImage overcast =
        trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(12.75, 1)); });
    // The sun's red is 1.0 at its centre and white glow cannot raise it, so on black only the
    // opacity is left: 0.15 × 255 is about 38.
    EXPECT_NEAR(overcast.pixelColor(450, 53).red(), 0.15 * 255, 2);
    EXPECT_EQ(day, trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(12.75)); }));
}

TEST(TrophyRenderTest, TheKeptSkyMatchesTheDrawnOneAndIsRemadeOnlyForANewSky)
{
    TrophySkyParams params;
    params.sky = SkyModel::skyAtHour(12.75);
    params.hour = 12.75;
    TrophySkyCache cache;
    const QImage drawn = trophyRender([&](QPainter& p, const QRectF& r) { paintTrophySky(p, r, params); });
    const QImage kept = trophyRender([&](QPainter& p, const QRectF& r) { cache.paint(p, r, params); });
    EXPECT_EQ(kept, drawn);
    // The second call with unchanged parameters discards its image; what matters is that the count
    // below stays at 1.
    trophyRender([&](QPainter& p, const QRectF& r) { cache.paint(p, r, params); });
    EXPECT_EQ(cache.renders(), 1);
    // Hour and sky change together, as the sky is computed from the hour. The next paint must then
    // match a fresh drawing and bring the count to 2, three calls in all.
    params.hour = 13;
    params.sky = SkyModel::skyAtHour(13);
    EXPECT_EQ(trophyRender([&](QPainter& p, const QRectF& r) { cache.paint(p, r, params); }),
              trophyRender([&](QPainter& p, const QRectF& r) { paintTrophySky(p, r, params); }));
    EXPECT_EQ(cache.renders(), 2);
}

TEST(TrophyRenderTest, StarsShowOnlyOnADarkSky)
{
    // The stars lie in the upper half; at midnight the moon stands left of the middle, so the right quarter has
    // only stars in it.
    const QRectF farRight(700, 0, 200, 165);
    // A transparent ground is needed here because the probe looks for painted pixels; on the
    // helper's usual black every pixel would count. The sun at x 450 and the moon near 399 both
    // stand well to the left of the area searched.
    const ImageProbe night(trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(0)); },
                                        {900, 330}, Qt::transparent),
                           1);
    const ImageProbe day(trophyRender([](QPainter& p, const QRectF& r) { paintSkyBodies(p, r, bodiesAtHour(12.75)); },
                                      {900, 330}, Qt::transparent),
                         1);
    EXPECT_FALSE(night.opaqueBox(farRight).isEmpty());
    EXPECT_TRUE(day.opaqueBox(farRight).isEmpty());
}

TEST(TrophyRenderTest, MedalsAreGoldOrSilverGradients)
{
    const QFont base = QApplication::font();
    for (const bool gold : {true, false}) {
        SCOPED_TRACE(gold ? "gold" : "silver");
        const Medal medal{QStringLiteral("Longest"), QStringLiteral("hourglass"), gold};
        const QSizeF size = medalSize(medal, base);
        const auto paint = [&](QPainter& p, const QRectF&) { paintMedal(p, QRectF(QPointF(4, 4), size), medal, base); };
        // The medal starts at (4, 4) and the image is 8 larger each way, so there is a margin on
        // every side. That margin also takes up the fraction of a point lost when the size is cut
        // to whole pixels.
        const QImage image = trophyRender(paint, {static_cast<int>(size.width()) + 8, static_cast<int>(size.height()) + 8});
        const ImageProbe probe(image);
        const QColor top = gold ? QColor::fromRgbF(0.97f, 0.74f, 0.24f) : QColor::fromRgbF(0.72f, 0.76f, 0.82f);
        const QColor bottom = gold ? Medal::gold() : QColor::fromRgbF(0.46f, 0.51f, 0.60f);
        EXPECT_TRUE(probe.contains(top, 14));
        EXPECT_TRUE(probe.contains(bottom, 14));
        EXPECT_TRUE(probe.contains(Qt::white, 10)); // the label
        EXPECT_EQ(image, trophyRender(paint, image.size()));
    }
}

TEST(TrophyRenderTest, TheSessionCardListsTheSessionAndSitsOnTheMaterial)
{
    // The calendar sets both the time zone and the wording of the date, here the American order
    // with a narrow no-break space before PM. The parameters hold a pointer to it, so it has to
    // outlive them.
    const Calendar us = calendar("America/New_York", QLocale(QStringLiteral("en_US")));
    TrophyForest::Plant plant;
    // An animal species brings the "Raised from a baby" line into the card, and leaving the course
    // unset brings "No course".
    plant.species = TreeSpecies::bunny;
    plant.date = at(QStringLiteral("2025-03-03 14:05"), us);
    plant.minutes = 65;
    plant.coins = 78;
    SessionCardParams params;
    params.plant = plant;
    params.number = 1;
    params.total = 3;
    params.records = {TrophyBadges::Record::first};
    params.achievements = {TrophyAchievements::Achievement::firstAnimal()};
    params.calendar = &us;
    params.palette = QApplication::palette();
    params.base = QApplication::font();
    EXPECT_EQ(sessionCardTexts(params),
              (QStringList{QStringLiteral("Bunny"), QStringLiteral("Mon, Mar 3, 2025, 2:05\u202FPM"),
                           QStringLiteral("1 h 5 min"), QStringLiteral("Raised from a baby to fully grown"),
                           QStringLiteral("No course"), QStringLiteral("78"), QStringLiteral("Your first session"),
                           QStringLiteral("The first animal you raised from a baby"),
                           QStringLiteral("Session 1 of 3")}));
    // The size is worked out from the same parameters that are painted, and the card's width has
    // to stay between 150 and 260 whatever its texts need.
    const QSizeF size = sessionCardSize(params);
    EXPECT_GE(size.width(), 150);
    EXPECT_LE(size.width(), 260);
    const auto paint = [&](QPainter& p, const QRectF&) { paintSessionCard(p, QRectF(QPointF(8, 8), size), params); };
    const QImage image = trophyRender(paint, (size + QSizeF(16, 16)).toSize());
    // This pixel is 4 points in from the card's left and bottom edges, clear of any text, so it
    // shows the bare material.
    expectTrophyColourNear(image.pixelColor(QPoint(8 + 4, 8 + static_cast<int>(size.height()) - 4)),
                     UiColor::material(params.palette), 3);
    EXPECT_TRUE(ImageProbe(image).contains(Medal::gold(), 30)); // the record line
    EXPECT_EQ(image, trophyRender(paint, image.size()));
}

TEST(TrophyRenderTest, TheStripPaintsOnlyThePlantsNearTheVisiblePart)
{
    const auto data = std::make_shared<const ForestData>(ForestData::make(trophySessions(500), {}, {}, berlin()));
    ASSERT_EQ(data->plants.size(), 500);
    ForestStrip strip;
    strip.setData(data);
    // The strip is as wide as the whole forest, not the window; the visible part set below tells
    // it which stretch is on view.
    strip.resize(static_cast<int>(TrophyForest::width(500, 900)), 316);
    strip.setVisiblePart(20000, 900);
    QImage image(900, 316, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only the 900 points from x 20000 are rendered, and they land at the image's left edge, so
    // image x 10 is content x 20010. The painted range is read after this call because painting is
    // what sets it.
    strip.render(&image, QPoint(), QRegion(20000, 0, 900, 316));
    const TrophyForest::IndexRange range = strip.lastPaintedRange();
    // The range includes plants up to 200 points outside the visible part, so one that reaches in
    // from beyond an edge is not cut off. It still has to stay under 20 of the 500.
    EXPECT_EQ(range, TrophyForest::visibleRange(500, 20000, 900, 200));
    EXPECT_LT(range.upper - range.lower, 20);
    // The ground runs under the whole visible part, darker below.
    EXPECT_EQ(image.pixelColor(10, 315).rgb(), TrophyGeometry::darkBandColor(0).toQColor().rgb());
}

TEST(TrophyRenderTest, AtFullNightTheGroundIsAtHalfBrightness)
{
    const auto paintGround = [](double night) {
        return trophyRender([night](QPainter& p, const QRectF& r) {
            // No forest data is given, so the ground is all that gets painted.
            ForestStripParams params;
            params.height = r.height();
            params.night = night;
            paintForestStrip(p, r, params);
        });
    };
    const QImage day = paintGround(0);
    const QImage night = paintGround(1);
    // At height 330, y 200 falls in the light band (190 to 246), y 300 in the dark band below it,
    // and y 100 above both.
    EXPECT_EQ(day.pixelColor(10, 200).rgb(), TrophyGeometry::lightBandColor(0).toQColor().rgb());
    EXPECT_EQ(night.pixelColor(10, 200).rgb(), TrophyGeometry::lightBandColor(1).toQColor().rgb());
    // Both values are read back from 8-bit channels, where one level is about 0.004, so the half
    // can be exact only within a small tolerance.
    EXPECT_NEAR(night.pixelColor(10, 300).greenF(), day.pixelColor(10, 300).greenF() / 2, 0.01);
    EXPECT_EQ(night.pixelColor(10, 100).rgb(), QColor(Qt::black).rgb()); // the sky is the scene's
}

} // namespace wren::test
