/*
 * Chooses a soundscape by planned session length and converts the four choices to and from texts,
 * where the position in the list is the band.
 */
#include "Features/Focus/Sound/SoundBands.h"

namespace wren {

SoundBands SoundBands::fromRawValues(const std::optional<QStringList>& rawValues)
{
    SoundBands bands;
    if (!rawValues)
        return bands;
    for (qsizetype i = 0; i < qsizetype(bands.scapes.size()) && i < rawValues->size(); ++i) {
        if (const auto scape = fromString<Soundscape>(rawValues->at(i)))
            bands.scapes[size_t(i)] = *scape;
    }
    return bands;
}

QStringList SoundBands::rawValues() const
{
    QStringList raw;
    for (Soundscape scape : scapes)
        raw.append(toString(scape));
    return raw;
}

Soundscape SoundBands::scape(int minutes) const
{
    return scapes[size_t(band(minutes))];
}

int SoundBands::band(int minutes) noexcept
{
    // Each test relies on the earlier ones having failed: 45 passes neither of the first two and
    // lands in band 2.
    if (minutes < 20)
        return 0;
    if (minutes < 45)
        return 1;
    if (minutes < 90)
        return 2;
    return 3;
}

} // namespace wren
