#pragma once

#include <QObject>

class QGuiApplication;

namespace wren {

class Relauncher;

/// The end of a process that a restore asked to restart. From its making it hears the session manager's save
/// request as the desktop session ends, which cancels the restart also once the quit guard is gone, and answers it
/// asking not to be restarted by the session (the login item starts the app). Once the app is torn down, `decide`
/// starts the launcher, takes the last look for a quit and gives the launcher its word when none came; `endProcess`
/// ends the process right after. Main thread only; made after the application object, before the event loop.
class RestartEnd final : public QObject
{
    Q_OBJECT

public:
    /// `relauncher` outlives this; `signalsAtStart` is `TerminationSignals::receivedCount()` before the app began.
    RestartEnd(QGuiApplication& app, Relauncher& relauncher, int signalsAtStart);

    /// The desktop session ends (the session manager asked to save for it): the restart is cancelled.
    void sessionEnds();
    /// Starts the launcher when the restart is still wanted; then reads what has come (the session manager's
    /// messages and anything else queued) and looks at the termination signals taken since the start: any of them
    /// cancels the restart. True when the launcher was told to start the new instance.
    bool decide();
    /// `decide`, then ends the process at once with `code`: any later step (the application object's teardown, the
    /// exit handlers) would be a moment in which a signal or a log-out goes unheard while the launcher has its word.
    [[noreturn]] void endProcess(int code);

    /// At most this long the last look reads what has come; it ends as soon as nothing more is there.
    static constexpr int lastLookCeilingMs = 1000;

private:
    Relauncher& m_relauncher;
    int m_signalsAtStart;
};

} // namespace wren
