#pragma once

#include <QString>

#include <functional>

namespace wren {

/// Starts a new instance of the application a moment later, then quits this one through the normal quit path,
/// so the new instance opens the data this one leaves behind (after a restore).
class Relauncher
{
public:
    /// `programPath` is started after `delaySeconds` by a detached shell; `requestQuit` ends this instance.
    Relauncher(QString programPath, int delaySeconds, std::function<void()> requestQuit);
    virtual ~Relauncher() = default;

    /// Starts the delayed child, then quits even when the child could not be started; true when it started.
    virtual bool relaunch();

    const QString& programPath() const { return m_programPath; }
    int delaySeconds() const { return m_delaySeconds; }

private:
    QString m_programPath;
    int m_delaySeconds;
    std::function<void()> m_requestQuit;
};

} // namespace wren
