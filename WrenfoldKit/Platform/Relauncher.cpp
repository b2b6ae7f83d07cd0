#include "Platform/Relauncher.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

extern char** environ;

namespace wren {

namespace {

// Off unless asked for: when a restart was asked for, which quit cancelled it, and whether a new instance started.
Q_LOGGING_CATEGORY(restartLog, "app.wrenfold.restart", QtWarningMsg)

constexpr char goWord[] = "go\n";

} // namespace

Relauncher::Relauncher(QString programPath, int delaySeconds, std::function<void()> requestQuit)
    : m_programPath(std::move(programPath)), m_delaySeconds(std::max(0, delaySeconds)),
      m_requestQuit(std::move(requestQuit))
{
}

Relauncher::~Relauncher()
{
    if (m_wordSocket >= 0)
        ::close(m_wordSocket);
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
    qCDebug(restartLog) << "a quit of its own; restart asked for before:" << m_wanted << "told already:" << m_told;
    m_cancelled = true;
}

bool Relauncher::startLauncherIfWanted()
{
    if (m_wordSocket >= 0)
        return true;
    if (!isWanted())
        return false;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        qCDebug(restartLog) << "no socket for the launcher";
        return false;
    }
    const pid_t launcher = startLauncher(pair[1]);
    ::close(pair[1]);
    if (launcher <= 0) {
        ::close(pair[0]);
        qCDebug(restartLog) << "the launcher did not start";
        return false;
    }
    m_wordSocket = pair[0];
    m_launcher = launcher;
    qCDebug(restartLog) << "the launcher waits:" << launcher;
    return true;
}

bool Relauncher::confirmIfWanted()
{
    if (m_told)
        return true;
    qCDebug(restartLog) << "end of the process; starting a new instance:" << (isWanted() && m_wordSocket >= 0);
    if (!isWanted() || m_wordSocket < 0)
        return false;
    m_told = tellGo(m_wordSocket);
    return m_told;
}

pid_t Relauncher::startLauncher(int launcherSocket)
{
    // The shell keeps the last line it reads until the end of file, which comes once this process has ended (no
    // other process holds our end: it is closed on exec). Only "go" starts the program, a moment later. The program
    // path reaches the shell as "$0", never as part of the script text, and the data-folder variable through the
    // inherited environment, so neither is ever parsed by the shell.
    const QByteArray script = QByteArrayLiteral("word=; while IFS= read -r line; do word=$line; done; "
                                                "[ \"$word\" = go ] || exit 0; sleep ") +
                              QByteArray::number(m_delaySeconds) + QByteArrayLiteral("; exec \"$0\" </dev/null");
    const QByteArray program = QFile::encodeName(m_programPath);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return 0;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    // The launcher outlives this process in a session of its own (a closed terminal does not reach it), with the
    // signal mask and the signals' actions of a fresh process: this one may hold or ignore some as it ends.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, number);
    const short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    pid_t launcher = 0;
    if (posix_spawn_file_actions_adddup2(&actions, launcherSocket, STDIN_FILENO) == 0 &&
        posix_spawnattr_setflags(&attributes, flags) == 0 && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &defaults) == 0) {
        char shell[] = "/bin/sh";
        char option[] = "-c";
        char* const arguments[] = {shell, option, const_cast<char*>(script.constData()),
                                   const_cast<char*>(program.constData()), nullptr};
        if (posix_spawn(&launcher, shell, &actions, &attributes, arguments, environ) != 0)
            launcher = 0;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return launcher;
}

bool Relauncher::tellGo(int wordSocket)
{
    const ssize_t length = sizeof goWord - 1;
    return ::send(wordSocket, goWord, length, MSG_NOSIGNAL) == length;
}

} // namespace wren
