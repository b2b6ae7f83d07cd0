/*
 * Pins the species table and the plant kinds: raw texts, names, prices, order and grouping. Other
 * expectations rest on the order of allTreeSpecies, since each enumerator's number is its
 * position, prices rise along it and plantsOf returns its results in it. A new species therefore
 * affects the counts here as well as the lists.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/TreeSpecies.h"

#include <QSet>

namespace wren {
namespace {

using S = TreeSpecies;

TEST(TreeSpecies, ReadsRawValuesExactly)
{
    const std::optional<TreeSpecies> chihuahua = fromString<TreeSpecies>(u"royalChihuahua");
    // Ends the test if the text was not recognised, because the lines below dereference the
    // optional.
    ASSERT_EQ(chihuahua, S::royalChihuahua);
    EXPECT_EQ(static_cast<int>(*chihuahua), 27);
    EXPECT_EQ(speciesPrice(*chihuahua), 1100);
    EXPECT_EQ(speciesKind(*chihuahua), PlantKind::animal);
    EXPECT_EQ(speciesName(*chihuahua), "Royal Chihuahua");

    // Matching is exact, so a different case, a trailing space or a display name in lower case is
    // not recognised.
    for (const char16_t* text : {u"RoyalChihuahua", u"Oak", u"", u"welcome-bonus", u"oak ", u"cherry blossom"})
        EXPECT_EQ(fromString<TreeSpecies>(text), std::nullopt) << QString::fromUtf16(text).toStdString();
}

TEST(TreeSpecies, EveryRawValueRoundTripsAndTheTableRisesInPrice)
{
    ASSERT_EQ(allTreeSpecies.size(), 32u);
    QSet<QString> raws;
    for (size_t i = 0; i < allTreeSpecies.size(); ++i) {
        const TreeSpecies species = allTreeSpecies[i];
        EXPECT_EQ(static_cast<size_t>(species), i);
        EXPECT_EQ(fromString<TreeSpecies>(toString(species)), species);
        raws.insert(toString(species));
        // The first entry has no predecessor, and i - 1 would wrap around for an unsigned 0. The
        // comparison is strict, so two species may not share a price and a new one has to be
        // placed by its price.
        if (i > 0) {
            EXPECT_GT(speciesPrice(species), speciesPrice(allTreeSpecies[i - 1])) << toString(species).toStdString();
        }
    }
    // A set drops duplicates, so 32 entries mean that no two species share a raw text.
    EXPECT_EQ(raws.size(), 32);
    EXPECT_EQ(QSet<TreeSpecies>(allTreeSpecies.begin(), allTreeSpecies.end()).size(), 32);
    EXPECT_EQ(toString(S::cherry), "cherry");
    EXPECT_EQ(speciesName(S::cherry), "Cherry Blossom");
}

TEST(TreeSpecies, OakIsTheFreeDefaultAndElderTheOneLegendary)
{
    EXPECT_EQ(defaultSpecies(), S::oak);
    EXPECT_EQ(allTreeSpecies.front(), S::oak);
    EXPECT_EQ(allTreeSpecies.back(), S::elder);

    int free = 0;
    int legendary = 0;
    for (TreeSpecies species : allTreeSpecies) {
        // Each bool adds 0 or 1. A total of one, together with the separate checks on oak and
        // elder, rules out a second free or legendary species.
        free += isFree(species);
        legendary += isLegendary(species);
    }
    EXPECT_EQ(free, 1);
    EXPECT_EQ(legendary, 1);
    EXPECT_TRUE(isFree(S::oak));
    EXPECT_FALSE(isLegendary(S::oak));
    EXPECT_EQ(speciesKind(S::oak), PlantKind::tree);
    EXPECT_TRUE(isLegendary(S::elder));
    EXPECT_FALSE(isFree(S::elder));
    EXPECT_EQ(speciesPrice(S::elder), 5000);
    EXPECT_EQ(speciesKind(S::elder), PlantKind::tree);
    EXPECT_EQ(speciesName(S::elder), "Ancient Elder");
}

TEST(TreeSpecies, PlantsOfKindsKeepDeclarationOrder)
{
    EXPECT_EQ(plantsOf({PlantKind::animal}),
              (QList<TreeSpecies>{S::bee, S::bunny, S::parrot, S::blackCat, S::gingerCat, S::grumpyCat, S::yorkie,
                                  S::foxTerrier, S::goldenRetriever, S::royalChihuahua, S::capybara}));
    // Both kinds are merged into one list in declaration order, not placed one kind after the
    // other in the order they were asked for.
    EXPECT_EQ(plantsOf({PlantKind::fruit, PlantKind::vegetable}),
              (QList<TreeSpecies>{S::tomato, S::carrot, S::strawberry, S::pumpkin, S::apple, S::grapevine}));
    // The order of the argument and repeated kinds change nothing.
    EXPECT_EQ(plantsOf({PlantKind::vegetable, PlantKind::fruit, PlantKind::vegetable}),
              plantsOf({PlantKind::fruit, PlantKind::vegetable}));
    EXPECT_EQ(plantsOf({PlantKind::tree}),
              (QList<TreeSpecies>{S::oak, S::pine, S::cherry, S::birch, S::maple, S::ginkgo, S::palm, S::jacaranda,
                                  S::willow, S::baobab, S::elder}));
    EXPECT_EQ(plantsOf({PlantKind::flower}), (QList<TreeSpecies>{S::daisy, S::tulip, S::sunflower, S::lavender}));
    EXPECT_TRUE(plantsOf({}).isEmpty());

    // The shop tabs together cover every species exactly once.
    qsizetype covered = 0;
    // plantsOf takes a span, so one is built over each tab's list. The sizes are 11 + 4 + 6 + 11 =
    // 32, with the elder counted among the trees.
    for (const QList<PlantKind>& tab : shopTabs())
        covered += plantsOf(std::span<const PlantKind>(tab.data(), tab.size())).size();
    EXPECT_EQ(covered, 32);
}

TEST(PlantKind, RawValuesAndSectionTitles)
{
    const QStringList raws{"tree", "flower", "fruit", "vegetable", "animal"};
    const QStringList titles{"Trees", "Flowers", "Fruit", "Vegetables", "Animals"};
    // Both text lists follow the order of allPlantKinds and are indexed by its size, so a further
    // kind needs an entry in each of them.
    for (size_t i = 0; i < allPlantKinds.size(); ++i) {
        const PlantKind kind = allPlantKinds[i];
        EXPECT_EQ(toString(kind), raws[qsizetype(i)]);
        EXPECT_EQ(sectionTitle(kind), titles[qsizetype(i)]);
        EXPECT_EQ(fromString<PlantKind>(raws[qsizetype(i)]), kind);
    }
    EXPECT_EQ(fromString<PlantKind>(u"Tree"), std::nullopt);
    // Fruit and vegetables share one tab but keep their own section titles.
    EXPECT_EQ(shopTabs(), (QList<QList<PlantKind>>{{PlantKind::tree},
                                                   {PlantKind::flower},
                                                   {PlantKind::fruit, PlantKind::vegetable},
                                                   {PlantKind::animal}}));
}

} // namespace
} // namespace wren
