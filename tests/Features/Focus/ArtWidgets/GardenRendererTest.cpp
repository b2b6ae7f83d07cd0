#include "support/WrenTest.h"

#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WindSample.h"
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"
#include "Features/Focus/ArtWidgets/GardenRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace wren;

namespace {

/// 2026-01-01 00:00 UTC.
constexpr double gardenRendererDay = 1'767'225'600;

struct GardenRendererCase
{
    const char* name;
    double devicePixelRatio;
    /// The card's top-left corner in the image: off the pixel grid the card's shadow cannot be shared.
    QPointF corner;
    double hour;
    bool dark;
    bool clouds;
};

const GardenRendererCase gardenRendererCases[] = {
    {"NightAtScale1", 1, {18, 12}, 0, false, false},
    {"NoonAtScale2", 2, {18, 12}, 12.75, false, false},
    {"DarkDusk", 1, {18, 12}, 19.5, true, false},
    {"CloudyMorning", 1, {18, 12}, 9, false, true},
    {"OffThePixelGrid", 1, {18.25, 12.5}, 0, true, false},
    {"HalfPointAtScale2", 2, {18.5, 12}, 6.5, false, true},
};

class GardenRendererTest : public testing::TestWithParam<GardenRendererCase>
{
protected:
    void SetUp() override { GardenBackdropCache::shared().clear(); }
    void TearDown() override { GardenBackdropCache::shared().clear(); }

    GardenParams paramsAt(double hour) const
    {
        GardenParams params;
        params.date = Instant::fromUnixSeconds(gardenRendererDay + hour * 3600);
        params.calendar = test::calendar("UTC");
        params.dark = GetParam().dark;
        params.cloudTime = 789'000'000;
        if (GetParam().clouds) {
            params.weather.kind = WeatherKind::cloudy;
            params.weather.cloudCover = 0.7;
        }
        return params;
    }

    QRectF card() const { return QRectF(GetParam().corner, QSizeF(320, 200)); }

    /// The widget's worth of image around the card, `offset` points further in, drawn by `paint`.
    QImage render(QPointF offset, const std::function<void(QPainter&)>& paint) const
    {
        return renderArt(QSizeF(380, 250), GetParam().devicePixelRatio, [&](QPainter& p) {
            p.translate(offset);
            paint(p);
        });
    }

    QImage fresh(const GardenParams& params, QPointF offset = {}) const
    {
        return render(offset, [&](QPainter& p) { paintGarden(p, card(), params, gardenRendererOak); });
    }

    QImage rendered(GardenRenderer& renderer, const GardenParams& params, QPointF offset = {}) const
    {
        return render(offset, [&](QPainter& p) { renderer.paint(p, card(), params, gardenRendererOak); });
    }

    static void gardenRendererOak(QPainter& p, const QRectF& box)
    {
        TreeParams tree;
        tree.progress = 1;
        tree.wind = WindSample::swaying(789'000'000, 1);
        paintTree(p, box, tree);
    }
};

/// The largest difference of any channel of any pixel of two images of the same size, 0...255.
int gardenRendererLargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = a.constScanLine(y);
        const auto* rowB = b.constScanLine(y);
        for (qsizetype x = 0; x < a.bytesPerLine(); ++x)
            largest = std::max(largest, std::abs(int(rowA[x]) - int(rowB[x])));
    }
    return largest;
}

} // namespace

TEST_P(GardenRendererTest, KeptBackdropsDrawTheGardenExactlyAndAreShared)
{
    const GardenParams params = paramsAt(GetParam().hour);
    // Cold: the backdrop and the card's shadow are drawn now.
    GardenRenderer first;
    const QImage cold = rendered(first, params);
    EXPECT_EQ(first.backdropRenders(), 1);
    EXPECT_EQ(cold, fresh(params)) << "the kept backdrop is the garden drawn afresh, shadow and all";

    // Warm: a new garden of the same size takes both, and draws the same pixels, also moved by whole pixels.
    GardenRenderer second;
    EXPECT_EQ(rendered(second, params), cold);
    const QPointF moved(5, 3);
    const QImage elsewhere = rendered(second, params, moved);
    EXPECT_EQ(second.backdropRenders(), 0);
    EXPECT_EQ(elsewhere, fresh(params, moved));

    // Another sky draws a new backdrop over the kept shadow; still the garden drawn afresh.
    const GardenParams later = paramsAt(GetParam().hour + 3);
    EXPECT_EQ(rendered(second, later), fresh(later));
    EXPECT_EQ(second.backdropRenders(), 1);

    // A changed input of the backdrop draws it again (the other appearance with its other shadow too); the first
    // sky is still kept.
    GardenParams glowing = params;
    glowing.glowSpecies = TreeSpecies::elder;
    const QImage glow = rendered(second, glowing);
    EXPECT_EQ(second.backdropRenders(), 2);
    EXPECT_NE(glow, cold);
    EXPECT_EQ(glow, fresh(glowing));
    GardenParams otherAppearance = params;
    otherAppearance.dark = !params.dark;
    EXPECT_EQ(rendered(second, otherAppearance), fresh(otherAppearance));
    EXPECT_EQ(second.backdropRenders(), 3);
    EXPECT_EQ(rendered(second, params), cold);
    EXPECT_EQ(second.backdropRenders(), 3);
}

// Rain frames copy the backdrop and the clouds composed once, until the clouds move: the same garden (within the
// rounding of blending the layers in another order at the card's antialiased edge and shadow).
TEST_P(GardenRendererTest, RainFramesCopyTheStillLayersUntilTheCloudsMove)
{
    GardenParams params = paramsAt(GetParam().hour);
    params.weather.kind = WeatherKind::rain;
    params.weather.intensity = 0.7;
    params.weather.cloudCover = 0.8;
    GardenRenderer renderer;
    for (const double fallen : {0.0, 0.1, 0.2}) {
        params.precipitationTime = 789'000'000 + fallen;
        EXPECT_LE(gardenRendererLargestDifference(rendered(renderer, params), fresh(params)), 2) << fallen;
    }
    EXPECT_EQ(renderer.stillFrameRenders(), 1);

    params.cloudTime += 0.5;
    const QImage drifted = rendered(renderer, params);
    EXPECT_EQ(renderer.stillFrameRenders(), 2);
    EXPECT_LE(gardenRendererLargestDifference(drifted, fresh(params)), 2);
    // Where the rain stops, the frame is drawn as before and keeps nothing.
    params.precipitationTime.reset();
    EXPECT_EQ(rendered(renderer, params), fresh(params));
    EXPECT_EQ(renderer.stillFrameRenders(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cards, GardenRendererTest, testing::ValuesIn(gardenRendererCases),
                         [](const testing::TestParamInfo<GardenRendererCase>& info) { return info.param.name; });

// The layout is kept between frames: any of its inputs changing gives the layout worked out afresh.
TEST(GardenRendererLayoutTest, AKeptLayoutFollowsEveryInputItIsWorkedOutFrom)
{
    GardenParams base;
    base.date = Instant::fromUnixSeconds(gardenRendererDay + 21 * 3600);
    base.calendar = test::calendar("UTC");
    base.weather.kind = WeatherKind::rain;
    base.weather.intensity = 0.5;
    base.weather.cloudCover = 0.6;
    const QSizeF size(600, 320);
    struct Change
    {
        const char* name;
        std::function<void(GardenParams&, QSizeF&)> apply;
    };
    const Change changes[] = {
        {"date", [](GardenParams& p, QSizeF&) { p.date = Instant::fromUnixSeconds(p.date.unixSeconds() + 3 * 3600); }},
        {"calendar", [](GardenParams& p, QSizeF&) { p.calendar = test::calendar("Europe/Berlin"); }},
        {"sunTimes", [](GardenParams& p, QSizeF&) { p.sunTimes = SunTimes{6, 22, 3600}; }},
        {"weather", [](GardenParams& p, QSizeF&) { p.weather.cloudCover = 0.9; }},
        {"dark", [](GardenParams& p, QSizeF&) { p.dark = true; }},
        {"glowSpecies", [](GardenParams& p, QSizeF&) { p.glowSpecies = TreeSpecies::elder; }},
        {"contentScale", [](GardenParams& p, QSizeF&) { p.contentScale = 0.5; }},
        {"precipitationTime", [](GardenParams& p, QSizeF&) { p.precipitationTime = 789'000'000; }},
        {"size", [](GardenParams&, QSizeF& s) { s = QSizeF(500, 280); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GardenRenderer renderer;
        ASSERT_EQ(renderer.layout(base, size), gardenLayout(base, size));
        GardenParams changed = base;
        QSizeF changedSize = size;
        change.apply(changed, changedSize);
        const GardenLayout fresh = gardenLayout(changed, changedSize);
        ASSERT_NE(fresh, gardenLayout(base, size)) << "the change shows in the layout";
        EXPECT_EQ(renderer.layout(changed, changedSize), fresh);
    }
}
