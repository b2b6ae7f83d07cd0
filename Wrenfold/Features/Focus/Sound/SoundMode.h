#pragma once

#include "WrenCore/EnumText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// One chosen soundscape for every session, or one per session-length band (`SoundBands`).
enum class SoundMode {
    single,
    byLength,
};

inline constexpr std::array<SoundMode, 2> allSoundModes = {SoundMode::single, SoundMode::byLength};

/// "single" or "byLength".
QString toString(SoundMode mode);
template <> std::optional<SoundMode> fromString<SoundMode>(QStringView raw);

} // namespace wren
