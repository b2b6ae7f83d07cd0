#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/AnimalArt.h"
#include "Features/Focus/Art/AnimalView.h"
#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/QuadrupedMetrics.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreeArt.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace wren {

namespace {

constexpr double animalRenderClock = 789'000'077.5;

/// The canvas of one flattened animal: its frame's centre lies at (130, 130).
constexpr QRectF animalCanvasFrame{30, 30, 200, 200};

QImage renderAnimal(const AnimalParams& params, double dpr = 1)
{
    const QRectF bounds = AnimalView::flattenedBounds;
    return renderArt(bounds.size(), dpr, [&](QPainter& p) { paintAnimal(p, animalCanvasFrame, params); });
}

/// A frame point of the animal (origin at the frame's centre) on the canvas.
QPointF onAnimalCanvas(QPointF framePoint)
{
    return framePoint + animalCanvasFrame.center();
}

/// Fails the running test on any Qt warning while it lives.
class AnimalWarningsFail
{
public:
    AnimalWarningsFail() { m_previous = qInstallMessageHandler(&AnimalWarningsFail::handle); }
    ~AnimalWarningsFail() { qInstallMessageHandler(m_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ADD_FAILURE() << "Qt said: " << message.toStdString();
    }
    QtMessageHandler m_previous = nullptr;
};

/// Pixels of `image` inside `region` (points) whose straight colour satisfies `match`: their count and their
/// bounding box in points.
template <class Match> std::pair<int, QRectF> animalPixelsWhere(const QImage& image, const QRectF& region, Match match)
{
    const double ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(region.topLeft() * ratio, region.size() * ratio).toAlignedRect() & image.rect();
    int count = 0;
    QRectF box;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = qUnpremultiply(image.pixel(x, y));
            if (qAlpha(pixel) < 200 || !match(pixel))
                continue;
            ++count;
            box = box.united(QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio));
        }
    }
    return {count, box};
}

} // namespace

TEST(AnimalRender, EveryGrownAnimalDrawsAndNoTwoLookAlike)
{
    std::vector<QImage> images;
    for (AnimalKind kind : allAnimalKinds) {
        SCOPED_TRACE(toString(kind).toStdString());
        images.push_back(renderAnimal({kind, 1, std::nullopt, 0}));
        EXPECT_GT(test::ImageProbe(images.back(), 128).countedPixels(), 2000);
        // Re-rendering the same inputs gives the same bytes.
        EXPECT_EQ(images.back(), renderAnimal({kind, 1, std::nullopt, 0}));
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j])
                << toString(allAnimalKinds[i]).toStdString() << " and " << toString(allAnimalKinds[j]).toStdString();
}

TEST(AnimalRender, ColoursAreSaturatedWithoutWrapping)
{
    const ColorAdjust saturate{AnimalView::saturation, 0, 1};
    // The royal chihuahua's crown gold and cape red come out 22 % more saturated.
    const test::ImageProbe chihuahua(renderAnimal({AnimalKind::royalChihuahua, 1, std::nullopt, 0}, 2));
    EXPECT_TRUE(chihuahua.contains(saturate.apply(Rgb{1, 0.88, 0.4}).toQColor(), 6));
    // The cape's front part starts from its red mixed 20 % toward white at the top.
    const Rgb capeTop = ColorMix::mix(Rgb{0.72, 0.1, 0.2}, SystemColors::white, 0.2);
    EXPECT_TRUE(chihuahua.contains(saturate.apply(capeTop).toQColor(), 6));
    EXPECT_FALSE(chihuahua.contains(capeTop.toQColor(), 2));

    // Saturating a red with a little blue pushes green below 0 and red above 1: clamped in each pixel, at full and
    // half cover, never wrapped round to a bright or dark byte.
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    const QColor red = QColor::fromRgbF(1, 0, 0.1f);
    image.setPixel(0, 0, qPremultiply(red.rgba()));
    image.setPixel(1, 0, qPremultiply(qRgba(red.red(), red.green(), red.blue(), 128)));
    saturate.apply(image);
    for (int x = 0; x < 2; ++x) {
        SCOPED_TRACE(x);
        const QRgb pixel = image.pixel(x, 0);
        EXPECT_EQ(qAlpha(pixel), x == 0 ? 255 : 128);
        EXPECT_EQ(qRed(pixel), qAlpha(pixel));
        EXPECT_EQ(qGreen(pixel), 0);
        EXPECT_LT(qBlue(pixel), qAlpha(pixel) / 10);
    }
}

TEST(AnimalRender, AnimalsGrowUpFromTheirFeet)
{
    for (AnimalKind kind :
         {AnimalKind::bunny, AnimalKind::blackCat, AnimalKind::gingerCat, AnimalKind::grumpyCat, AnimalKind::foxTerrier,
          AnimalKind::goldenRetriever, AnimalKind::royalChihuahua, AnimalKind::capybara, AnimalKind::yorkie}) {
        SCOPED_TRACE(toString(kind).toStdString());
        // Above the ground shadow's opacity (0.18): the animal itself. The feet line is read behind the head (the
        // baby chihuahua's ruff hangs below its chin).
        const test::ImageProbe baby(renderAnimal({kind, 0, std::nullopt, 0}), 80);
        const test::ImageProbe grown(renderAnimal({kind, 1, std::nullopt, 0}), 80);
        EXPECT_GT(grown.opaqueBox().width(), baby.opaqueBox().width() + 10);
        EXPECT_GT(grown.opaqueBox().height(), baby.opaqueBox().height() + 5);
        const QRectF hindQuarters(0, 0, onAnimalCanvas({-12, 0}).x(), 280);
        EXPECT_NEAR(grown.opaqueBox(hindQuarters).bottom(), baby.opaqueBox(hindQuarters).bottom(), 2);
        EXPECT_NEAR(grown.opaqueBox(hindQuarters).bottom(), onAnimalCanvas({0, 84}).y(), 3);
    }
    // The grown parrot's middle tail feather ends at y = 138, below the frame's bottom edge (100).
    const QRectF parrot = test::ImageProbe(renderAnimal({AnimalKind::parrot, 1, std::nullopt, 0}), 80).opaqueBox();
    EXPECT_NEAR(parrot.bottom(), onAnimalCanvas({0, 138}).y(), 1.01);
}

TEST(AnimalRender, SleepingEyesAreSlitsWithoutHighlights)
{
    const AnimalDesign design = *AnimalDesign::of(AnimalKind::gingerCat);
    const QuadrupedMetrics m = QuadrupedMetrics::of(design, 1);
    const auto isPupil = [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto isWhite = [](QRgb c) { return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235; };
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep);
        const QImage image = renderAnimal({AnimalKind::gingerCat, 1, std::nullopt, asleep ? 1.0 : 0.0}, 2);
        const double bob = asleep ? 0.28 * m.R : 0;
        for (const int s : {-1, 1}) {
            // S is 1 for the grown cat, so the eye sits where the head group puts it.
            const QPointF eye = onAnimalCanvas(m.headCentre + QPointF(0.42 * m.R * s, -0.1 * m.R + bob));
            const QRectF around(eye - QPointF(m.eye, m.eye), QSizeF(2 * m.eye, 2 * m.eye));
            const auto [pupilCount, pupil] = animalPixelsWhere(image, around, isPupil);
            const auto [whiteCount, white] = animalPixelsWhere(image, around, isWhite);
            if (asleep) {
                EXPECT_LE(pupil.height(), 1.01); // 0.072 e = 0.47 points, mostly blended into the fur
                EXPECT_EQ(whiteCount, 0);
            } else {
                ASSERT_GT(pupilCount, 0);
                EXPECT_NEAR(pupil.width(), m.eye, 1.01);
                EXPECT_NEAR(pupil.height(), 1.2 * m.eye, 1.01);
                EXPECT_GT(whiteCount, 0);
            }
        }
    }
}

TEST(AnimalRender, NonFiniteInputsDrawTheBabyTheGrownAnimalOrTheStillPose)
{
    const AnimalWarningsFail warnings;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (AnimalKind kind : allAnimalKinds) {
        SCOPED_TRACE(toString(kind).toStdString());
        const QImage baby = renderAnimal({kind, 0, std::nullopt, 0});
        EXPECT_EQ(renderAnimal({kind, nan, std::nullopt, 0}), baby);
        EXPECT_EQ(renderAnimal({kind, -inf, std::nullopt, 0}), baby);
        EXPECT_EQ(renderAnimal({kind, inf, std::nullopt, 0}), renderAnimal({kind, 1, std::nullopt, 0}));
        const QImage still = renderAnimal({kind, 0.5, std::nullopt, 0});
        EXPECT_NE(renderAnimal({kind, 0.5, animalRenderClock, 0}), still);
        for (const double t : {nan, inf, -inf})
            EXPECT_EQ(renderAnimal({kind, 0.5, t, 0}), still) << t;
    }
}

TEST(AnimalRender, ThePlantViewDrawsTheAnimalAtItsEasedGrowth)
{
    // paintTree scales the animal × 1.3 about the frame's foot; at progress 0.25 the growth is 0.2171875.
    const QRectF bleed = TreeArt::bleedBounds;
    const QRectF frame(-bleed.topLeft(), QSizeF(200, 200));
    TreeParams tree;
    tree.species = TreeSpecies::bunny;
    tree.progress = 0.25;
    const auto animalAt = [&](double growth) {
        return renderArt(bleed.size(), 2, [&](QPainter& p) {
            p.translate(frame.topLeft());
            p.translate(100, 200);
            p.scale(1.3, 1.3);
            p.translate(-100, -200);
            paintAnimal(p, QRectF(0, 0, 200, 200), {AnimalKind::bunny, growth, std::nullopt, 0});
        });
    };
    // Well above both ground shadows: the bunny alone. Its top and sides are far from the plant view's shadow.
    const QRectF inView =
        test::ImageProbe(renderArt(bleed.size(), 2, [&](QPainter& p) { paintTree(p, frame, tree); }), 200).opaqueBox();
    const QRectF eased = test::ImageProbe(animalAt(0.2171875), 200).opaqueBox();
    const QRectF linear = test::ImageProbe(animalAt(0.25), 200).opaqueBox();
    EXPECT_EQ(inView.top(), eased.top());
    EXPECT_EQ(inView.left(), eased.left());
    EXPECT_EQ(inView.right(), eased.right());
    EXPECT_NE(inView.top(), linear.top());
}

} // namespace wren
