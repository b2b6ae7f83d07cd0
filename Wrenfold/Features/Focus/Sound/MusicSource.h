#pragma once

#include "WrenCore/EnumText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// Where the background sound comes from: the generated soundscapes or a playlist in a player app.
enum class MusicSource {
    generated,
    appleMusic,
    spotify,
};

inline constexpr std::array<MusicSource, 3> allMusicSources = {MusicSource::generated, MusicSource::appleMusic,
                                                               MusicSource::spotify};

/// "generated", "appleMusic" or "spotify".
QString toString(MusicSource source);
/// Exact, case-sensitive raw values only.
template <> std::optional<MusicSource> fromString<MusicSource>(QStringView raw);

} // namespace wren
