/*
 * Turns sound modes into text and back; a new mode needs a case here and an entry in
 * `allSoundModes`, the candidates for reading.
 */
#include "Features/Focus/Sound/SoundMode.h"

namespace wren {

QString toString(SoundMode mode)
{
    switch (mode) {
    case SoundMode::single:
        return QStringLiteral("single");
    case SoundMode::byLength:
        return QStringLiteral("byLength");
    }
    Q_UNREACHABLE();
    return {};
}

template <> std::optional<SoundMode> fromString<SoundMode>(QStringView raw)
{
    return fromStringAmong<SoundMode>(raw, allSoundModes);
}

} // namespace wren
