#pragma once

#include "Features/Focus/Sound/MusicStyle.h"
#include "WrenCore/EnumText.h"

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// The twelve generated background sounds. The order is fixed: the settings list them in it and the renderer
/// receives the current one as its `index()`. The raw value (stored form and JSON form) is the case name.
enum class Soundscape {
    rain,
    forest,
    ambient,
    lofi,
    piano,
    jazz,
    acoustic,
    cinematic,
    synthwave,
    brownNoise,
    pinkNoise,
    whiteNoise,
};

/// All twelve in index order.
inline constexpr std::array<Soundscape, 12> allSoundscapes = {
    Soundscape::rain,      Soundscape::forest,     Soundscape::ambient,   Soundscape::lofi,
    Soundscape::piano,     Soundscape::jazz,       Soundscape::acoustic,  Soundscape::cinematic,
    Soundscape::synthwave, Soundscape::brownNoise, Soundscape::pinkNoise, Soundscape::whiteNoise,
};

/// The raw value: the case name ("rain" ... "whiteNoise").
QString toString(Soundscape scape);
/// Exact, case-sensitive raw values only; a title such as "Brown noise" is none.
template <> std::optional<Soundscape> fromString<Soundscape>(QStringView raw);

/// The display name ("Rain", "Lo-fi beats", ...).
QString title(Soundscape scape);
/// The line the settings show under the picker.
QString detail(Soundscape scape);
/// The style of the six music soundscapes (lofi to synthwave); none for the others.
std::optional<MusicStyle> musicStyle(Soundscape scape);

/// The position in `allSoundscapes`, 0 to 11.
constexpr int index(Soundscape scape) noexcept
{
    return static_cast<int>(scape);
}

/// The JSON form is the raw value as a string.
QJsonValue toJson(Soundscape scape);
/// Absent for anything but a string holding a raw value.
std::optional<Soundscape> soundscapeFromJson(const QJsonValue& json);

inline size_t qHash(Soundscape value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

} // namespace wren
