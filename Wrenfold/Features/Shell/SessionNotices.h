#pragma once

#include "WrenCore/Focus/TimerState.h"

#include <QObject>

#include <functional>

namespace wren {

class SessionController;
class SpokenNotice;

/// Tells a screen reader of a focus session that starts or ends where the timer's own views cannot say it: a
/// start while the keyboard is off the Focus page (Ctrl+Return from any page or the sidebar), an end while
/// another page is in front. Lives as long as `notice`, its parent.
class SessionNotices final : public QObject
{
    Q_OBJECT

public:
    /// `focusPageShows` says whether the Focus page is in front, `keyboardOnFocusPage` whether it holds the
    /// keyboard; `controller` outlives the notices.
    SessionNotices(SessionController& controller, SpokenNotice& notice, std::function<bool()> focusPageShows,
                   std::function<bool()> keyboardOnFocusPage);

    /// "Focus session started. Stay focused for 25 min."
    static QString started(const TimerState& state);
    /// The result's title and detail: "Your tree has grown! 25 min of focus.", "Your tree didn't make it. You gave
    /// up on a 25 min session."
    static QString ended(const TimerState& state);

private:
    void stateChanged();

    SessionController& m_controller;
    SpokenNotice& m_notice;
    std::function<bool()> m_focusPageShows;
    std::function<bool()> m_keyboardOnFocusPage;
    TimerState::Kind m_last;
};

} // namespace wren
