#include "Platform/Relauncher.h"

#include <QLoggingCategory>
#include <QProcess>

#include <algorithm>

namespace wren {

namespace {

// Off unless asked for: when a restart was asked for, which quit cancelled it, and whether a new instance started.
Q_LOGGING_CATEGORY(restartLog, "app.wrenfold.restart", QtWarningMsg)

} // namespace

Relauncher::Relauncher(QString programPath, int delaySeconds, std::function<void()> requestQuit)
    : m_programPath(std::move(programPath)), m_delaySeconds(std::max(0, delaySeconds)),
      m_requestQuit(std::move(requestQuit))
{
}

void Relauncher::relaunch()
{
    qCDebug(restartLog) << "restart asked for; quitting";
    m_wanted = true;
    m_quitting = true;
    if (m_requestQuit)
        m_requestQuit();
    m_quitting = false;
}

void Relauncher::cancel()
{
    if (m_quitting)
        return;
    qCDebug(restartLog) << "a quit of its own; restart asked for before:" << m_wanted;
    m_cancelled = true;
}

bool Relauncher::startIfWanted()
{
    qCDebug(restartLog) << "end of the process; starting a new instance:" << isWanted();
    if (!isWanted())
        return false;
    m_wanted = false;
    return startChild();
}

bool Relauncher::startChild()
{
    // The program path reaches the shell as "$0", never as part of the script text, and the data-folder
    // variable through the inherited environment, so neither is ever parsed by the shell.
    const QString script = QStringLiteral("sleep %1; exec \"$0\"").arg(m_delaySeconds);
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, m_programPath});
}

} // namespace wren
