#include "support/WrenTest.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace wren {

namespace {

/// How far two images of the same size differ: the largest difference of any channel, and the mean difference
/// over all channels of all pixels.
std::pair<int, double> animalFillDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
                largest = std::max(largest, d);
                sum += d;
            }
        }
    }
    return {largest, sum / (4.0 * a.width() * a.height())};
}

struct AnimalFillCase
{
    const char* name;
    std::function<void(QPainter&, bool ours)> draw;
};

} // namespace

// The animal's own fills must look like Qt's: the same shapes, colours, gradients, opacity and placement, on top
// of what is already drawn. Only edge pixels may differ, where Qt flattens curves into chords that lie up to a
// quarter of a pixel inside the outline, and the analytic ellipse does not.
TEST(AnimalFill, DrawsWhatQtWouldDraw)
{
    const QRectF box(20.3, 14.6, 61, 43);
    const Rgb coat{0.9, 0.68, 0.3};
    const auto ellipse = [](const QRectF& r) {
        QPainterPath path;
        path.addEllipse(r);
        return path;
    };
    const std::vector<AnimalFillCase> cases = {
        {"soft ellipse, upright",
         [&](QPainter& p, bool ours) {
             const QBrush brush = AnimalShapes::soft(coat, 40, box);
             ours ? AnimalFill::fillEllipse(p, box, brush) : p.fillPath(ellipse(box), brush);
         }},
        {"soft ellipse, turned and breathing",
         [&](QPainter& p, bool ours) {
             p.setTransform(AnimalShapes::placeLayer(box.size(), {50, 40}, 24), true);
             p.scale(1, 0.94);
             const QRectF local(QPointF(0, 0), box.size());
             const QBrush brush = AnimalShapes::soft(coat, 40, local);
             ours ? AnimalFill::fillEllipse(p, local, brush) : p.fillPath(ellipse(local), brush);
         }},
        {"translucent shadow at 90 % opacity",
         [&](QPainter& p, bool ours) {
             p.setOpacity(0.9);
             const QBrush brush(QColor::fromRgbF(0, 0, 0, 0.18f));
             ours ? AnimalFill::fillEllipse(p, box, brush) : p.fillPath(ellipse(box), brush);
         }},
        {"see-through linear gradient in a capsule",
         [&](QPainter& p, bool ours) {
             const QPainterPath capsule = AnimalShapes::pointedEarPath(QRectF(0, 0, 40, 50)).translated(30, 10);
             const QBrush brush =
                 Gradients::topToBottom(QRectF(30, 10, 40, 50), {Rgb{1, 1, 1, 0.85}, Rgb{0.8, 0.92, 1, 0.55}});
             ours ? AnimalFill::fill(p, capsule, brush) : p.fillPath(capsule, brush);
         }},
        {"translucent stroke",
         [&](QPainter& p, bool ours) {
             const QPainterPath smile = AnimalShapes::smileArcPath(QRectF(20, 30, 50, 20), false);
             const QPen pen = AnimalShapes::stroke(Rgb{0.3, 0.18, 0.12, 0.85}, 3, Qt::RoundCap);
             if (ours) {
                 AnimalFill::stroke(p, smile, pen);
             } else {
                 p.setPen(pen);
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(smile);
             }
         }},
    };
    for (const AnimalFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const double dpr : {1.0, 2.6}) {
            SCOPED_TRACE(dpr);
            const auto render = [&](bool ours) {
                return renderArt({100, 80}, dpr, [&](QPainter& p) {
                    p.fillRect(QRectF(0, 40, 100, 40), QColor(40, 120, 200, 160)); // something to blend over
                    c.draw(p, ours);
                });
            };
            const QImage qt = render(false);
            const QImage ours = render(true);
            const auto [largest, mean] = animalFillDifference(qt, ours);
            EXPECT_LE(largest, 64);
            EXPECT_LT(mean, 0.5);
            EXPECT_NE(qt, renderArt({100, 80}, dpr, [](QPainter& p) {
                          p.fillRect(QRectF(0, 40, 100, 40), QColor(40, 120, 200, 160));
                      })); // the case drew something
        }
    }
}

TEST(AnimalFill, LeavesClippedFillsToQt)
{
    // The bee's stripes are clipped to its body: a clip must hold for every brush.
    const QRectF clip(30, 20, 20, 20);
    const QImage image = renderArt({100, 80}, 1, [&](QPainter& p) {
        QPainterPath body;
        body.addRect(clip);
        p.setClipPath(body);
        AnimalFill::fillEllipse(p, QRectF(0, 0, 100, 80), QColor::fromRgbF(1, 0, 0, 0.5f));
    });
    for (const QPoint inside : {QPoint(35, 25), QPoint(45, 35)})
        EXPECT_GT(qAlpha(image.pixel(inside)), 100);
    for (const QPoint outside : {QPoint(10, 40), QPoint(70, 40), QPoint(40, 5), QPoint(40, 60)})
        EXPECT_EQ(qAlpha(image.pixel(outside)), 0);
}

// Saturation alone runs on the premultiplied pixels; it must give the straight-colour result of the other filters.
TEST(ColorAdjust, SaturationAloneMatchesTheStraightColourFilter)
{
    QImage image(64, 4, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 4; ++y) {
            const int alpha = y == 0 ? 255 : y == 1 ? 128 : y == 2 ? 17 : 0;
            const QColor c = QColor::fromHsv((x * 37) % 360, 40 + (x * 53) % 216, 30 + (x * 91) % 226, alpha);
            image.setPixel(x, y, qPremultiply(c.rgba()));
        }
    }
    for (const double saturation : {1.22, 0.4, 2.5}) {
        SCOPED_TRACE(saturation);
        QImage fast = image;
        ColorAdjust{saturation, 0, 1}.apply(fast);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb before = image.pixel(x, y);
                const QRgb after = fast.pixel(x, y);
                ASSERT_EQ(qAlpha(after), qAlpha(before));
                if (qAlpha(before) == 0) {
                    EXPECT_EQ(after, 0u);
                    continue;
                }
                for (const int channel : {qRed(after), qGreen(after), qBlue(after)})
                    EXPECT_LE(channel, qAlpha(after)); // never past the opacity, so never wrapped
                const Rgb expected =
                    ColorAdjust{saturation, 0, 1}.apply(Rgb::fromQColor(QColor::fromRgba(qUnpremultiply(before))));
                const QRgb straight = qUnpremultiply(after);
                // A premultiplied pixel of opacity 17 holds its colour in 17 levels; allow what that loses.
                const int tolerance = qAlpha(before) == 255 ? 1 : qAlpha(before) == 128 ? 3 : 16;
                EXPECT_NEAR(qRed(straight), expected.r * 255, tolerance) << x << "," << y;
                EXPECT_NEAR(qGreen(straight), expected.g * 255, tolerance) << x << "," << y;
                EXPECT_NEAR(qBlue(straight), expected.b * 255, tolerance) << x << "," << y;
            }
        }
    }
}

} // namespace wren
