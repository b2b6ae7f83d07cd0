/*
 * Pins the lookup tables and string conversions for species, animals, growth groups and weather by
 * value, without drawing anything. The species and weather sweeps walk a full list such as
 * allTreeSpecies and collect the entries that match, so a single list comparison fixes both
 * membership and order. Reordering an enumeration list can therefore fail a test even when each
 * lookup still gives the right answer.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/WeatherState.h"
#include "Features/Focus/Art/YoungStageGroups.h"

using namespace wren;

TEST(SpeciesPalette, RowsOfTheTable)
{
    struct Row
    {
        TreeSpecies species;
        LeafPalette palette;
    };
    // Oak and capybara use this trunk pair in the rows below, and the sweep further down counts
    // the species that share it, so a change to either tone affects both checks.
    const Rgb bark{0.62, 0.43, 0.29};
    const Rgb barkDark{0.36, 0.23, 0.15};
    const Row rows[] = {
        {TreeSpecies::oak, {{0.62, 0.86, 0.42}, {0.33, 0.68, 0.3}, {0.16, 0.45, 0.24}, bark, barkDark, std::nullopt}},
        {TreeSpecies::daisy,
         {{1, 1, 0.97},
          {0.95, 0.94, 0.86},
          {0.78, 0.76, 0.66},
          {0.5, 0.76, 0.34},
          {0.24, 0.5, 0.22},
          Rgb{1, 0.8, 0.14}}},
        {TreeSpecies::cherry,
         {{1, 0.86, 0.91},
          {0.97, 0.64, 0.77},
          {0.84, 0.4, 0.58},
          {0.5, 0.34, 0.3},
          {0.28, 0.18, 0.17},
          SystemColors::white}},
        {TreeSpecies::birch,
         {{0.88, 0.96, 0.6},
          {0.66, 0.86, 0.38},
          {0.4, 0.64, 0.28},
          {0.97, 0.96, 0.92},
          {0.74, 0.72, 0.66},
          std::nullopt}},
        {TreeSpecies::capybara,
         {{0.74, 0.58, 0.42}, {0.62, 0.45, 0.3}, {0.42, 0.28, 0.18}, bark, barkDark, std::nullopt}},
        {TreeSpecies::elder,
         {{0.62, 0.98, 0.74},
          {0.1, 0.66, 0.44},
          {0.03, 0.34, 0.27},
          {0.52, 0.42, 0.36},
          {0.24, 0.19, 0.19},
          Rgb{1, 0.88, 0.45}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toString(row.species).toStdString());
        EXPECT_EQ(palette(row.species), row.palette);
    }

    // The rows cover six species in full; this sweep covers the rest more coarsely, by which of
    // them have an accent and how many share the bark.
    QList<TreeSpecies> accented;
    int sharedBark = 0;
    for (TreeSpecies species : allTreeSpecies) {
        const LeafPalette p = palette(species);
        EXPECT_EQ(palette(species), p);
        if (p.accent)
            accented.append(species);
        // Both tones must match: a species that keeps the light bark but changes the dark one
        // drops out of the count.
        if (p.trunkLight == bark && p.trunkDark == barkDark)
            ++sharedBark;
    }
    EXPECT_EQ(accented,
              (QList<TreeSpecies>{TreeSpecies::daisy, TreeSpecies::tomato, TreeSpecies::sunflower, TreeSpecies::carrot,
                                  TreeSpecies::strawberry, TreeSpecies::cherry, TreeSpecies::apple,
                                  TreeSpecies::grapevine, TreeSpecies::jacaranda, TreeSpecies::elder}));
    EXPECT_EQ(sharedBark, 15);
}

TEST(AnimalKind, IsSetExactlyForTheAnimalSpeciesInItsOwnOrder)
{
    QList<AnimalKind> animals;
    for (TreeSpecies species : allTreeSpecies) {
        SCOPED_TRACE(toString(species).toStdString());
        const std::optional<AnimalKind> kind = animalKind(species);
        // Checked in both directions: an animal species without a kind fails, and so does a plant
        // that has one.
        EXPECT_EQ(kind.has_value(), speciesKind(species) == PlantKind::animal);
        if (kind) {
            // The two enumerations are linked by name, so renaming a value in just one of them
            // fails here.
            EXPECT_EQ(toString(*kind), toString(species));
            animals.append(*kind);
        }
    }
    // Equality with the whole list shows that no animal kind lacks a species, and that both
    // enumerations put the animals in the same order.
    EXPECT_EQ(animals, QList<AnimalKind>(allAnimalKinds.begin(), allAnimalKinds.end()));
    EXPECT_EQ(fromString<AnimalKind>(u"goldenRetriever"), AnimalKind::goldenRetriever);
    // A valid species name is still rejected when it is not an animal, and the next line shows
    // that a capitalised name is not accepted either.
    EXPECT_EQ(fromString<AnimalKind>(u"oak"), std::nullopt);
    EXPECT_EQ(fromString<AnimalKind>(u"Bee"), std::nullopt);
    // Fixes the numeric value, which inserting a kind ahead of it without explicit numbering would
    // shift.
    EXPECT_EQ(static_cast<int>(AnimalKind::capybara), 10);
}

TEST(YoungStageGroups, SaplingsRosettesAndTheRest)
{
    QList<TreeSpecies> saplings;
    QList<TreeSpecies> rosettes;
    QList<TreeSpecies> neither;
    for (TreeSpecies species : allTreeSpecies) {
        // The if/else chain below would file a species in both groups under saplings alone, so the
        // overlap has to be ruled out first.
        EXPECT_FALSE(growsFromSapling(species) && growsFromRosette(species));
        if (growsFromSapling(species))
            saplings.append(species);
        else if (growsFromRosette(species))
            rosettes.append(species);
        else if (!animalKind(species))
            neither.append(species);
    }
    using enum TreeSpecies;
    EXPECT_EQ(saplings, (QList<TreeSpecies>{oak, pine, cherry, apple, birch, maple, ginkgo, palm, jacaranda, willow,
                                            baobab, elder}));
    EXPECT_EQ(rosettes, (QList<TreeSpecies>{daisy, tulip, sunflower, carrot, lavender, strawberry}));
    // Animals were filtered out above, so these are the plants that belong to neither growth
    // group.
    EXPECT_EQ(neither, (QList<TreeSpecies>{tomato, pumpkin, grapevine}));
}

TEST(Weather, KindsReadTheirRawValuesAndTheDefaultIsClearAndCalm)
{
    QStringList raw;
    QList<WeatherKind> rainy;
    for (WeatherKind kind : allWeatherKinds) {
        raw.append(toString(kind));
        EXPECT_EQ(fromString<WeatherKind>(toString(kind)), kind);
        if (isRain(kind))
            rainy.append(kind);
    }
    EXPECT_EQ(raw, (QStringList{"clear", "partlyCloudy", "cloudy", "fog", "drizzle", "rain", "heavyRain", "snow",
                                "thunderstorm"}));
    // Snow and fog stay out of the rainy kinds, while a thunderstorm counts as rain.
    EXPECT_EQ(rainy, (QList<WeatherKind>{WeatherKind::drizzle, WeatherKind::rain, WeatherKind::heavyRain,
                                         WeatherKind::thunderstorm}));
    EXPECT_EQ(fromString<WeatherKind>(u"Rain"), std::nullopt);
    EXPECT_EQ(fromString<WeatherKind>(u"hail"), std::nullopt);

    const WeatherState weather;
    EXPECT_EQ(weather.kind, WeatherKind::clear);
    EXPECT_EQ(weather.windScale, 1);
    EXPECT_EQ(weather.wetness, 0);
    EXPECT_FALSE(weather.isRain());
    WeatherState wet = weather;
    // Only wetness differs from the default, so the inequality shows that comparison looks beyond
    // the kind.
    wet.wetness = 0.3;
    EXPECT_NE(wet, weather);
    EXPECT_TRUE((WeatherState{WeatherKind::thunderstorm}).isRain());
}
