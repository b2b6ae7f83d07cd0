#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/GaussianBlur.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/StillLayerCache.h"
#include "Features/Focus/Art/TreeTone.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numeric>

using namespace wren;
using wren::test::ImageProbe;

TEST(GaussianBlur, KernelsSumToOneAndAnImpulseKeepsItsMass)
{
    EXPECT_EQ(GaussianBlur::sigmaForRadius(1), 0.5);
    EXPECT_EQ(GaussianBlur::sigmaForRadius(-3), 0);
    EXPECT_EQ(GaussianBlur::kernel(0), std::vector<std::uint32_t>{65536});

    const auto maskTotal = [](const QImage& mask) {
        long total = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x)
                total += mask.constScanLine(y)[x];
        }
        return total;
    };
    for (double radius : {0.6, 1.0, 2.0, 3.0, 7.5, 24.0}) {
        SCOPED_TRACE(radius);
        const double sigma = GaussianBlur::sigmaForRadius(radius);
        const std::vector<std::uint32_t> kernel = GaussianBlur::kernel(sigma);
        const int reach = GaussianBlur::reach(sigma);
        ASSERT_EQ(kernel.size(), size_t(2 * reach + 1));
        EXPECT_EQ(reach, int(std::ceil(3 * sigma)));
        EXPECT_EQ(std::accumulate(kernel.begin(), kernel.end(), 0u), 65536u);
        for (int i = 0; i < reach; ++i)
            EXPECT_EQ(kernel[size_t(i)], kernel[kernel.size() - 1 - size_t(i)]);

        // An impulse keeps its mass while its spread still shows in 8 bits (the blossoms' shadows have radius 1);
        // wider blurs spread a pixel below 1/255 and are checked on a block, whose mass must stay the same.
        const int block = radius <= 1 ? 1 : 48;
        QImage mask(2 * reach + block + 8, 2 * reach + block + 8, QImage::Format_Alpha8);
        mask.fill(0);
        for (int y = 0; y < block; ++y) {
            for (int x = 0; x < block; ++x)
                mask.scanLine(reach + 4 + y)[reach + 4 + x] = 255;
        }
        const long before = maskTotal(mask);
        GaussianBlur::blurMask(mask, sigma);
        EXPECT_NEAR(double(maskTotal(mask)) / before, 1.0, 1 / 255.0);
        EXPECT_LT(mask.constScanLine(reach + 4)[reach + 4], 255);
    }
}

TEST(Shadow, FallsBelowItsShapeBlurredAndTintedAndTheShapeStaysOnTop)
{
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const QImage image = renderArt({40, 40}, dpr, [](QPainter& painter) {
            const QRectF square(10, 10, 10, 10);
            Shadow::paint(painter, square, {{0, 0, 1, 1}, 2, {0, 8}},
                          [&square](QPainter& p) { p.fillRect(square, Qt::red); });
        });
        const ImageProbe probe(image);
        // The shape, untouched, over the shadow's top; the shadow 8 points lower, spread by its blur.
        EXPECT_EQ(image.pixelColor(int(15 * dpr), int(15 * dpr)), QColor(Qt::red));
        const QColor below = image.pixelColor(int(15 * dpr), int(25 * dpr));
        EXPECT_EQ(below.red(), 0);
        EXPECT_GT(below.blue(), 200);
        // σ = radius / 2 = 1 point: the blur spreads the silhouette by about two points, never beyond 3σ.
        const QRectF box = probe.opaqueBox();
        EXPECT_GT(box.bottom(), 28 + 1);
        EXPECT_LE(box.bottom(), 28 + 3);
        EXPECT_LT(box.left(), 10 - 1);
        EXPECT_GE(box.left(), 10 - 3);
    }
}

TEST(OffscreenLayer, FadesAGroupAsOneAtTheDeviceResolution)
{
    const auto overlapping = [](QPainter& p) {
        p.fillRect(QRectF(10, 10, 20, 10), Qt::black);
        p.fillRect(QRectF(20, 10, 20, 10), Qt::black);
    };
    // Placed by a transform, as the plant view places its stack.
    const auto placed = [&overlapping](QPainter& p) {
        p.translate(3, 2);
        p.scale(0.5, 0.5);
        overlapping(p);
    };
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const QImage faded = renderArt({50, 30}, dpr, [&](QPainter& painter) {
            OffscreenLayer::paint(painter, QRectF(0, 0, 50, 30), 0.5, std::nullopt, overlapping);
        });
        // The overlap is as faint as the rest: the group was flattened before it faded.
        EXPECT_EQ(qAlpha(faded.pixel(int(15 * dpr), int(15 * dpr))), qAlpha(faded.pixel(int(25 * dpr), int(15 * dpr))));
        EXPECT_NEAR(qAlpha(faded.pixel(int(25 * dpr), int(15 * dpr))), 128, 1);

        // A filtered layer lands on the same pixels as the direct drawing, and keeps sharp edges.
        const QImage direct = renderArt({50, 30}, dpr, placed);
        const QImage toned = renderArt({50, 30}, dpr, [&](QPainter& painter) {
            painter.translate(3, 2);
            painter.scale(0.5, 0.5);
            OffscreenLayer::paint(painter, QRectF(0, 0, 50, 30), 1, TreeTone::adjustment(true, 0),
                                  [&](QPainter& p) { overlapping(p); });
        });
        EXPECT_EQ(ImageProbe(toned).opaqueBox(), ImageProbe(direct).opaqueBox());
        EXPECT_EQ(ImageProbe(toned).countedPixels(), ImageProbe(direct).countedPixels());
    }
}

TEST(StillLayerCache, ReusesAnImageOnlyOnTheSamePixelGrid)
{
    int drawn = 0;
    const auto disc = [&drawn](QPainter& p) {
        ++drawn;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(4, 4, 12, 6));
    };
    const auto render = [&](QPointF shift, double dpr) {
        return renderArt({30, 20}, dpr, [&](QPainter& painter) {
            painter.translate(shift);
            StillLayerCache::paint(painter, QRectF(3, 3, 14, 8), 0x5eed, disc);
        });
    };
    const QImage first = render({0, 0}, 1);
    const QImage again = render({0, 0}, 1);
    const QImage movedByAPixel = render({1, 2}, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(movedByAPixel, first.copy(-1, -2, 30, 20));
    EXPECT_EQ(drawn, 1);

    // Half a pixel, or another pixel ratio, is another picture: drawn afresh.
    const QImage halfway = render({0.5, 0}, 1);
    EXPECT_EQ(drawn, 2);
    EXPECT_NE(halfway, first);
    EXPECT_NE(halfway, first.copy(-1, 0, 30, 20));
    const ImageProbe sharp(render({0, 0}, 2));
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(sharp.opaqueBox(), ImageProbe(first).opaqueBox());
}

namespace {

/// A tall tapered shape with a gradient across it and a turned, translucent branch: many antialiased spans a row.
void paintBandedFillShape(QPainter& p)
{
    QPainterPath stem;
    stem.moveTo(-7, 60);
    stem.quadTo(-4, 0, 1.5, -58);
    stem.lineTo(5.5, -58);
    stem.quadTo(4, 0, 7, 60);
    stem.closeSubpath();
    QLinearGradient across(-7, 0, 7, 0);
    across.setColorAt(0, QColor(170, 120, 80));
    across.setColorAt(1, QColor(80, 50, 30));
    p.setPen(Qt::NoPen);
    p.fillPath(stem, across);
    QPainterPath branch;
    branch.addRoundedRect(QRectF(-2, -40, 4, 30), 2, 2);
    p.fillPath(QTransform().rotate(-38).map(branch), QColor(90, 60, 40, 200));
}

} // namespace

// Filling in bands of device rows shows the pixels of one fill, inside the painter's own clip, at any pixel phase.
TEST(BandedFill, ShowsWhatOneFillShowsWithinThePaintersClip)
{
    const QRectF reach(-40, -62, 80, 124);
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const bool clipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (clipped ? ", clipped" : ""));
            int calls = 0;
            const auto render = [&](bool banded) {
                return renderArt({90, 140}, ratio, [&](QPainter& p) {
                    if (clipped)
                        p.setClipRect(QRectF(10, 30, 50, 70));
                    p.translate(45.37, 70.61);
                    if (!banded) {
                        paintBandedFillShape(p);
                        return;
                    }
                    BandedFill::paint(p, reach, [&](QPainter& band) {
                        ++calls;
                        paintBandedFillShape(band);
                    });
                });
            };
            const QImage plain = render(false);
            EXPECT_EQ(render(true), plain);
            // The reach's device rows, one more where it straddles a pixel, in bands.
            const int bands = int(std::ceil(124 * ratio / BandedFill::bandRows));
            EXPECT_GE(calls, bands);
            EXPECT_LE(calls, bands + 1);
        }
    }
    // Short bounds draw once, unclipped.
    int calls = 0;
    renderArt({40, 40}, 1, [&](QPainter& p) {
        BandedFill::paint(p, QRectF(2, 2, 10, BandedFill::wholeRows - 1), [&](QPainter&) { ++calls; });
    });
    EXPECT_EQ(calls, 1);
}
