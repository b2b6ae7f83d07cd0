#include "Features/Focus/PlantPixmapCache.h"
#include "Features/Focus/Shop/ShopCardPainting.h"
#include "Features/Focus/Shop/TreeCard.h"
#include "WrenCore/Focus/TreeShop.h"
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace wren {

namespace {

using Status = TreeShop::Status;

const QColor kShopTestAccent(230, 20, 160);

QImage renderShopCard(const Status& status, bool legendary, TreeSpecies species = TreeSpecies::oak,
                      const QColor& text = Qt::black)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, kShopTestAccent);
    palette.setColor(QPalette::WindowText, text);
    const ShopCardParams params{species, status, palette, QGuiApplication::font()};
    const QSizeF size = legendary ? QSizeF(360, ShopCard::legendaryHeight(360, params)) : ShopCard::smallSize;
    QImage image(size.toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (legendary)
        paintLegendaryCard(painter, QRectF(QPointF(0, 0), size), params);
    else
        paintTreeCard(painter, QRectF(QPointF(0, 0), size), params);
    painter.end();
    return image;
}

/// The mean opacity (0...255) of the image's pixels inside `region` (points).
double meanShopAlpha(const QImage& image, const QRectF& region)
{
    const double ratio = image.devicePixelRatio();
    const QRect pixels(QPointF(region.topLeft() * ratio).toPoint(), QPointF(region.bottomRight() * ratio).toPoint());
    double sum = 0;
    int count = 0;
    for (int y = pixels.top(); y < pixels.bottom(); ++y) {
        for (int x = pixels.left(); x < pixels.right(); ++x) {
            sum += qAlpha(image.pixel(x, y));
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

} // namespace

TEST(ShopCardRender, TheSelectedRingHoldsTheAccentAndOthersDoNot)
{
    EXPECT_TRUE(test::ImageProbe(renderShopCard(Status::selected(), false)).contains(kShopTestAccent, 4));
    EXPECT_TRUE(test::ImageProbe(renderShopCard(Status::selected(), true)).contains(kShopTestAccent, 4));
    EXPECT_FALSE(test::ImageProbe(renderShopCard(Status::owned(), false)).contains(kShopTestAccent, 4));
    // The wide card that is not selected has its gold ring instead.
    EXPECT_TRUE(test::ImageProbe(renderShopCard(Status::owned(), true)).contains(QColor(237, 166, 26), 4));
}

TEST(ShopCardRender, ALockedPreviewIsFainterThanAnOwnedOne)
{
    // The preview's middle, clear of the lock and the texts.
    const QRectF small(16, 30, 50, 35);
    EXPECT_LT(meanShopAlpha(renderShopCard(Status::buyable(20), false), small),
              meanShopAlpha(renderShopCard(Status::owned(), false), small) * 0.75);
    const QRectF wide(14, 30, 60, 40);
    EXPECT_LT(meanShopAlpha(renderShopCard(Status::needsCoins(5000, 10), true), wide),
              meanShopAlpha(renderShopCard(Status::owned(), true), wide) * 0.8);
}

/// The pixels where `image` has ink, or where it is much more opaque than `other`.
QRect shopInkBounds(const QImage& image, const QImage* other = nullptr)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Against `other`, the card's faint fill (5 % of the text colour) does not count; the text's strokes do.
            const bool ink = other != nullptr ? qAlpha(image.pixel(x, y)) - qAlpha(other->pixel(x, y)) > 80
                                              : qAlpha(image.pixel(x, y)) > 24;
            if (ink)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The parrot's tail hangs under its perch and a cat's tail sweeps sideways: no plant reaches the card's edges or
// its name.
TEST(ShopCardRender, EveryPlantKeepsOffTheCardsEdgesAndItsName)
{
    for (const TreeShop::Tab tab : TreeShop::available()) {
        for (const TreeSpecies species : TreeShop::plants(tab)) {
            SCOPED_TRACE(toString(species).toStdString());
            // With clear text and an owned status only the plant is drawn; black text adds the name and status.
            const QImage plant = renderShopCard(Status::owned(), false, species, Qt::transparent);
            const QImage card = renderShopCard(Status::owned(), false, species);
            const QRect ink = shopInkBounds(plant);
            const QRect text = shopInkBounds(card, &plant);
            ASSERT_FALSE(ink.isEmpty());
            ASSERT_FALSE(text.isEmpty());
            const double ratio = plant.devicePixelRatio();
            EXPECT_GE(ink.left(), ShopCard::previewInset * ratio - 1);
            EXPECT_LE(ink.right(), (ShopCard::smallSize.width() - ShopCard::previewInset) * ratio);
            EXPECT_LT(ink.bottom(), text.top());
        }
    }
}

TEST(ShopCardRender, ARenderIsRepeatable)
{
    for (const bool legendary : {false, true}) {
        SCOPED_TRACE(legendary);
        const QImage first = renderShopCard(Status::needsCoins(120, 30), legendary);
        PlantPixmapCache::clear(); // the second draws its preview afresh
        EXPECT_EQ(first, renderShopCard(Status::needsCoins(120, 30), legendary));
    }
}

TEST(ShopCardRender, TheCacheKeepsOnePicturePerSpeciesScaleAndRatio)
{
    PlantPixmapCache::clear();
    const QPixmap first = PlantPixmapCache::pixmap(TreeSpecies::oak, 0.3, 2);
    EXPECT_EQ(PlantPixmapCache::pixmap(TreeSpecies::oak, 0.3, 2).cacheKey(), first.cacheKey());
    EXPECT_EQ(PlantPixmapCache::size(), 1);
    PlantPixmapCache::pixmap(TreeSpecies::oak, 0.38, 2);
    PlantPixmapCache::pixmap(TreeSpecies::oak, 0.3, 1);
    PlantPixmapCache::pixmap(TreeSpecies::cherry, 0.3, 2);
    EXPECT_EQ(PlantPixmapCache::size(), 4);
    // The stage scaled about its centre: 0.3 makes the 200-point stage 60 points, with its bleed around it.
    EXPECT_DOUBLE_EQ(first.devicePixelRatio(), 2);
    const QRectF placed = PlantPixmapCache::placement(QRectF(10, 10, 60, 60), 0.3);
    EXPECT_NEAR(placed.width() * 2, first.width(), 1);
    EXPECT_NEAR(placed.left(), 10 - 24 * 0.3, 1e-9);
    // Something is drawn, and it stands on the stage.
    const test::ImageProbe probe(first.toImage());
    ASSERT_GT(probe.countedPixels(), 100);
    EXPECT_GT(probe.opaqueBox().bottom(), 0.5 * placed.height());
}

TEST(ShopCardRender, TheCacheDropsTheLeastRecentlyUsedPicturesPastItsBudget)
{
    PlantPixmapCache::clear();
    const QPixmap oldest = PlantPixmapCache::pixmap(TreeSpecies::oak, 2.0, 2);
    const QPixmap recent = PlantPixmapCache::pixmap(TreeSpecies::pine, 2.0, 2);
    const std::size_t perPicture = PlantPixmapCache::bytes() / 2;
    // More large pictures than the budget holds; the pine is looked at again after each.
    const int extra = static_cast<int>(PlantPixmapCache::byteBudget / perPicture) + 2;
    for (int step = 1; step <= extra; ++step) {
        PlantPixmapCache::pixmap(TreeSpecies::cherry, 2.0 + step / 100.0, 2);
        PlantPixmapCache::pixmap(TreeSpecies::pine, 2.0, 2);
    }
    EXPECT_LE(PlantPixmapCache::bytes(), PlantPixmapCache::byteBudget);
    EXPECT_EQ(PlantPixmapCache::pixmap(TreeSpecies::pine, 2.0, 2).cacheKey(), recent.cacheKey());
    EXPECT_NE(PlantPixmapCache::pixmap(TreeSpecies::oak, 2.0, 2).cacheKey(), oldest.cacheKey());
    PlantPixmapCache::clear();
    EXPECT_EQ(PlantPixmapCache::bytes(), 0u);
}

TEST(ShopCardRender, TheCardKeepsItsSizeAndSpeaksItsStatus)
{
    TreeCard card(TreeSpecies::capybara, Status::needsCoins(2500, 100));
    EXPECT_EQ(card.size(), QSize(82, 112));
    EXPECT_EQ(card.sizeHint(), QSize(82, 112));
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Capybara, 2500 coins. You need 100 more"));
}

} // namespace wren
