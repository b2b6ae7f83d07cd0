#include "Platform/ChildProcessRunner.h"

#include "WrenCore/FileDescriptor.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wren::ChildProcessRunner {

namespace {

constexpr int pollMilliseconds = 30;

QString decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// The child leads a process group of its own, so ending it also ends what it started (a shell's children).
void signalGroup(qint64 pid, int signal)
{
    if (pid > 0)
        ::kill(pid_t(-pid), signal);
}

void stop(QProcess& process, qint64 pid)
{
    signalGroup(pid, SIGTERM);
    if (!process.waitForFinished(int(killGrace.count()))) {
        signalGroup(pid, SIGKILL);
        process.kill();
        process.waitForFinished(-1);
    }
}

// What a launched child may write that we read back: the first lines are all anyone needs.
constexpr qsizetype launchOutputLimit = 64 * 1024;
constexpr std::chrono::milliseconds launchPoll{20};

QString readLaunchOutput(int fd)
{
    QByteArray bytes(launchOutputLimit, Qt::Uninitialized);
    const ssize_t count = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.resize(count > 0 ? qsizetype(count) : 0);
    return decodeUtf8(bytes);
}

} // namespace

ScriptResult launch(const QString& program, const QStringList& arguments, std::chrono::milliseconds settle)
{
    // A file, not a pipe: a child left running may write at any time later without ever meeting a closed pipe.
    const FileDescriptor output(::memfd_create("wrenfold-launch", MFD_CLOEXEC));
    if (output.get() < 0)
        return {failedToStart, {}, QString::fromLocal8Bit(std::strerror(errno))};

    const QByteArray file = program.toLocal8Bit();
    std::vector<QByteArray> argumentBytes{file};
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: a Ctrl+C in the terminal that started us, or our own end, does not reach it. Signals
    // start out as a new program expects them.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, file.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {failedToStart, {}, QString::fromLocal8Bit(std::strerror(spawned))};

    const QDeadlineTimer deadline(settle, Qt::PreciseTimer);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // As a shell reports it: 128 plus the signal that ended it.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return {code, readLaunchOutput(output.get()), {}};
        }
        if (done < 0 && errno != EINTR)
            return {-1, readLaunchOutput(output.get()), QString::fromLocal8Bit(std::strerror(errno))};
        if (deadline.hasExpired())
            break;
        std::this_thread::sleep_for(launchPoll);
    }
    // Left to run; a waiter of its own keeps it from lingering as a zombie once it ends.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {stillRunning, readLaunchOutput(output.get()), {}};
}

ScriptResult run(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
                 ScriptRun& scriptRun)
{
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    bool started = false;
    const bool allowed = scriptRun.begin([&]() -> qint64 {
        process.start(QIODevice::ReadOnly);
        started = process.waitForStarted(-1);
        return started ? process.processId() : 0;
    });
    if (!allowed)
        return {failedToStart, {}, QStringLiteral("cancelled")};
    if (!started)
        return {failedToStart, {}, process.errorString()};
    const qint64 pid = process.processId();

    QByteArray output;
    QByteArray error;
    const auto drain = [&] {
        output += process.readAllStandardOutput();
        error += process.readAllStandardError();
    };

    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(pollMilliseconds);
        drain();
        if (process.state() == QProcess::NotRunning)
            break;
        if (scriptRun.isCancelled()) {
            stop(process, pid);
            scriptRun.end();
            return {failedToStart, {}, QStringLiteral("cancelled")};
        }
        if (deadline.hasExpired()) {
            stop(process, pid);
            scriptRun.end();
            return {timedOut, {}, QStringLiteral("timed out")};
        }
    }
    drain();
    scriptRun.end();

    ScriptResult result{process.exitCode(), decodeUtf8(output), decodeUtf8(error)};
    if (process.exitStatus() == QProcess::CrashExit) {
        result.status = -1;
        if (result.error.isEmpty())
            result.error = process.errorString();
    }
    return result;
}

} // namespace wren::ChildProcessRunner
