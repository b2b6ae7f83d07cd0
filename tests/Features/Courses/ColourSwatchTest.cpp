/*
 * Checks the colour picker at two levels: the grid through its widgets, its signal and its
 * accessible state, and the painter through the pixels of a 24 by 24 image. The image starts
 * transparent, so alpha tells painted pixels from untouched ones. Expected fills are read from the
 * course palette, so a changed palette colour needs no change in the painter tests.
 */
#include "support/WrenTest.h"

#include "Features/Courses/ColourSwatch.h"
#include "Features/Courses/ColourSwatchGrid.h"
#include "Features/Courses/ColourSwatchPainter.h"
#include "Features/Shared/CoursePalette.h"

#include <QAccessible>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace wren {
namespace {

QImage renderSwatch(const SwatchLook& look)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintColourSwatch(painter, QRectF(0, 0, 24, 24), look);
    // Painting ends before the image is handed back, so no painter is still active on it when its
    // pixels are read.
    painter.end();
    return image;
}

int countSwatchPixels(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Asks for full opacity and more than 245 in each channel, which leaves out the half-blended
// pixels along the tick's edge.
bool isTickWhite(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

TEST(ColourSwatchGrid, NamesEverySlotAndChecksOnlyTheChosenOne)
{
    ColourSwatchGrid grid;
    // Stops here on a wrong count, because the loop below uses each swatch without a null check.
    ASSERT_EQ(grid.swatches().size(), 16);
    for (qint64 slot = 0; slot < 16; ++slot) {
        SCOPED_TRACE(slot);
        const ColourSwatch* swatch = grid.swatch(slot);
        EXPECT_EQ(swatch->slot(), slot);
        EXPECT_EQ(swatch->toolTip(), CoursePalette::names()[int(slot)]);
        EXPECT_EQ(swatch->accessibleName(), CoursePalette::names()[int(slot)]);
        EXPECT_EQ(swatch->size(), QSize(24, 24));
        EXPECT_FALSE(swatch->isChecked());
    }
    EXPECT_EQ(grid.swatch(15)->toolTip(), QStringLiteral("Sky"));
    // Slots run from 0 to 15, and a number on either side gives null instead of the nearest
    // swatch.
    EXPECT_EQ(grid.swatch(16), nullptr);
    EXPECT_EQ(grid.swatch(-1), nullptr);

    // Starting on slot 9 gives the click an old choice to clear. The spy is attached afterwards,
    // so it counts the click alone.
    grid.setSlot(9);
    QSignalSpy chosen(&grid, &ColourSwatchGrid::slotChosen);
    QTest::mouseClick(grid.swatch(2), Qt::LeftButton);
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(grid.slot(), 2);
    // Gathers each checked slot, so a tick left behind on 9 would show as well as one missing on
    // 2.
    QList<qint64> checked;
    for (const ColourSwatch* swatch : grid.swatches()) {
        if (swatch->isChecked())
            checked.append(swatch->slot());
    }
    EXPECT_EQ(checked, QList<qint64>{2});
    QAccessibleInterface* chosenAccessible = QAccessible::queryAccessibleInterface(grid.swatch(2));
    QAccessibleInterface* otherAccessible = QAccessible::queryAccessibleInterface(grid.swatch(9));
    ASSERT_NE(chosenAccessible, nullptr);
    ASSERT_NE(otherAccessible, nullptr);
    EXPECT_TRUE(chosenAccessible->state().checked);
    EXPECT_FALSE(otherAccessible->state().checked);

    // Clicking the chosen one keeps it; a slot outside the palette clears every tick.
    QTest::mouseClick(grid.swatch(2), Qt::LeftButton);
    EXPECT_TRUE(grid.swatch(2)->isChecked());
    grid.setSlot(99);
    EXPECT_FALSE(grid.swatch(2)->isChecked());
    EXPECT_EQ(grid.slot(), 99);
}

TEST(ColourSwatchGrid, LaysOutEightColumnsOfTwoRows)
{
    ColourSwatchGrid grid;
    grid.adjustSize();
    // The grid is not shown, so its layout is applied by hand before positions are read.
    grid.layout()->setGeometry(grid.rect());
    // Swatches of 24 px with gaps of 8 px give 248 by 56, and each column or row starts 32 px
    // after the one before.
    EXPECT_EQ(grid.size(), QSize(8 * 24 + 7 * 8, 2 * 24 + 8));
    EXPECT_EQ(grid.swatch(7)->geometry().topLeft(), QPoint(7 * 32, 0));
    EXPECT_EQ(grid.swatch(8)->geometry().topLeft(), QPoint(0, 32));
}

TEST(ColourSwatchPainter, FillsTheSlotsColourAndTicksOnlyWhenSelected)
{
    for (qint64 slot = 0; slot < 16; ++slot) {
        SCOPED_TRACE(slot);
        const ThemeColor colour = CoursePalette::color(slot);
        // After the slot come the dark, selected and focused flags, then the ring's colour.
        const QImage plain = renderSwatch({slot, false, false, false, {}});
        const QImage selected = renderSwatch({slot, false, true, false, {}});
        // A circle across the full 24 px covers about 452 pixels, so 300 allows an inset but fails
        // on a missing or much smaller fill.
        EXPECT_GT(countSwatchPixels(plain, [](QRgb pixel) { return qAlpha(pixel) > 0; }), 300);
        // Off the tick, inside the circle: the slot's own colour.
        EXPECT_EQ(QColor(plain.pixel(12, 3)), colour.light);
        EXPECT_EQ(QColor(selected.pixel(12, 3)), colour.light);
        // The corners stay clear: a circle, not a square.
        EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0);
        EXPECT_EQ(countSwatchPixels(plain, isTickWhite), 0);
        EXPECT_GT(countSwatchPixels(selected, isTickWhite), 6);
        // The same look painted twice must match pixel for pixel, so nothing may carry over
        // between calls.
        EXPECT_EQ(renderSwatch({slot, false, true, false, {}}), selected);

        const QImage dark = renderSwatch({slot, true, false, false, {}});
        EXPECT_EQ(QColor(dark.pixel(12, 3)), colour.dark);
        // Some slots may have one colour for both themes. The images must differ exactly when the
        // two colours do.
        EXPECT_EQ(dark != plain, colour.dark != colour.light);
    }
}

TEST(ColourSwatchPainter, RingsTheFocusedSwatch)
{
    const QImage plain = renderSwatch({3, false, false, false, Qt::blue});
    const QImage focused = renderSwatch({3, false, false, true, Qt::blue});
    // The ring on the circle's edge, then a gap before the smaller fill.
    EXPECT_EQ(QColor(focused.pixel(12, 1)), QColor(Qt::blue));
    // Not required to be fully clear, since smoothed edges of the ring and the fill may reach into
    // this row.
    EXPECT_LT(qAlpha(focused.pixel(12, 2)), 64);
    EXPECT_EQ(QColor(focused.pixel(12, 5)), CoursePalette::color(3).light);
    // Without focus the fill already covers this row, although a ring colour is passed: the flag,
    // not the colour, shrinks the fill.
    EXPECT_EQ(QColor(plain.pixel(12, 2)), CoursePalette::color(3).light);
}

} // namespace
} // namespace wren
