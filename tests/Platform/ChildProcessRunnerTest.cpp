/*
 * Runs real shell children through ChildProcessRunner and compares the status, output and error
 * text that come back. run() holds its thread until the child ends, the limit passes or the
 * ScriptRun is cancelled, so tests that need the pid or a cancel do that from a second thread
 * sharing the same ScriptRun. launch() follows other rules: both outputs come back as one text,
 * and a child that outlasts the wait is left running. Several tests also look the pid up
 * afterwards, to prove that the child is gone or still there.
 */
#include "support/WrenTest.h"
#include "support/EventLoop.h"

#include "Platform/ChildProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace wren {
namespace {

// Each call makes its own ScriptRun that nobody else holds, so a script started here can end by
// itself or by the limit, but not by a cancel.
ScriptResult sh(const QString& script, std::chrono::milliseconds limit = 10s)
{
    ScriptRun run;
    return ChildProcessRunner::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, limit, run);
}

// The pid of the child once the runner (on another thread) has started it; 0 when it never does.
qint64 waitForPid(const ScriptRun& run)
{
    // A steady clock, so a change of the system time neither cuts the wait short nor stretches it.
    const auto deadline = std::chrono::steady_clock::now() + test::waitCeiling;
    while (run.pid() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    return run.pid();
}

bool processExists(qint64 pid)
{
    // Signal 0 delivers nothing and only asks whether the pid can be signalled. A failure other
    // than ESRCH, such as EPERM, still means that the process exists. A zombie counts as existing
    // too, so false means ended and reaped.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

TEST(ChildProcessRunnerTest, ExitStatusAndBothOutputs)
{
    // The doubled backslash leaves \n for the shell's printf, which turns it into a line feed. The
    // expected text keeps that line feed: output is not trimmed.
    EXPECT_EQ(sh(QStringLiteral("printf 'https://a.example/\\n'")),
              (ScriptResult{0, QStringLiteral("https://a.example/\n"), {}}));
    // A failing child still hands over what it wrote before the exit, and the two streams stay
    // apart.
    EXPECT_EQ(sh(QStringLiteral("echo partial; echo 'not authorized' >&2; exit 3")),
              (ScriptResult{3, QStringLiteral("partial\n"), QStringLiteral("not authorized\n")}));
}

TEST(ChildProcessRunnerTest, ArgumentsReachTheChildUnchanged)
{
    ScriptRun run;
    // With sh -c, the first argument after the script becomes $0, so "x" is used up there and "$@"
    // starts at "a b". printf repeats its format per argument, hence three pieces that each end in
    // a bar. Had a shell expanded $(touch no) on the way, its piece would be empty.
    const ScriptResult result = ChildProcessRunner::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("x"),
                                    QStringLiteral("a b"), QStringLiteral("$(touch no)"), QStringLiteral("'")},
        10s, run);
    EXPECT_EQ(result.output, QStringLiteral("a b|$(touch no)|'|"));
}

TEST(ChildProcessRunnerTest, MissingProgramFailsToStart)
{
    ScriptRun run;
    const ScriptResult result =
        ChildProcessRunner::run(QStringLiteral("/nonexistent/wrenfold-helper"), {}, 10s, run);
    EXPECT_EQ(result.status, ChildProcessRunner::failedToStart);
    // The message must say something, but its wording is left open.
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(ChildProcessRunnerTest, InvalidUtf8DecodesAsEmpty)
{
    // Octal 351 is é in Latin-1 and, alone at the end, broken UTF-8; 377 occurs in no UTF-8 text.
    // One bad byte empties the whole stream, so even the readable "caf" is gone, while the status
    // stays 0.
    const ScriptResult result = sh(QStringLiteral("printf 'caf\\351'; printf '\\377' >&2"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, QString());
    EXPECT_EQ(result.error, QString());
    // The same word with é as its two UTF-8 bytes, 303 251, decodes in full.
    EXPECT_EQ(sh(QStringLiteral("printf 'caf\\303\\251'")).output, QStringLiteral("caf\u00e9"));
}

// A child filling both pipes must not stall until its limit: they are drained while it runs.
TEST(ChildProcessRunnerTest, ChattyChildIsDrainedWhileRunning)
{
    // 204800 bytes are more than a Linux pipe holds by default (64 KiB), and stdout is filled
    // completely before stderr begins. A runner that read only after the exit, or read stderr to
    // its end first, would leave the child blocked in a write.
    const ScriptResult result = sh(QStringLiteral("head -c 204800 /dev/zero | tr '\\0' o; "
                                                  "head -c 204800 /dev/zero | tr '\\0' e >&2"),
                                   20s);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, QString(204800, QLatin1Char('o')));
    EXPECT_EQ(result.error, QString(204800, QLatin1Char('e')));
}

TEST(ChildProcessRunnerTest, PastTheLimitTimesOutAndTheChildIsGone)
{
    ScriptRun run;
    qint64 pid = 0;
    // run() blocks this thread and the pid reads 0 again once it returns, so another thread has to
    // catch it in between. The wait() below must come before pid is read here, because the lambda
    // writes to it.
    auto watcher = std::async(std::launch::async, [&] { pid = waitForPid(run); });
    const ScriptResult result = ChildProcessRunner::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo started; sleep 30")}, 300ms, run);
    watcher.wait();
    // The "started" line was written well before the limit, yet a timed-out result carries no
    // output.
    EXPECT_EQ(result, (ScriptResult{ChildProcessRunner::timedOut, {}, QStringLiteral("timed out")}));
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(processExists(pid));
    EXPECT_EQ(run.pid(), 0);
}

// A child that ignores the terminate request is killed shortly after, not left running past its limit.
TEST(ChildProcessRunnerTest, ChildIgnoringTerminateIsKilled)
{
    ScriptRun run;
    qint64 pid = 0;
    auto watcher = std::async(std::launch::async, [&] { pid = waitForPid(run); });
    const auto began = std::chrono::steady_clock::now();
    // An ignored signal stays ignored in the programs a shell starts, so neither sh nor its sleep
    // reacts to SIGTERM.
    const ScriptResult result = ChildProcessRunner::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; sleep 30")}, 200ms, run);
    watcher.wait();
    EXPECT_EQ(result.status, ChildProcessRunner::timedOut);
    EXPECT_EQ(result.error, QStringLiteral("timed out"));
    // Far above the 200 ms limit but far below the 30 s sleep, so it fails if the runner waits for
    // the child to end by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(processExists(pid));
}

TEST(ChildProcessRunnerTest, CancelledBeforeStartNeverRuns)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    ScriptRun run;
    // The cancel is remembered in the ScriptRun, so a run() that begins later still sees it.
    run.cancel();
    // The marker path arrives as $0; if the script ran at all, the file would exist.
    const ScriptResult result = ChildProcessRunner::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch \"$0\""), marker}, 10s, run);
    EXPECT_EQ(result, (ScriptResult{ChildProcessRunner::failedToStart, {}, QStringLiteral("cancelled")}));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ChildProcessRunnerTest, CancelWhileRunningEndsTheChild)
{
    ScriptRun run;
    qint64 pid = 0;
    auto canceller = std::async(std::launch::async, [&] {
        // Cancelling only after a pid appears makes this hit a running child. A cancel before the
        // start gives the very same result, so the result alone could not tell the two apart.
        pid = waitForPid(run);
        run.cancel();
    });
    const auto began = std::chrono::steady_clock::now();
    const ScriptResult result =
        ChildProcessRunner::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30")}, 20s, run);
    canceller.wait();
    EXPECT_EQ(result, (ScriptResult{ChildProcessRunner::failedToStart, {}, QStringLiteral("cancelled")}));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    // Had no pid been seen, this would call kill(0, 0), which addresses our own process group and
    // succeeds, so the check fails then as well.
    EXPECT_FALSE(processExists(pid));
}

/// Sends this process's stderr into a file while it lives.
class StderrToFile
{
public:
    // Works on the descriptor, not on the stdio stream, so children that inherit our stderr write
    // into the file too. The flush comes first, so text buffered earlier still goes to the old
    // target.
    explicit StderrToFile(const QString& path)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrToFile()
    {
        // Flushed before the old descriptor returns, so what was printed during the redirect ends
        // up in the file.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    // A copy would restore and close m_saved a second time.
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int m_saved = -1;
};

// An opener's complaints belong to whoever shows them, not on the terminal that started Wrenfold.
TEST(ChildProcessRunnerLaunchTest, ExitInTimeGivesStatusAndBothOutputsNothingOnOurStderr)
{
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("stderr"));
    ScriptResult result;
    {
        // The braces end the redirect before the size of the file is read below.
        StderrToFile redirect(ours);
        result = ChildProcessRunner::launch(QStringLiteral("sh"),
                                            {QStringLiteral("-c"),
                                             QStringLiteral("echo out; echo \"no handler for $0\" >&2; exit 3"),
                                             QStringLiteral("a b $(x)")},
                                            10s);
    }
    // Both streams come back in output, in the order they were written, and error stays empty. The
    // argument with blanks and $(x) went in as $0 and shows up unchanged.
    EXPECT_EQ(result, (ScriptResult{3, QStringLiteral("out\nno handler for a b $(x)\n"), {}}));
    EXPECT_EQ(QFileInfo(ours).size(), 0);

    const ScriptResult missing = ChildProcessRunner::launch(QStringLiteral("/nonexistent/wrenfold-opener"), {}, 10s);
    EXPECT_EQ(missing.status, ChildProcessRunner::failedToStart);
    EXPECT_FALSE(missing.error.isEmpty());
}

// An opener may become the file manager it opens: past the wait it keeps running, and is reaped once it ends.
TEST(ChildProcessRunnerLaunchTest, StillRunningAfterTheWaitIsLeftAloneAndReapedLater)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The shell writes its own pid and then execs sleep, which keeps that pid, so the file names
    // the process that outlives the wait. The output written up to then, "ready", is still
    // returned.
    const ScriptResult result = ChildProcessRunner::launch(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; echo ready; exec sleep 30"), pidFile}, 300ms);
    EXPECT_EQ(result.status, ChildProcessRunner::stillRunning);
    EXPECT_EQ(result.output, QStringLiteral("ready\n"));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 pid = file.readAll().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(processExists(pid));
    // Its own session: a signal to our process group would not reach it.
    EXPECT_EQ(::getsid(pid_t(pid)), pid_t(pid));

    ::kill(pid_t(pid), SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + test::waitCeiling;
    while (processExists(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // kill(pid, 0) still finds a zombie: gone means reaped.
    EXPECT_FALSE(processExists(pid));
}

} // namespace
} // namespace wren
