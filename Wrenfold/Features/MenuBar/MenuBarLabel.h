#pragma once

#include "WrenCore/Focus/TimerState.h"

#include <QString>

#include <optional>

namespace wren {

class SessionController;

/// What the tray icon shows for the focus session: a symbol, and while a session runs or is paused its
/// countdown. Tray icons show no text, so the countdown goes into the tooltip.
struct MenuBarLabel
{
    QString symbol;
    std::optional<QString> countdown;

    /// "leaf" when there is no controller (the data did not open).
    static MenuBarLabel of(const SessionController* controller);
    /// The rule itself: running or paused shows the countdown of `remaining` seconds, with "leaf.fill" while
    /// `isRunning` and "pause.circle" otherwise; completed shows "tree.fill"; idle and failed show "leaf".
    static MenuBarLabel of(TimerState::Kind state, bool isRunning, double remaining);

    /// "Wrenfold", or "Wrenfold · 24:13" with a countdown.
    QString toolTip() const;

    bool operator==(const MenuBarLabel&) const = default;
};

} // namespace wren
