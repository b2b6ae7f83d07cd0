/*
 * Checks which message a failed folder opening gives and when the answer reaches the caller. The
 * first test hands openerProblem finished results directly, with no process involved. The
 * fixture's tests write small shell scripts into a temporary folder, pass them to FileRevealer as
 * the opener and run the event loop until the callback fires. Those scripts run as real child
 * processes, so the outcome depends on exit status, output and timing together.
 */
#include "support/WrenTest.h"

#include "Platform/ChildProcessRunner.h"
#include "Platform/FileRevealer.h"
#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

using namespace std::chrono_literals;

namespace wren {
namespace {

TEST(FileRevealerTest, OpenerProblemSaysWhyInOneLine)
{
    const QString opener = QStringLiteral("/usr/bin/xdg-open");
    const QString sentence = QStringLiteral("Couldn't open the folder.\n");
    // The rows fix which reason wins: a line of output if there is one, trimmed and with blank
    // lines skipped, otherwise the status. A long line is cut, so 1000 characters become 300 and
    // an ellipsis.
    const struct
    {
        const char* name;
        // An exit code or one of ChildProcessRunner's two markers. Death by a signal counts as 128
        // plus its number, so signal 11 is reported as 139.
        int status;
        QString output;
        QString error;
        // Empty means success, even when the opener printed something.
        std::optional<QString> problem;
    } cases[] = {
        {"opened", 0, QStringLiteral("Gtk-Message: noise\n"), {}, std::nullopt},
        {"became the file manager", ChildProcessRunner::stillRunning, {}, {}, std::nullopt},
        {"no handler",
         4,
         QStringLiteral("\n  No applications found for mimetype: inode/directory\n"
                        "xdg-open: no method available for opening '/home/a b'\n"),
         {},
         sentence + QStringLiteral("No applications found for mimetype: inode/directory")},
        {"silent failure", 3, {}, {}, sentence + QStringLiteral("\u201Cxdg-open\u201D ended with status 3.")},
        {"killed by a signal",
         128 + 11,
         {},
         {},
         sentence + QStringLiteral("\u201Cxdg-open\u201D ended with status 139.")},
        {"not installed",
         ChildProcessRunner::failedToStart,
         {},
         QStringLiteral("No such file or directory"),
         sentence + QStringLiteral("\u201Cxdg-open\u201D could not be started: No such file or directory")},
        {"endless line",
         1,
         QString(1000, QLatin1Char('x')),
         {},
         sentence + QString(300, QLatin1Char('x')) + QStringLiteral("\u2026")},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the row's name has to travel with the
        // failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileRevealer::openerProblem(opener, c.status, c.output, c.error), c.problem);
    }
}

/// A revealer that runs a script of the test's as its opener and never asks a file manager on the bus.
class FileRevealerOpenerTest : public ::testing::Test
{
protected:
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        // Closed before it is run: buffered text has to reach the disk, and Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    /// Reveals `path` and waits for the answer.
    std::optional<QString> reveal(const QString& opener, const QString& path, std::chrono::milliseconds settle = 10s)
    {
        // The revealer lives only for this call, so an opener that is still running must also
        // survive its destruction.
        FileRevealer revealer(FileRevealer::Options{false, opener, settle});
        QObject context;
        bool answered = false;
        std::optional<QString> problem;
        revealer.reveal(path, &context, [&](const std::optional<QString>& answer) {
            answered = true;
            problem = answer;
        });
        // After a timeout `problem` is still empty and would read as success; this check tells the
        // two apart.
        EXPECT_TRUE(test::waitUntil([&] { return answered; }));
        return problem;
    }

    QTemporaryDir m_dir;
};

// With no file manager able to open a folder, the opener's complaint went to the terminal and the button
// showed nothing.
TEST_F(FileRevealerOpenerTest, AFailingOpenerIsShownWithItsFirstLineAndTheFolderArrivesUnchanged)
{
    const QString opener = script(QStringLiteral("opener"), "echo \"cannot open $1\" >&2\necho second >&2\nexit 4\n");
    // The spaces, quotes and command substitution would be split or run if the path went through a
    // shell; `touch x` would then leave a file behind.
    const QString folder = m_dir.filePath(QStringLiteral("a b $(touch x) 'c'"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The path names a file inside the folder, yet the script echoes the folder alone: the opener
    // is given the parent. The script's second line must not show up.
    EXPECT_EQ(reveal(opener, folder + QStringLiteral("/Wrenfold.sqlite")),
              QStringLiteral("Couldn't open the folder.\ncannot open ") + folder);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));

    // The reason after the colon is the system's, in the student's language.
    EXPECT_TRUE(reveal(m_dir.filePath(QStringLiteral("missing-opener")), folder)
                    .value_or(QString())
                    .startsWith(QStringLiteral("Couldn't open the folder.\n\u201Cmissing-opener\u201D could not be "
                                               "started: ")));
}

TEST_F(FileRevealerOpenerTest, AnOpenerThatSucceedsOrKeepsRunningIsSuccess)
{
    EXPECT_EQ(reveal(script(QStringLiteral("quick"), "echo 'Gtk-Message: noise' >&2\nexit 0\n"), m_dir.path()),
              std::nullopt);

    // An opener that runs the file manager in the foreground stays until the window is closed: it is left
    // alone, not killed.
    const QString pidFile = m_dir.filePath(QStringLiteral("pid"));
    // `$$` is the shell's own process id, and `exec` keeps it for sleep, so the file names the
    // very process that lingers.
    const QString lingering =
        script(QStringLiteral("lingering"), "echo $$ > \"" + pidFile.toUtf8() + "\"\nexec sleep 30\n");
    // 300 ms is far below the 30 s of sleep, so the answer has to come while the opener still
    // runs.
    EXPECT_EQ(reveal(lingering, m_dir.path(), 300ms), std::nullopt);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
    // Must stop the test here: kill with process id 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);
    ::kill(pid, SIGTERM);
}

TEST_F(FileRevealerOpenerTest, NoAnswerOnceTheContextIsGone)
{
    // This revealer stays alive to the end, so a missing answer can only be due to the context.
    FileRevealer quick(FileRevealer::Options{false, script(QStringLiteral("quick"), "exit 1\n"), 10s});
    auto context = std::make_unique<QObject>();
    bool answered = false;
    quick.reveal(m_dir.path(), context.get(), [&](const std::optional<QString>&) { answered = true; });
    // Destroyed before the event loop runs again, while the request is still pending.
    context.reset();
    // A later reveal with a living context answers after the first would have.
    FileRevealer slow(FileRevealer::Options{false, script(QStringLiteral("slow"), "sleep 0.3\nexit 1\n"), 10s});
    bool second = false;
    QObject living;
    slow.reveal(m_dir.path(), &living, [&](const std::optional<QString>&) { second = true; });
    EXPECT_TRUE(test::waitUntil([&] { return second; }));
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace wren
