/*
 * Checks the shop's rules as plain functions, with no widget shown. Most tests hold a table that
 * pairs inputs with the expected result and run each row through the function under a
 * SCOPED_TRACE, so a failure names its row. The statuses carry the numbers: the first argument of
 * needsCoins is the price, the second the coins still missing. Fonts come from QGuiApplication, so
 * the application object must exist before these tests run.
 */
#include "Features/Focus/Shop/CardLook.h"
#include "Features/Focus/Shop/CardText.h"
#include "Features/Focus/Shop/FitName.h"
#include "Features/Focus/Shop/ShopRows.h"
#include "Features/Focus/Shop/ShopTap.h"
#include "WrenCore/Focus/TreeShop.h"
#include "support/WrenTest.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>

namespace wren {

namespace {

using Status = TreeShop::Status;
using Tap = ShopTap::Decision;

} // namespace

TEST(ShopTap, EachStatusHasItsReaction)
{
    // The number beside the kind is the shortfall: needsCoins(120, 30) must give 30, not the price
    // of 120. The other reactions carry 0.
    const struct
    {
        Status status;
        Tap decision;
    } rows[] = {
        {Status::buyable(120), {Tap::Kind::Confirm, 0}},
        {Status::needsCoins(120, 30), {Tap::Kind::Shortfall, 30}},
        {Status::owned(), {Tap::Kind::Select, 0}},
        {Status::selected(), {Tap::Kind::Close, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.status.kind));
        EXPECT_EQ(ShopTap::decide(row.status), row.decision);
    }
}

// Ten cards split as 4 + 4 + 2. A multiple of four must not leave an empty row behind, and no
// cards give no rows at all.
TEST(ShopRows, FullRowsOfFourThenTheRest)
{
    // The parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(shopRows(10), (QList<int>{4, 4, 2}));
    EXPECT_EQ(shopRows(4), (QList<int>{4}));
    EXPECT_EQ(shopRows(6), (QList<int>{4, 2}));
    EXPECT_EQ(shopRows(11), (QList<int>{4, 4, 3}));
    EXPECT_EQ(shopRows(0), QList<int>{});
    // The tabs of the catalogue.
    EXPECT_EQ(shopRows(TreeShop::plants(TreeShop::Tab::trees).size()), (QList<int>{4, 4, 2}));
    // Eleven animals make 4 + 4 + 3; adding a plant to the catalogue changes these two
    // expectations.
    EXPECT_EQ(shopRows(TreeShop::plants(TreeShop::Tab::animals).size()), (QList<int>{4, 4, 3}));
}

TEST(CardLook, EveryStatusOnBothCards)
{
    using Tint = CardLook::Tint;
    // Buyable and too-dear cards look alike, so the missing coins show in the text and not in the
    // look. Selection wins over gold: a selected wide card has the same accent fill and ring as a
    // small one.
    const struct
    {
        Status status;
        bool legendary;
        double opacity;
        bool locked;
        Tint fill;
        double fillAlpha;
        Tint ring;
        double ringAlpha;
        double ringWidth;
    } rows[] = {
        {Status::selected(), false, 1, false, Tint::accent, 0.14, Tint::accent, 1, 2},
        {Status::owned(), false, 1, false, Tint::primary, 0.05, Tint::none, 0, 0},
        {Status::buyable(20), false, 0.55, true, Tint::primary, 0.05, Tint::none, 0, 0},
        {Status::needsCoins(120, 30), false, 0.55, true, Tint::primary, 0.05, Tint::none, 0, 0},
        {Status::selected(), true, 1, false, Tint::accent, 0.14, Tint::accent, 1, 2},
        {Status::owned(), true, 1, false, Tint::gold, 0.08, Tint::gold, 0.6, 1.2},
        {Status::buyable(5000), true, 0.6, true, Tint::gold, 0.08, Tint::gold, 0.6, 1.2},
        {Status::needsCoins(5000, 10), true, 0.6, true, Tint::gold, 0.08, Tint::gold, 0.6, 1.2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.status.kind) << (row.legendary ? " wide" : " small"));
        const CardLook look = CardLook::of(row.status, row.legendary);
        EXPECT_DOUBLE_EQ(look.previewOpacity, row.opacity);
        EXPECT_EQ(look.locked, row.locked);
        EXPECT_EQ(look.fill, row.fill);
        EXPECT_DOUBLE_EQ(look.fillAlpha, row.fillAlpha);
        EXPECT_EQ(look.ring, row.ring);
        EXPECT_DOUBLE_EQ(look.ringAlpha, row.ringAlpha);
        EXPECT_DOUBLE_EQ(look.ringWidth, row.ringWidth);
    }
}

TEST(CardLook, ColoursComeFromTheAppearance)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(10, 120, 240));
    palette.setColor(QPalette::WindowText, QColor(20, 20, 20));
    const CardLook selected = CardLook::of(Status::selected(), false);
    EXPECT_EQ(selected.ringColor(palette), QColor(10, 120, 240));
    // The alpha is stored as an integer, so it comes back rounded; even in 8 bits 0.14 would be
    // 36/255 = 0.1412, within the tolerance.
    EXPECT_NEAR(selected.fillColor(palette).alphaF(), 0.14, 0.005);
    // A card without a ring still answers with a colour, which must be fully transparent.
    EXPECT_EQ(CardLook::of(Status::owned(), false).ringColor(palette).alpha(), 0);
    const QColor goldRing = CardLook::of(Status::owned(), true).ringColor(palette);
    // rgb() reports an opaque colour, so this compares the gold alone and the next line its alpha.
    EXPECT_EQ(goldRing.rgb(), QColor(237, 166, 26).rgb());
    EXPECT_NEAR(goldRing.alphaF(), 0.6, 0.005);
}

TEST(CardText, SpokenTextsInPlainDigits)
{
    // Prices stay ungrouped, 5000 and not 5,000, and the word "Legendary" comes from the flag, not
    // from the name.
    const struct
    {
        const char* name;
        Status status;
        bool legendary;
        const char* spoken;
    } rows[] = {
        {"Bunny", Status::buyable(120), false, "Bunny, 120 coins. Tap to buy"},
        {"Bunny", Status::needsCoins(120, 30), false, "Bunny, 120 coins. You need 30 more"},
        {"Oak", Status::selected(), false, "Oak, selected"},
        {"Daisy", Status::owned(), false, "Daisy, owned. Tap to grow it next"},
        {"Ancient Elder", Status::buyable(5000), true, "Legendary Ancient Elder, 5000 coins. Tap to buy"},
        {"Ancient Elder", Status::needsCoins(5000, 1250), true,
         "Legendary Ancient Elder, 5000 coins. You need 1250 more"},
        {"Ancient Elder", Status::selected(), true, "Legendary Ancient Elder, selected"},
        {"Ancient Elder", Status::owned(), true, "Legendary Ancient Elder, owned. Tap to grow it next"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.spoken);
        EXPECT_EQ(CardText::spoken(QString::fromLatin1(row.name), row.status, row.legendary),
                  QString::fromLatin1(row.spoken));
    }
}

TEST(FitName, ShortNamesKeepTheirSizeLongOnesShrinkThenElide)
{
    QFont font = QGuiApplication::font();
    // A font set in points reports a pixel size of -1, so the size is fixed in pixels before it is
    // compared.
    font.setPixelSize(20);
    constexpr double width = 76;

    const FittedName shortName = fitName(QStringLiteral("Oak"), font, width);
    EXPECT_EQ(shortName.font.pixelSize(), 20);
    EXPECT_EQ(shortName.lines, QStringList{QStringLiteral("Oak")});

    // Forty characters: the smallest step, two lines, the second ending in an ellipsis, none wider than the card.
    const QString longName = QStringLiteral("Extraordinarily Magnificent Weeping Tree");
    ASSERT_EQ(longName.size(), 40);
    const FittedName fitted = fitName(longName, font, width);
    EXPECT_EQ(fitted.font.pixelSize(), 16);
    // Fatal, because the next line reads lines[1].
    ASSERT_EQ(fitted.lines.size(), 2);
    EXPECT_TRUE(fitted.lines[1].endsWith(QChar(0x2026))) << fitted.lines[1].toStdString();
    // Measured with the font that was chosen, 16 pixels, since the 20-pixel one would give wider
    // lines.
    const QFontMetricsF metrics(fitted.font);
    for (const QString& line : fitted.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width + 0.5) << line.toStdString();
}

} // namespace wren
