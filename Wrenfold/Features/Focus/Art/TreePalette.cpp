/*
 * Looks up a plant's or animal's colours in a compile-time table and hands them out as a
 * LeafPalette. The table is indexed by the numeric value of TreeSpecies, so its row order is the
 * only link between a species and its colours. Two small constexpr builders write the rows, one
 * for species with an accent and one for those without, and palette() turns the row's flag into an
 * optional. Nothing here changes after compilation, so calls share no mutable state and need no
 * order.
 */
#include "Features/Focus/Art/TreePalette.h"

#include "Features/Focus/Art/SystemColors.h"

#include <array>

namespace wren {

namespace {

// The trunk pair of oak, pine, maple, willow and every animal.
constexpr Rgb paletteBarkLight{0.62, 0.43, 0.29};
// Rows that name this pair share it, so a change here recolours the trunk of all of them at once;
// birch, palm, baobab and others spell out their own trunk colours and stay as they are.
constexpr Rgb paletteBarkDark{0.36, 0.23, 0.15};

// One table row, kept as plain values so that the whole table can be a constant expression. The
// builders below fill it by position, so reordering the fields means reordering both of their
// return lists too.
struct SpeciesPaletteRow
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    Rgb trunkLight;
    Rgb trunkDark;
    // Tells a missing accent from a real one, since the accent field below holds some colour
    // either way.
    bool hasAccent;
    // Meaningful only while hasAccent is true; otherwise it is a default value that palette()
    // never reads.
    Rgb accent;
};

// Five arguments of the same type follow one another, so two swapped colours still compile; keep
// light, mid, dark, then the trunk's light and dark.
constexpr SpeciesPaletteRow paletteWithoutAccent(Rgb light, Rgb mid, Rgb dark, Rgb trunkLight, Rgb trunkDark)
{
    return {light, mid, dark, trunkLight, trunkDark, false, {}};
}

// Takes the accent last and sets the flag itself, so a row cannot carry an accent that palette()
// would then drop.
constexpr SpeciesPaletteRow paletteWithAccent(Rgb light, Rgb mid, Rgb dark, Rgb trunkLight, Rgb trunkDark, Rgb accent)
{
    return {light, mid, dark, trunkLight, trunkDark, true, accent};
}

// In the declaration order of TreeSpecies.
constexpr std::array<SpeciesPaletteRow, 32> speciesPaletteTable = {{
    // oak
    paletteWithoutAccent({0.62, 0.86, 0.42}, {0.33, 0.68, 0.3}, {0.16, 0.45, 0.24}, paletteBarkLight, paletteBarkDark),
    // daisy
    paletteWithAccent({1, 1, 0.97}, {0.95, 0.94, 0.86}, {0.78, 0.76, 0.66}, {0.5, 0.76, 0.34}, {0.24, 0.5, 0.22},
                      {1, 0.8, 0.14}),
    // bee
    paletteWithoutAccent({1, 0.9, 0.4}, {1, 0.8, 0.16}, {0.2, 0.14, 0.1}, paletteBarkLight, paletteBarkDark),
    // tulip
    paletteWithoutAccent({1, 0.52, 0.5}, {0.88, 0.2, 0.28}, {0.58, 0.08, 0.2}, {0.48, 0.74, 0.34}, {0.22, 0.48, 0.24}),
    // tomato
    paletteWithAccent({1, 0.46, 0.34}, {0.86, 0.17, 0.12}, {0.55, 0.07, 0.07}, {0.42, 0.68, 0.28}, {0.2, 0.42, 0.18},
                      {0.55, 0.78, 0.3}),
    // sunflower
    paletteWithAccent({1, 0.88, 0.3}, {1, 0.72, 0.06}, {0.84, 0.48, 0.02}, {0.46, 0.7, 0.3}, {0.24, 0.46, 0.2},
                      {0.36, 0.2, 0.08}),
    // carrot
    paletteWithAccent({1, 0.72, 0.3}, {0.97, 0.5, 0.08}, {0.72, 0.3, 0.04}, {0.5, 0.76, 0.32}, {0.24, 0.5, 0.22},
                      {0.42, 0.28, 0.18}),
    // lavender
    paletteWithoutAccent({0.8, 0.68, 1}, {0.52, 0.36, 0.8}, {0.32, 0.2, 0.56}, {0.56, 0.7, 0.5}, {0.32, 0.46, 0.32}),
    // strawberry
    paletteWithAccent({1, 0.42, 0.5}, {0.92, 0.16, 0.34}, {0.6, 0.05, 0.2}, {0.46, 0.72, 0.3}, {0.2, 0.44, 0.2},
                      {1, 0.98, 0.92}),
    // pine
    paletteWithoutAccent({0.36, 0.66, 0.47}, {0.17, 0.47, 0.35}, {0.07, 0.28, 0.24}, paletteBarkLight, paletteBarkDark),
    // bunny
    paletteWithoutAccent({1, 0.9, 0.92}, {0.97, 0.78, 0.82}, {0.8, 0.55, 0.6}, paletteBarkLight, paletteBarkDark),
    // pumpkin
    paletteWithoutAccent({1, 0.62, 0.22}, {0.88, 0.4, 0.05}, {0.6, 0.22, 0.03}, {0.42, 0.68, 0.28}, {0.2, 0.42, 0.2}),
    // parrot
    paletteWithoutAccent({0.5, 0.75, 1}, {0.2, 0.5, 0.95}, {0.08, 0.3, 0.7}, paletteBarkLight, paletteBarkDark),
    // cherry: the one accent that is the system white
    paletteWithAccent({1, 0.86, 0.91}, {0.97, 0.64, 0.77}, {0.84, 0.4, 0.58}, {0.5, 0.34, 0.3}, {0.28, 0.18, 0.17},
                      SystemColors::white),
    // apple
    paletteWithAccent({0.7, 0.88, 0.4}, {0.58, 0.78, 0.16}, {0.2, 0.46, 0.16}, {0.58, 0.4, 0.28}, {0.34, 0.22, 0.14},
                      {0.88, 0.12, 0.14}),
    // blackCat
    paletteWithoutAccent({0.35, 0.34, 0.4}, {0.16, 0.15, 0.19}, {0.05, 0.05, 0.07}, paletteBarkLight, paletteBarkDark),
    // gingerCat
    paletteWithoutAccent({1, 0.8, 0.5}, {0.95, 0.6, 0.24}, {0.7, 0.35, 0.1}, paletteBarkLight, paletteBarkDark),
    // birch
    paletteWithoutAccent({0.88, 0.96, 0.6}, {0.66, 0.86, 0.38}, {0.4, 0.64, 0.28}, {0.97, 0.96, 0.92},
                         {0.74, 0.72, 0.66}),
    // grapevine
    paletteWithAccent({0.72, 0.52, 0.86}, {0.42, 0.2, 0.56}, {0.24, 0.08, 0.34}, {0.46, 0.72, 0.3}, {0.22, 0.46, 0.2},
                      {0.52, 0.38, 0.26}),
    // grumpyCat
    paletteWithoutAccent({0.92, 0.9, 0.88}, {0.78, 0.76, 0.74}, {0.55, 0.53, 0.52}, paletteBarkLight, paletteBarkDark),
    // maple
    paletteWithoutAccent({1, 0.74, 0.3}, {0.93, 0.42, 0.16}, {0.7, 0.17, 0.11}, paletteBarkLight, paletteBarkDark),
    // yorkie
    paletteWithoutAccent({0.6, 0.65, 0.75}, {0.42, 0.48, 0.58}, {0.26, 0.3, 0.4}, paletteBarkLight, paletteBarkDark),
    // ginkgo
    paletteWithoutAccent({1, 0.94, 0.58}, {0.98, 0.8, 0.24}, {0.8, 0.55, 0.08}, {0.6, 0.5, 0.42}, {0.36, 0.29, 0.24}),
    // foxTerrier
    paletteWithoutAccent({0.95, 0.78, 0.55}, {0.78, 0.52, 0.28}, {0.5, 0.3, 0.15}, paletteBarkLight, paletteBarkDark),
    // palm
    paletteWithoutAccent({0.68, 0.89, 0.38}, {0.4, 0.73, 0.25}, {0.16, 0.46, 0.2}, {0.8, 0.62, 0.42},
                         {0.55, 0.39, 0.24}),
    // goldenRetriever
    paletteWithoutAccent({0.97, 0.82, 0.5}, {0.9, 0.68, 0.3}, {0.7, 0.46, 0.14}, paletteBarkLight, paletteBarkDark),
    // jacaranda
    paletteWithAccent({0.86, 0.78, 1}, {0.64, 0.52, 0.93}, {0.4, 0.32, 0.74}, {0.52, 0.38, 0.32}, {0.3, 0.2, 0.19},
                      {0.94, 0.88, 1}),
    // royalChihuahua
    paletteWithoutAccent({0.9, 0.35, 0.4}, {0.72, 0.1, 0.2}, {0.45, 0.05, 0.12}, paletteBarkLight, paletteBarkDark),
    // willow
    paletteWithoutAccent({0.8, 0.91, 0.52}, {0.56, 0.76, 0.36}, {0.32, 0.54, 0.26}, paletteBarkLight, paletteBarkDark),
    // baobab
    paletteWithoutAccent({0.74, 0.86, 0.45}, {0.52, 0.7, 0.32}, {0.3, 0.46, 0.22}, {0.8, 0.64, 0.5}, {0.5, 0.37, 0.28}),
    // capybara
    paletteWithoutAccent({0.74, 0.58, 0.42}, {0.62, 0.45, 0.3}, {0.42, 0.28, 0.18}, paletteBarkLight, paletteBarkDark),
    // elder
    paletteWithAccent({0.62, 0.98, 0.74}, {0.1, 0.66, 0.44}, {0.03, 0.34, 0.27}, {0.52, 0.42, 0.36}, {0.24, 0.19, 0.19},
                      {1, 0.88, 0.45}),
}};

} // namespace

// Copies the row into a new value, so a caller may alter its palette without touching the table.
// For daisy, the second row, the result has mid {0.95, 0.94, 0.86} and accent {1, 0.8, 0.14}; for
// oak, the first, the accent is empty.
LeafPalette palette(TreeSpecies species)
{
    // The index is not checked, so `species` must be one of the 32 declared values. The array's
    // size is fixed too: an extra row fails to compile, but a missing one only leaves the last row
    // with default colours, and a row inserted out of order shifts the colours of those after it.
    const SpeciesPaletteRow& row = speciesPaletteTable[static_cast<size_t>(species)];
    // The accent starts out empty and is filled only when the row has one, so callers can test the
    // optional instead of comparing colours.
    LeafPalette result{row.light, row.mid, row.dark, row.trunkLight, row.trunkDark, std::nullopt};
    if (row.hasAccent)
        result.accent = row.accent;
    return result;
}

} // namespace wren
