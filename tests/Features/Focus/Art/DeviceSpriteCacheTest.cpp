#include "support/WrenTest.h"

#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

using namespace wren;

namespace {

void paintDeviceSpriteDisc(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 90));
    p.drawEllipse(QPointF(0, 0), 6.3, 4.1);
}

QImage renderDeviceSpriteDisc(DeviceSpriteCache* cache, QPointF at, double kind = 1, double scale = 1)
{
    return renderArt({40, 30}, 1.5, [&](QPainter& p) {
        p.translate(at);
        p.scale(scale, scale);
        if (cache)
            cache->paint(p, QRectF(-8, -6, 16, 12), SpriteKey(7).add(kind), paintDeviceSpriteDisc);
        else
            paintDeviceSpriteDisc(p);
    });
}

} // namespace

// A copied sprite shows what drawing it there shows; a new fraction of a pixel or a new key draws a new one.
TEST(DeviceSpriteCache, CopiesWhatDrawingShowsAndKeysThePixelFraction)
{
    DeviceSpriteCache cache;
    EXPECT_EQ(renderDeviceSpriteDisc(&cache, {10.3, 7.6}), renderDeviceSpriteDisc(nullptr, {10.3, 7.6}));
    EXPECT_EQ(cache.renders(), 1u);
    // Two device pixels to the right: the same fraction, copied.
    const QPointF moved(10.3 + 2 / 1.5, 7.6);
    EXPECT_EQ(renderDeviceSpriteDisc(&cache, moved), renderDeviceSpriteDisc(nullptr, moved));
    EXPECT_EQ(cache.renders(), 1u);
    EXPECT_EQ(renderDeviceSpriteDisc(&cache, {10.55, 7.6}), renderDeviceSpriteDisc(nullptr, {10.55, 7.6}));
    EXPECT_EQ(cache.renders(), 2u);
    renderDeviceSpriteDisc(&cache, {10.3, 7.6}, 2);
    EXPECT_EQ(cache.renders(), 3u);
    EXPECT_EQ(cache.count(), 3u);
}

TEST(DeviceSpriteCache, KeepsToItsByteBudget)
{
    DeviceSpriteCache probe;
    renderDeviceSpriteDisc(&probe, {10, 10});
    const std::size_t one = probe.bytes();
    ASSERT_GT(one, 0u);

    DeviceSpriteCache cache(one * 2);
    for (int kind = 0; kind < 5; ++kind)
        renderDeviceSpriteDisc(&cache, {10, 10}, kind);
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_LE(cache.bytes(), one * 2);
    // The newest stayed; the oldest went.
    renderDeviceSpriteDisc(&cache, {10, 10}, 4);
    EXPECT_EQ(cache.renders(), 5u);
    renderDeviceSpriteDisc(&cache, {10, 10}, 0);
    EXPECT_EQ(cache.renders(), 6u);
}

// A drawing that grows a little (a plant's growth step) reuses its image while no corner of its bounds lands a
// device pixel away; the step that would move one by a pixel draws it afresh.
TEST(DeviceSpriteCache, AGrowingDrawingRedrawsOnlyOnceItMovesAPixel)
{
    DeviceSpriteCache cache;
    const QPointF at(20, 15);
    EXPECT_EQ(renderDeviceSpriteDisc(&cache, at, 1, 1.0), renderDeviceSpriteDisc(nullptr, at, 1, 1.0));
    // The far corner (8, 6) points at 1.5 px a point: 1 % more scale moves it 0.15 px.
    for (const double scale : {1.01, 1.02, 1.05})
        renderDeviceSpriteDisc(&cache, at, 1, scale);
    EXPECT_EQ(cache.renders(), 1u);
    // 10 % moves it 1.5 px: a new image, drawn as drawing it there draws it.
    EXPECT_EQ(renderDeviceSpriteDisc(&cache, at, 1, 1.1), renderDeviceSpriteDisc(nullptr, at, 1, 1.1));
    EXPECT_EQ(cache.renders(), 2u);
    // Another key or another fraction of a pixel is never taken for a near one.
    renderDeviceSpriteDisc(&cache, at, 2, 1.1);
    renderDeviceSpriteDisc(&cache, at + QPointF(0.25, 0), 1, 1.1);
    EXPECT_EQ(cache.renders(), 4u);
}
