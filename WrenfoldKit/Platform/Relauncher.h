#pragma once

#include <QString>

#include <functional>

namespace wren {

/// Restarts the application after a restore: quits this instance through the normal quit path, and once it has
/// finished starts a new one a moment later, which opens the data this one leaves behind. Any other quit that
/// comes meanwhile (the student's, the desktop's, a termination signal) cancels the new start: a quit stays a quit.
class Relauncher
{
public:
    /// `programPath` is started after `delaySeconds` by a detached shell; `requestQuit` ends this instance.
    Relauncher(QString programPath, int delaySeconds, std::function<void()> requestQuit);
    virtual ~Relauncher() = default;

    /// Asks for the restart and quits.
    virtual void relaunch();
    /// A quit that is not the restart's own: nothing is started, also when the restart is asked for later.
    void cancel();
    /// Whether a restart is asked for and no other quit came.
    bool isWanted() const { return m_wanted && !m_cancelled; }
    /// The end of the process: starts the delayed child when the restart is still wanted; true when it started.
    bool startIfWanted();

    const QString& programPath() const { return m_programPath; }
    int delaySeconds() const { return m_delaySeconds; }

protected:
    /// Starts the detached shell that starts the program; true when it started.
    virtual bool startChild();

private:
    QString m_programPath;
    int m_delaySeconds;
    std::function<void()> m_requestQuit;
    bool m_wanted = false;
    bool m_cancelled = false;
    /// Set while the restart's own quit runs: it cancels nothing.
    bool m_quitting = false;
};

} // namespace wren
