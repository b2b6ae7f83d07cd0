#pragma once

#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/Art/Rgb.h"

#include <cstdint>
#include <optional>

namespace wren {

enum class EarStyle : std::uint8_t { floppy, pointy, tall, small, large, folded };
/// `longTail` is the long style (`long` is a C++ keyword).
enum class TailStyle : std::uint8_t { curl, tuft, longTail, stub, plume, pom, none };
enum class Marking : std::uint8_t { none, tabby, terrierPatches };
enum class Accessory : std::uint8_t { none, royal };

/// The look of one four-legged animal: everything the shared quadruped drawing varies by. Sizes are in points for
/// the fully grown animal.
struct AnimalDesign
{
    Rgb coat;
    Rgb belly;
    Rgb ear;
    Rgb muzzle;
    Rgb nose;
    double bodyW = 0;
    double bodyH = 0;
    double legL = 0;
    double legW = 0;
    double headR = 0;
    double scale = 1;
    EarStyle ears = EarStyle::pointy;
    TailStyle tail = TailStyle::none;
    Marking marking = Marking::none;
    Accessory accessory = Accessory::none;
    bool grumpy = false;
    bool block = false;
    bool whiskers = false;

    /// The design of a four-legged kind; none for the bee, the parrot and the yorkie, which have drawings of their
    /// own and never ask.
    static std::optional<AnimalDesign> of(AnimalKind kind);

    bool operator==(const AnimalDesign&) const = default;
};

} // namespace wren
