/*
 * Turns an animal kind into the fixed set of colours, sizes and style choices that a shared
 * four-legged drawing varies by. A single switch builds the chosen row afresh and returns it by
 * value, so no state is kept between calls. Kinds without a row yield an empty optional, which a
 * caller has to test before reading the design.
 */
#include "Features/Focus/Art/AnimalDesign.h"

#include "Features/Focus/Art/SystemColors.h"

namespace wren {

// Rows are filled by position, so their order must match the struct's fields: swapping two sizes
// or two flags still compiles. Values left off the end would silently take the header's defaults.
std::optional<AnimalDesign> AnimalDesign::of(AnimalKind kind)
{
    constexpr Rgb white = SystemColors::white;
    // One row per animal, read as a table: coat, belly, ear, muzzle, nose; body width and height, leg length and
    // width, head radius, scale; ears, tail, marking, accessory; grumpy, block, whiskers.
    // clang-format off
    switch (kind) {
    case AnimalKind::bunny:
        // Whole numbers may fill the double fields inside braces because they are constants that
        // convert exactly; an int variable here would be a narrowing error.
        return AnimalDesign{{0.96, 0.93, 0.88}, white, {0.98, 0.78, 0.8},
                            white, {0.95, 0.55, 0.62},
                            80, 62, 18, 16, 28, 0.95,
                            EarStyle::tall, TailStyle::pom, Marking::none, Accessory::none,
                            false, false, true};
    case AnimalKind::blackCat:
        return AnimalDesign{{0.16, 0.15, 0.19}, {0.22, 0.21, 0.26}, {0.85, 0.5, 0.55},
                            {0.24, 0.23, 0.28}, {0.85, 0.5, 0.55},
                            86, 46, 28, 12, 27, 1,
                            EarStyle::pointy, TailStyle::longTail, Marking::none, Accessory::none,
                            false, false, true};
    case AnimalKind::gingerCat:
        return AnimalDesign{{0.95, 0.6, 0.24}, {1, 0.88, 0.7}, {0.98, 0.7, 0.68},
                            {1, 0.9, 0.76}, {0.9, 0.5, 0.5},
                            88, 48, 27, 12, 27, 1,
                            EarStyle::pointy, TailStyle::longTail, Marking::tabby, Accessory::none,
                            false, false, true};
    case AnimalKind::grumpyCat:
        // Body 112 by 74, legs 16 long and 17 wide, head radius 34, scale 1; the first flag makes
        // this the only grumpy row.
        return AnimalDesign{{0.78, 0.76, 0.74}, {0.96, 0.94, 0.9}, {0.88, 0.62, 0.62},
                            {0.96, 0.94, 0.9}, {0.7, 0.45, 0.45},
                            112, 74, 16, 17, 34, 1,
                            EarStyle::pointy, TailStyle::stub, Marking::tabby, Accessory::none,
                            true, false, true};
    case AnimalKind::foxTerrier:
        return AnimalDesign{{0.98, 0.97, 0.95}, white, {0.2, 0.17, 0.16},
                            white, {0.16, 0.12, 0.12},
                            92, 50, 32, 13, 27, 1,
                            EarStyle::folded, TailStyle::stub, Marking::terrierPatches, Accessory::none,
                            false, false, false};
    case AnimalKind::goldenRetriever:
        return AnimalDesign{{0.9, 0.68, 0.3}, {0.97, 0.84, 0.55}, {0.8, 0.56, 0.22},
                            {0.97, 0.84, 0.55}, {0.16, 0.12, 0.12},
                            112, 62, 30, 17, 33, 1,
                            EarStyle::floppy, TailStyle::plume, Marking::none, Accessory::none,
                            false, false, false};
    case AnimalKind::royalChihuahua:
        // The head keeps the slimmer cats' radius of 27 over a body only 40 high, so its 54
        // diameter exceeds the body height.
        return AnimalDesign{{0.88, 0.7, 0.48}, {0.96, 0.86, 0.7}, {0.94, 0.74, 0.62},
                            {0.96, 0.86, 0.7}, {0.16, 0.12, 0.12},
                            68, 40, 24, 10, 27, 0.9,
                            EarStyle::large, TailStyle::curl, Marking::none, Accessory::royal,
                            false, false, false};
    case AnimalKind::capybara:
        // The only row with the middle flag, block, set.
        return AnimalDesign{{0.62, 0.45, 0.3}, {0.74, 0.58, 0.4}, {0.5, 0.35, 0.24},
                            {0.7, 0.52, 0.36}, {0.2, 0.14, 0.12},
                            124, 70, 18, 20, 31, 1,
                            EarStyle::small, TailStyle::none, Marking::none, Accessory::none,
                            false, true, false};
    // clang-format on
    case AnimalKind::bee:
    case AnimalKind::parrot:
    case AnimalKind::yorkie:
        // Drawn by hand; the animal view never asks for them.
        return std::nullopt;
    }
    // Reached only by a value matching no case. Without a default label, compilers can warn when a
    // new kind lacks one.
    return std::nullopt;
}

} // namespace wren
