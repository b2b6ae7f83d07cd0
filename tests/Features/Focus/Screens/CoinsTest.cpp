/*
 * Checks how a coin is drawn and how an amount of coins is shown beside it. The painting tests
 * render into an off-screen image and examine its pixels with tolerances, while the widget tests
 * read sizes, texts and accessible names. The rolling change of a number is driven by a clock the
 * test sets itself, so nothing waits for real time.
 */
#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Coins/CoinIcon.h"
#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/NumericText.h"
#include "support/WrenTest.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace wren {

namespace {

QImage renderCoin(int size)
{
    const int margin = coinShadowMargin(size);
    QImage image(size + 2 * margin, size + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without this fill, the alpha checks on the margins
    // and the comparison of two renderings would read leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCoinIcon(painter, QRectF(margin, margin, size, size), CoinIconParams{});
    return image;
}

/// The pixel closest to `target` among the opaque ones, as its largest channel difference.
int closestOpaqueDistance(const QImage& image, QColor target)
{
    // Also the result when no pixel is opaque, which fails the upper limits used below.
    int best = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Skips the soft edge and the shadow, whose colours are blends. For what remains, a
            // pixel (230, 170, 30) against (237, 166, 26) counts as 7, its red difference.
            if (pixel.alpha() < 250)
                continue;
            best = std::min(best, std::max({std::abs(pixel.red() - target.red()),
                                            std::abs(pixel.green() - target.green()),
                                            std::abs(pixel.blue() - target.blue())}));
        }
    }
    return best;
}

} // namespace

TEST(CoinIcon, RingWidthsStopAtTheirMinimums)
{
    // The widths are 7 % and 3.5 % of the size, but at least 1 and 0.5. Size 20 gives 1.4 and 0.7;
    // size 10 would give 0.7 and 0.35 and is raised to both minimums.
    const struct
    {
        double size;
        CoinRingWidths widths;
    } rows[] = {{10, {1, 0.5}}, {20, {1.4, 0.7}}, {4, {1, 0.5}}, {64, {64 * 0.07, 64 * 0.035}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const CoinRingWidths widths = coinRingWidths(row.size);
        EXPECT_DOUBLE_EQ(widths.outer, row.widths.outer);
        EXPECT_DOUBLE_EQ(widths.inner, row.widths.inner);
    }
}

TEST(CoinIcon, PaintsGoldAndItsRingTheSameEveryTime)
{
    const QImage big = renderCoin(64);
    EXPECT_EQ(CoinAmount::gold().rgb(), qRgb(237, 166, 26));
    // The gradient reaches close to the coin gold at the bottom right; the ring is the dark gold at 75 % over it.
    EXPECT_LE(closestOpaqueDistance(big, CoinAmount::gold()), 12);
    EXPECT_LE(closestOpaqueDistance(big, coinRingColor()), 16);
    // The shadow falls below, not above: the bottom margin has ink, the top margin hardly any.
    const int margin = coinShadowMargin(64);
    EXPECT_GT(big.pixelColor(32 + margin, 64 + margin + 1).alpha(), 0);
    EXPECT_EQ(big.pixelColor(32 + margin, 0).alpha(), 0);

    EXPECT_EQ(renderCoin(64), big);
    // Scaled up first, because images of different sizes are unequal anyway. The small coin must
    // differ in its pixels too.
    EXPECT_NE(renderCoin(16).scaled(big.size()), big);
}

TEST(CoinIcon, KeepsRoomForItsShadowAndStaysSilent)
{
    CoinIcon icon(16);
    EXPECT_EQ(icon.shadowMargin(), 2); // ⌈1.28⌉
    // The 16 of the coin plus the margin of 2 on both sides.
    EXPECT_EQ(icon.sizeHint(), QSize(20, 20));
    // CoinAmount speaks the coins itself, so a name on the icon would be read in addition.
    EXPECT_TRUE(icon.accessibleName().isEmpty());
}

TEST(CoinAmount, TextsAndSpokenNames)
{
    // The plus is only for the eye: it also stands before 0 but is never spoken, while a minus is
    // kept in both. Large numbers get no group separators.
    const struct
    {
        qint64 amount;
        bool plus;
        const char* text;
        const char* spoken;
    } rows[] = {{25, true, "+25", "25 coins"},
                {25, false, "25", "25 coins"},
                {-5, false, "-5", "-5 coins"},
                {1234567, false, "1234567", "1234567 coins"},
                {0, true, "+0", "0 coins"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        CoinAmount amount(row.amount, row.plus, 16, TextStyle::body);
        EXPECT_EQ(amount.text(), QString::fromLatin1(row.text));
        EXPECT_EQ(amount.number().text(), QString::fromLatin1(row.text));
        EXPECT_EQ(amount.accessibleName(), QString::fromLatin1(row.spoken));
    }
}

TEST(CoinAmount, RollsWhenTheAmountChangesOnly)
{
    CoinAmount amount(10, false, 16, TextStyle::body);
    qint64 rollNow = 0;
    // The roll reads this variable as its time, so the test moves time by assigning to it.
    amount.number().setRollClock([&rollNow] { return rollNow; });
    EXPECT_FALSE(amount.number().isRolling()); // the first value just appears
    amount.setShowsPlus(true);
    EXPECT_EQ(amount.text(), QStringLiteral("+10"));
    EXPECT_FALSE(amount.number().isRolling());

    amount.setAmount(35);
    EXPECT_TRUE(amount.number().isRolling());
    EXPECT_EQ(amount.number().outgoingText(), QStringLiteral("+10"));
    // The spoken name has the new amount at once, while the old text is still rolling out.
    EXPECT_EQ(amount.accessibleName(), QStringLiteral("35 coins"));
    rollNow = NumericText::rollDurationMs;
    // Moving the clock alone changes nothing yet; this call makes the number look at it and
    // finish.
    amount.number().advanceRoll();
    EXPECT_FALSE(amount.number().isRolling());
    EXPECT_EQ(amount.number().text(), QStringLiteral("+35"));
}

TEST(CoinAmount, SitsAtItsIdealSizeWithTheShadowMargin)
{
    CoinAmount amount(25, true, 20, TextStyle::body);
    // Gives the widget its ideal size without a layout or a window.
    amount.adjustSize();
    const int margin = coinShadowMargin(20);
    EXPECT_EQ(amount.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // From left to right: margin, coin, a gap of 8, the number, margin. The height below is only a
    // lower limit, since the text may be taller than the coin.
    EXPECT_EQ(amount.size().width(), margin + 20 + 8 + amount.number().sizeHint().width() + margin);
    EXPECT_GE(amount.size().height(), 20 + 2 * margin);
}

} // namespace wren
