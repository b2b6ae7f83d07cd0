/*
 * Turns a source into its raw text and back; a new source needs a case here and an entry in
 * allMusicSources, the candidates for parsing.
 */
#include "Features/Focus/Sound/MusicSource.h"

namespace wren {

QString toString(MusicSource source)
{
    switch (source) {
    case MusicSource::generated:
        return QStringLiteral("generated");
    case MusicSource::appleMusic:
        return QStringLiteral("appleMusic");
    case MusicSource::spotify:
        return QStringLiteral("spotify");
    }
    Q_UNREACHABLE();
    return {};
}

template <> std::optional<MusicSource> fromString<MusicSource>(QStringView raw)
{
    return fromStringAmong<MusicSource>(raw, allMusicSources);
}

} // namespace wren
