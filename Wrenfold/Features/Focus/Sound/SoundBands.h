#pragma once

#include "Features/Focus/Sound/Soundscape.h"

#include <QStringList>

#include <array>
#include <optional>

namespace wren {

/// One soundscape per session-length band: up to 19 minutes, 20 to 44, 45 to 89, 90 and more.
struct SoundBands
{
    std::array<Soundscape, 4> scapes = {Soundscape::rain, Soundscape::forest, Soundscape::ambient,
                                        Soundscape::brownNoise};

    /// rain, forest, ambient, brownNoise.
    static SoundBands defaults() { return {}; }

    /// From the stored texts: slot i takes the i-th text when it is a raw value exactly, otherwise the slot's
    /// default. A missing or short list gives defaults; texts past the fourth are ignored.
    static SoundBands fromRawValues(const std::optional<QStringList>& rawValues);

    /// The stored form: the four raw values in band order.
    QStringList rawValues() const;

    /// The soundscape for a session of `minutes` planned whole minutes (zero and negative fall in band 0).
    Soundscape scape(int minutes) const;

    /// The band of a planned length, 0 to 3.
    static int band(int minutes) noexcept;

    bool operator==(const SoundBands&) const = default;
};

} // namespace wren
