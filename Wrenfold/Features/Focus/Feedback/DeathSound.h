#pragma once

#include "WrenCore/EnumText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace wren::DeathSound {

/// The sounds of a dying tree, in the order the settings list them. The raw value is the case name.
enum class Style {
    shatter,
    thud,
    falling,
    gong,
    powerDown,
    woodCrack,
    dissonance,
    bellToll,
    gameOver,
    whooshFall,
};

inline constexpr std::array<Style, 10> allStyles = {
    Style::shatter,   Style::thud,       Style::falling,  Style::gong,     Style::powerDown,
    Style::woodCrack, Style::dissonance, Style::bellToll, Style::gameOver, Style::whooshFall,
};

/// The raw value, e.g. "woodCrack".
QString toString(Style style);
/// The settings' display title, e.g. "Wood crack".
QString title(Style style);

/// The whole sound, normalised to a peak of 0.85.
std::vector<double> samples(Style style);

/// Stateless noise in [-1, 1] in steps of one millionth: the same `n` always gives the same value, so every
/// death sound is identical each time. noise(-1) is 0, the silence before the first sample.
double noise(std::int64_t n);

/// The pitch of glass shard `k` (0 to 13) of `shatter`, in Hz.
int shardFrequency(int k);

} // namespace wren::DeathSound

namespace wren {

/// Exact raw values only; a title such as "Heavy thud" gives none.
template<>
std::optional<DeathSound::Style> fromString<DeathSound::Style>(QStringView raw);

} // namespace wren
