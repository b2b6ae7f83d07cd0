/*
 * Checks the shop's rules: whether a species is selected, owned, buyable or too dear, which tab
 * shows it, and how the purchase texts read. The functions under test take ownership, selection,
 * balance and locale as arguments, so the tests hand no state to one another. Tab contents are
 * checked against written-out lists and again by walking the whole species list, which catches a
 * species that is shown twice or not at all.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/TreeShop.h"

#include <limits>

namespace wren {
namespace {

using S = TreeSpecies;
using Status = TreeShop::Status;
using Tab = TreeShop::Tab;

// Fixed so that the digit grouping in the expected texts does not depend on the locale of the
// machine.
const QLocale english(QStringLiteral("en_US"));

TEST(TreeShopStatus, OwnershipComesFirstThenThePrice)
{
    struct Case
    {
        const char* name;
        TreeSpecies species;
        QSet<TreeSpecies> owned;
        TreeSpecies selected;
        qint64 balance;
        Status status;
    };
    // The true shortfall at this balance, 5000 minus the smallest qint64, does not fit in a
    // qint64, so the last row expects it clamped to the largest one.
    const qint64 lowest = std::numeric_limits<qint64>::min();
    // needsCoins carries the price and then the missing amount: a bunny at 120 with 100 coins
    // lacks 20. A debt widens the gap, so a daisy at 20 with -30 coins lacks 50. A balance equal
    // to the price is enough to buy. Ownership is decided before the balance, so an owned plant
    // stays owned even at -500.
    const Case cases[] = {
        {"oak selected", S::oak, {S::oak}, S::oak, 100, Status::selected()},
        {"daisy affordable", S::daisy, {S::oak}, S::oak, 100, Status::buyable(20)},
        {"pine at exactly the balance", S::pine, {S::oak}, S::oak, 100, Status::buyable(100)},
        {"bunny too dear", S::bunny, {S::oak}, S::oak, 100, Status::needsCoins(120, 20)},
        {"one coin short", S::pine, {S::oak}, S::oak, 99, Status::needsCoins(100, 1)},
        {"oak owned but not selected", S::oak, {S::oak, S::daisy}, S::daisy, 100, Status::owned()},
        {"daisy selected", S::daisy, {S::oak, S::daisy}, S::daisy, 100, Status::selected()},
        {"owned with a negative balance", S::elder, {S::oak, S::elder}, S::oak, -500, Status::owned()},
        {"owned with a zero balance shows no price", S::daisy, {S::oak, S::daisy}, S::oak, 0, Status::owned()},
        {"negative balance", S::daisy, {S::oak}, S::oak, -30, Status::needsCoins(20, 50)},
        {"damaged balance saturates",
         S::elder,
         {S::oak},
         S::oak,
         lowest,
         Status::needsCoins(5000, std::numeric_limits<qint64>::max())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeShop::status(c.species, c.owned, c.selected, c.balance), c.status);
    }
}

TEST(TreeShopTabs, EachTabShowsItsKindsWithTheLegendaryApart)
{
    struct Case
    {
        Tab tab;
        const char* raw;
        const char* title;
        QList<PlantKind> kinds;
        QList<TreeSpecies> plants;
        QList<TreeSpecies> legendary;
    };
    // Lists are compared in order, so a reordered species fails as much as a missing one. The
    // elder is of kind tree but is expected only under legendary, apart from the regular plants of
    // its tab.
    const Case cases[] = {
        {Tab::trees,
         "trees",
         "Trees",
         {PlantKind::tree},
         {S::oak, S::pine, S::cherry, S::birch, S::maple, S::ginkgo, S::palm, S::jacaranda, S::willow, S::baobab},
         {S::elder}},
        {Tab::flowers, "flowers", "Flowers", {PlantKind::flower}, {S::daisy, S::tulip, S::sunflower, S::lavender}, {}},
        {Tab::fruitVeg,
         "fruitVeg",
         "Fruit & Veg",
         {PlantKind::fruit, PlantKind::vegetable},
         {S::tomato, S::carrot, S::strawberry, S::pumpkin, S::apple, S::grapevine},
         {}},
        {Tab::animals,
         "animals",
         "Animals",
         {PlantKind::animal},
         {S::bee, S::bunny, S::parrot, S::blackCat, S::gingerCat, S::grumpyCat, S::yorkie, S::foxTerrier,
          S::goldenRetriever, S::royalChihuahua, S::capybara},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(TreeShop::toString(c.tab), c.raw);
        EXPECT_EQ(fromString<Tab>(QString::fromUtf8(c.raw)), c.tab);
        EXPECT_EQ(TreeShop::title(c.tab), c.title);
        EXPECT_EQ(TreeShop::kinds(c.tab), c.kinds);
        EXPECT_EQ(TreeShop::plants(c.tab), c.plants);
        EXPECT_EQ(TreeShop::legendary(c.tab), c.legendary);
    }
    EXPECT_EQ(TreeShop::available(), (QList<Tab>{Tab::trees, Tab::flowers, Tab::fruitVeg, Tab::animals}));

    // Only the exact raw text is read: display titles, a capitalised raw value, a singular and the
    // empty string are refused.
    for (const char16_t* text : {u"Fruit & Veg", u"FruitVeg", u"Trees", u"tree", u""})
        EXPECT_EQ(fromString<Tab>(text), std::nullopt) << QString::fromUtf16(text).toStdString();
}

TEST(TreeShopTabs, EverySpeciesIsOnExactlyOneTab)
{
    struct Case
    {
        TreeSpecies species;
        Tab tab;
    };
    const Case cases[] = {{S::elder, Tab::trees},      {S::oak, Tab::trees},        {S::apple, Tab::fruitVeg},
                          {S::pumpkin, Tab::fruitVeg}, {S::capybara, Tab::animals}, {S::lavender, Tab::flowers}};
    for (const Case& c : cases)
        EXPECT_EQ(TreeShop::tabFor(c.species), c.tab) << toString(c.species).toStdString();

    for (TreeSpecies species : allTreeSpecies) {
        int shownOn = 0;
        // Summing over both lists of each tab exposes an omission as 0 and a duplicate as 2. The
        // check that follows ties tabFor to the tab that really lists the species.
        for (Tab tab : TreeShop::allTabs)
            shownOn += TreeShop::plants(tab).count(species) + TreeShop::legendary(tab).count(species);
        EXPECT_EQ(shownOn, 1) << toString(species).toStdString();
        const Tab tab = TreeShop::tabFor(species);
        EXPECT_TRUE(TreeShop::plants(tab).contains(species) || TreeShop::legendary(tab).contains(species))
            << toString(species).toStdString();
    }
}

TEST(TreeShopTabs, RegularAndLegendaryTreesSplitTheSpecies)
{
    const QList<TreeSpecies> regular = TreeShop::regularTrees();
    // These 31 and the single legendary one make up the 32 species. Regular here means not
    // legendary and covers animals too, which is why the last entry is the capybara.
    EXPECT_EQ(regular.size(), 31);
    EXPECT_EQ(regular.front(), S::oak);
    EXPECT_EQ(regular.back(), S::capybara);
    EXPECT_FALSE(regular.contains(S::elder));
    EXPECT_EQ(TreeShop::legendaryTrees(), QList<TreeSpecies>{S::elder});
}

TEST(TreeShopTexts, PurchaseDialogueAndShortfall)
{
    EXPECT_EQ(TreeShop::purchaseTitle(S::elder, english), "Buy Ancient Elder for 5,000 coins?");
    // The locale changes only the digit grouping, 5.000 against 5,000; the words stay English.
    EXPECT_EQ(TreeShop::purchaseTitle(S::elder, QLocale(QStringLiteral("de_DE"))),
              "Buy Ancient Elder for 5.000 coins?");
    EXPECT_EQ(TreeShop::purchaseTitle(S::daisy, english), "Buy Daisy for 20 coins?");

    // The second argument is the balance before the purchase, and the text shows what is left: 100
    // - 20 = 80.
    EXPECT_EQ(TreeShop::purchaseMessage(S::daisy, 100, english),
              "You'll have 80 coins left. It is what you will grow next.");
    EXPECT_EQ(TreeShop::purchaseMessage(S::pine, 100, english),
              "You'll have 0 coins left. It is what you will grow next.");
    EXPECT_EQ(TreeShop::purchaseMessage(S::capybara, 12500, english),
              "You'll have 10,000 coins left. It is what you will grow next.");

    // Here the second argument is the missing amount and not the balance. The 20 is what status
    // reports for a bunny at 120 with 100 coins in hand.
    EXPECT_EQ(TreeShop::shortfallMessage(S::bunny, 20, english),
              "You need 20 more coins for the Bunny. Every focused minute earns a coin.");
    EXPECT_EQ(TreeShop::shortfallMessage(S::elder, 1, english),
              "You need 1 more coins for the Ancient Elder. Every focused minute earns a coin.");
    EXPECT_EQ(TreeShop::shortfallMessage(S::elder, 4900, english),
              "You need 4,900 more coins for the Ancient Elder. Every focused minute earns a coin.");
}

} // namespace
} // namespace wren
