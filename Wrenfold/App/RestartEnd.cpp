#include "App/RestartEnd.h"

#include "Platform/Relauncher.h"
#include "Platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>
#include <unistd.h>

namespace wren {

RestartEnd::RestartEnd(QGuiApplication& app, Relauncher& relauncher, int signalsAtStart)
    : m_relauncher(relauncher), m_signalsAtStart(signalsAtStart)
{
    connect(
        &app, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager& manager) {
            manager.setRestartHint(QSessionManager::RestartNever);
            sessionEnds();
        },
        Qt::DirectConnection);
}

void RestartEnd::sessionEnds()
{
    m_relauncher.cancel();
}

bool RestartEnd::decide()
{
    // Started before the last look, the launcher only waits: a signal's default action or a crash from here on
    // ends this process without the word, and nothing starts.
    if (!m_relauncher.startLauncherIfWanted())
        return false;
    // The session manager's messages are read by the event loop's socket notifier: the ones that came since the
    // loop ended are read now (a log-out's save request is answered and heard here). A termination signal is
    // counted by its handler whenever it comes, also during the teardown.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, lastLookCeilingMs);
    if (TerminationSignals::receivedCount() != m_signalsAtStart)
        m_relauncher.cancel();
    return m_relauncher.confirmIfWanted();
}

void RestartEnd::endProcess(int code)
{
    decide();
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace wren
