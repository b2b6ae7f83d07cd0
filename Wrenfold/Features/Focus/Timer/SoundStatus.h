#pragma once

#include "Features/Focus/Sound/PlayerProblem.h"

#include <QString>

#include <optional>

namespace wren::SoundStatus {

/// The sound popover's one status line, first match wins: sound off, headphones removed, the player's problem,
/// no audio output to play on, else what would play.
QString text(bool isEnabled, bool mutedByHeadphones, const std::optional<PlayerProblem>& playerProblem,
             bool noOutput, const QString& sourceSummary);

} // namespace wren::SoundStatus
