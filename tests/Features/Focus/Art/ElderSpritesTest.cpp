#include "support/WrenTest.h"

#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/Elder.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

using namespace wren;

namespace {

/// The grown elder in the plant view's frame, its still parts from sprites or drawn afresh.
QImage renderElderDrawing(const IllustratedTreeParams& params, double dpr, ElderDrawing drawing)
{
    return renderArt({240, 240}, dpr, [&](QPainter& p) {
        p.setTransform(MatureFrame::groundTransform({20.3, 40.6, 200, 200}), true);
        paintElder(p, palette(TreeSpecies::elder), params, drawing);
    });
}

/// The largest difference of one channel between two images of one size (premultiplied bytes).
int elderLargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 4; ++x)
            largest = std::max(largest, std::abs(int(p[x]) - int(q[x])));
    }
    return largest;
}

struct ElderSpriteCase
{
    const char* name;
    IllustratedTreeParams params;
};

const ElderSpriteCase elderSpriteCases[] = {
    {"calm", {TreeSpecies::elder, {0, 0, 0}, 0, {}}},
    {"swaying", {TreeSpecies::elder, {12.5, 1, 6}, 0, {}}},
    {"swayingLater", {TreeSpecies::elder, {13.1, 0.7, 3.3}, 0, {}}},
    {"dying", {TreeSpecies::elder, {4.2, 0.5, 2.5}, 0.4, {}}},
    {"dead", {TreeSpecies::elder, {4.2, 0.5, 2.5}, 1, {}}},
};

class ElderSprites : public testing::TestWithParam<double>
{
};

} // namespace

// Copying the still parts from sprites shows what drawing them afresh shows, in every state and after other
// states have filled the cache; and the same frame redraws byte for byte.
TEST_P(ElderSprites, AgreeWithTheDirectDrawingAndRedrawTheSame)
{
    const double dpr = GetParam();
    DeviceSpriteCache::forThisThread().clear();
    for (int pass = 0; pass < 2; ++pass) {
        for (const ElderSpriteCase& c : elderSpriteCases) {
            SCOPED_TRACE(std::string(c.name) + " pass " + std::to_string(pass));
            const QImage sprites = renderElderDrawing(c.params, dpr, ElderDrawing::sprites);
            const QImage direct = renderElderDrawing(c.params, dpr, ElderDrawing::direct);
            ASSERT_EQ(sprites.size(), direct.size());
            EXPECT_LE(elderLargestDifference(sprites, direct), 2);
            EXPECT_EQ(renderElderDrawing(c.params, dpr, ElderDrawing::sprites), sprites);
        }
    }
}

// Pulsing runes and motes and the swaying lean come back from the sprites drawn in the first frames: a calm
// elder draws no new sprite as its time runs, a swaying one only a few once it has swung through its lean.
TEST_P(ElderSprites, PulsesAndSwayReuseTheirSprites)
{
    const double dpr = GetParam();
    DeviceSpriteCache& cache = DeviceSpriteCache::forThisThread();
    cache.clear();
    renderElderDrawing({TreeSpecies::elder, {0, 0, 0}, 0, {}}, dpr, ElderDrawing::sprites);
    const std::uint64_t calm = cache.renders();
    EXPECT_GT(calm, 0u);
    for (double t = 0.05; t < 3; t += 0.05)
        renderElderDrawing({TreeSpecies::elder, {t, 0, 0}, 0, {}}, dpr, ElderDrawing::sprites);
    EXPECT_EQ(cache.renders(), calm);

    const auto sway = [&](double from) {
        for (double t = from; t < from + 8; t += 0.05)
            renderElderDrawing({TreeSpecies::elder, WindSample::swaying(t, 1), 0, {}}, dpr, ElderDrawing::sprites);
    };
    sway(100);
    const std::uint64_t swung = cache.renders();
    sway(100);
    EXPECT_EQ(cache.renders(), swung);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ElderSprites, testing::Values(1.0, 2.0));
