/*
 * Picks one status sentence through early returns, so the order of the tests is the priority: with
 * sound off and a player problem present, only the "Off" sentence comes back.
 */
#include "Features/Focus/Timer/SoundStatus.h"

namespace wren::SoundStatus {

QString text(bool isEnabled, bool mutedByHeadphones, const std::optional<PlayerProblem>& playerProblem,
             bool noOutput, const QString& sourceSummary)
{
    if (!isEnabled)
        return QStringLiteral("Off. Choose the sound in Settings \u203a Sound.");
    if (mutedByHeadphones)
        return QStringLiteral("Paused: headphones were removed. Resume the session to turn it back on.");
    if (playerProblem)
        return playerProblem->message();
    if (noOutput)
        return QStringLiteral("No sound output");
    return sourceSummary;
}

} // namespace wren::SoundStatus
