#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

namespace wren {

/// Restarts the application after a restore: quits this instance through the normal quit path, and once it has
/// ended starts a new one a moment later, which opens the data this one leaves behind. Any other quit that
/// comes meanwhile (the student's, the desktop's, a termination signal) cancels the new start: a quit stays a quit.
///
/// The end of the process has two steps. `startLauncherIfWanted()` starts a detached shell that waits on a socket
/// for this process's word and for its end; `confirmIfWanted()`, the very last step, gives it the word ("go") when
/// the restart is still wanted. The shell starts the program only when "go" is the last thing it read before the
/// socket's end of file, which comes only once every process holding our end has ended: a process that dies before
/// it has given the word (a signal's default action, a crash) starts nothing, and nothing starts before this
/// process has ended. Main thread only.
class Relauncher
{
public:
    /// `programPath` is started by the launcher `delaySeconds` after this process ended; `requestQuit` ends this
    /// instance.
    Relauncher(QString programPath, int delaySeconds, std::function<void()> requestQuit);
    /// Closes this end of the socket: the launcher then goes by the word it was given (none: it starts nothing).
    virtual ~Relauncher();
    Relauncher(const Relauncher&) = delete;
    Relauncher& operator=(const Relauncher&) = delete;

    /// Asks for the restart and quits.
    virtual void relaunch();
    /// A quit that is not the restart's own: nothing is started, also when the restart is asked for later.
    void cancel();
    /// Whether a restart is asked for and no other quit came.
    bool isWanted() const { return m_wanted && !m_cancelled; }
    /// The first step of the process's end, before its last look for a quit: with the restart still wanted,
    /// starts the launcher, which then waits. True when it waits; a second call starts no second one.
    bool startLauncherIfWanted();
    /// The last step, after the last look and right before the process ends: tells the waiting launcher "go"
    /// when the restart is still wanted. True when told; once told, later cancels change nothing.
    bool confirmIfWanted();

    const QString& programPath() const { return m_programPath; }
    int delaySeconds() const { return m_delaySeconds; }
    /// The waiting launcher's process, or 0.
    pid_t launcherProcess() const { return m_launcher; }

protected:
    /// Starts the launcher, whose standard input is the other end of `wordSocket`'s pair; its process id, or 0.
    virtual pid_t startLauncher(int launcherSocket);
    /// Writes the word; true when all of it went.
    virtual bool tellGo(int wordSocket);

private:
    QString m_programPath;
    int m_delaySeconds;
    std::function<void()> m_requestQuit;
    bool m_wanted = false;
    bool m_cancelled = false;
    bool m_told = false;
    /// Set while the restart's own quit runs: it cancels nothing.
    bool m_quitting = false;
    /// Our end of the socket the launcher reads; -1 until it is started.
    int m_wordSocket = -1;
    pid_t m_launcher = 0;
};

} // namespace wren
