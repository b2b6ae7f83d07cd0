#pragma once

#include "WrenCore/EnumText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace wren::CountdownBeep {

/// The beep styles in the order the settings list them. The raw value is the case name.
enum class Style {
    softPluck,
    sine440,
    sine660,
    sine880,
    sine1000,
    deepSoft,
    triangle,
    twoTone,
    buzzy,
    chime,
    softTick,
    woodTap,
    bellPing,
};

inline constexpr std::array<Style, 13> allStyles = {
    Style::softPluck, Style::sine440,  Style::sine660, Style::sine880, Style::sine1000,
    Style::deepSoft,  Style::triangle, Style::twoTone, Style::buzzy,   Style::chime,
    Style::softTick,  Style::woodTap,  Style::bellPing,
};

/// The raw value, e.g. "bellPing".
QString toString(Style style);
/// The settings' display title, e.g. "Bell ping (rises)".
QString title(Style style);

/// One beep, normalised to a peak of 0.5. `index` is the beep's place in the countdown (0 with six seconds left,
/// 5 with one); only `softTick`, `woodTap` and `bellPing` use it, rising in pitch.
std::vector<double> samples(Style style, int index);

} // namespace wren::CountdownBeep

namespace wren {

/// Exact raw values only; a title such as "Soft pluck" gives none.
template<>
std::optional<CountdownBeep::Style> fromString<CountdownBeep::Style>(QStringView raw);

} // namespace wren
