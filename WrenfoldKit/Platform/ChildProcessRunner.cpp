#include "Platform/ChildProcessRunner.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringDecoder>

#include <csignal>
#include <unistd.h>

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

} // namespace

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
