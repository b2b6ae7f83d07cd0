/*
 * Picks the one status line to show during a session by testing the conditions in order of
 * urgency, the first match winning.
 */
#include "Features/Focus/Timer/SessionStatus.h"

#include "WrenCore/TextRules.h"

#include <cmath>

namespace wren::SessionStatus {

QString blindText()
{
    return QStringLiteral("Wrenfold can't see which app is in front on this desktop, so leaving won't end a session.");
}

Line of(bool isRunning, std::optional<double> graceRemaining, bool isIdlePaused, bool isFrontmostAppKnown)
{
    if (graceRemaining) {
        // Rounded up, so 4.2 s left reads "5s" and "0s" appears only once no time remains.
        const qint64 seconds = TextRules::saturatingInt64(std::ceil(*graceRemaining));
        return {Kind::grace, {QStringLiteral("Return to an allowed app: %1s").arg(seconds)}, ColorRole::red};
    }
    // Tested before the plain pause, which would otherwise hide the reason and the hint on how to
    // resume.
    if (isIdlePaused) {
        return {Kind::idlePaused,
                {QStringLiteral("Paused: no activity"), QStringLiteral("Move the mouse or type to keep growing.")},
                ColorRole::orange};
    }
    if (!isRunning)
        return {Kind::paused, {QStringLiteral("Paused")}, ColorRole::secondary};
    // Reached only while running, since a paused session needs no warning about leaving.
    if (!isFrontmostAppKnown)
        return {Kind::unguarded, {blindText()}, ColorRole::secondary};
    return {Kind::focused, {QStringLiteral("Stay focused")}, ColorRole::secondary};
}

} // namespace wren::SessionStatus
