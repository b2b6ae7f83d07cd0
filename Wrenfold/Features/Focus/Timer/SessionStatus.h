#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wren::SessionStatus {

/// Which of the session view's status lines shows.
enum class Kind { grace, idlePaused, paused, focused, unguarded };
/// The colour the line is drawn in.
enum class ColorRole { red, orange, secondary };

struct Line
{
    Kind kind = Kind::focused;
    /// One text, or for the idle pause the notice over its hint.
    QStringList lines;
    ColorRole color = ColorRole::secondary;

    bool operator==(const Line&) const = default;
};

/// The status line, first match wins: an away grace counts its whole seconds up ("7s" for 6.2), the idle rule's
/// pause shows the two-line notice, else "Paused"; a running session says "Stay focused", or, where the front app
/// cannot be known, that leaving won't end it.
Line of(bool isRunning, std::optional<double> graceRemaining, bool isIdlePaused, bool isFrontmostAppKnown = true);

/// "Wrenfold can't see which app is in front on this desktop, so leaving won't end a session."
QString blindText();

} // namespace wren::SessionStatus
