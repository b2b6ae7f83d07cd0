#include "support/WrenTest.h"

#include "Platform/Relauncher.h"
#include "support/EventLoop.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <sys/wait.h>

namespace wren {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Waits for the launcher, a child of this test, to end. The program it starts runs in its place (exec), so once
/// it has ended the program has run to its end too, or never started.
bool ended(pid_t launcher)
{
    int status = 0;
    return test::waitUntil([&] { return ::waitpid(launcher, &status, WNOHANG) == launcher; });
}

/// The record-launch fixture as the program, in a folder whose name the shell must never parse.
class RelauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Quotes, spaces and a dollar sign in both: the shell must never parse either of them.
        const QString binFolder = m_dir.filePath(QStringLiteral("it's \"bin\" $HOME"));
        ASSERT_TRUE(QDir().mkpath(binFolder));
        m_program = binFolder + QStringLiteral("/record 'launch'");
        ASSERT_TRUE(QFile::copy(test::fixturesDir() + QStringLiteral("/relaunch/record-launch"), m_program));
        ASSERT_TRUE(QFile::setPermissions(m_program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        m_record = m_dir.filePath(QStringLiteral("record"));
        m_recordVariable.emplace("WREN_RELAUNCH_RECORD", QFile::encodeName(m_record));
    }

    bool started() const { return QFileInfo::exists(m_record + QStringLiteral(".env")); }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_record;
    std::optional<test::ScopedEnvironment> m_recordVariable;
};

TEST_F(RelauncherTest, StartsTheProgramWithItsPathAndDataFolderByteForByteOnceToldAndEnded)
{
    const QByteArray dataFolder = QByteArrayLiteral("/tmp/it's a \"dir\"");
    test::ScopedEnvironment dataVariable("WRENFOLD_DATA_DIR", dataFolder);

    int quits = 0;
    auto relauncher = std::make_unique<Relauncher>(m_program, 0, [&] { ++quits; });
    relauncher->relaunch();
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(relauncher->startLauncherIfWanted());
    const pid_t launcher = relauncher->launcherProcess();
    ASSERT_GT(launcher, 0);
    EXPECT_TRUE(relauncher->startLauncherIfWanted()) << "one launcher";
    EXPECT_EQ(relauncher->launcherProcess(), launcher);
    EXPECT_TRUE(relauncher->confirmIfWanted());
    int status = 0;
    EXPECT_EQ(::waitpid(launcher, &status, WNOHANG), 0) << "told, it still waits for this process's end";
    EXPECT_FALSE(started());

    relauncher.reset(); // stands for this process's end: its end of the socket closes
    ASSERT_TRUE(ended(launcher));
    ASSERT_TRUE(started());
    EXPECT_EQ(readAll(m_record + QStringLiteral(".argv0")), QFile::encodeName(m_program));
    EXPECT_EQ(readAll(m_record + QStringLiteral(".argc")), QByteArray("0"));
    EXPECT_EQ(readAll(m_record + QStringLiteral(".env")), dataFolder);
}

/// What happens between the launcher's start and this process's end.
enum class Ending {
    told,
    noWord,
    quitAtTheLastLook,
    quitAfterTheWord,
};

class RelauncherEndingTest : public RelauncherTest, public ::testing::WithParamInterface<Ending>
{
};

// The launcher starts the program only on "go" followed by the end of file: a process that ends without the word
// (a signal's default action, a crash, a quit seen at the last look) starts nothing. The word is final.
TEST_P(RelauncherEndingTest, OnlyTheWordStartsTheProgram)
{
    auto relauncher = std::make_unique<Relauncher>(m_program, 0, [] {});
    relauncher->relaunch();
    ASSERT_TRUE(relauncher->startLauncherIfWanted());
    const pid_t launcher = relauncher->launcherProcess();
    switch (GetParam()) {
    case Ending::told:
        EXPECT_TRUE(relauncher->confirmIfWanted());
        break;
    case Ending::noWord:
        break;
    case Ending::quitAtTheLastLook:
        relauncher->cancel();
        EXPECT_FALSE(relauncher->confirmIfWanted());
        break;
    case Ending::quitAfterTheWord:
        EXPECT_TRUE(relauncher->confirmIfWanted());
        relauncher->cancel();
        EXPECT_TRUE(relauncher->confirmIfWanted());
        break;
    }
    relauncher.reset();
    ASSERT_TRUE(ended(launcher));
    EXPECT_EQ(started(), GetParam() == Ending::told || GetParam() == Ending::quitAfterTheWord);
}

INSTANTIATE_TEST_SUITE_P(Relauncher, RelauncherEndingTest,
                         ::testing::Values(Ending::told, Ending::noWord, Ending::quitAtTheLastLook,
                                           Ending::quitAfterTheWord),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                             case Ending::told:
                                 return std::string("told");
                             case Ending::noWord:
                                 return std::string("noWord");
                             case Ending::quitAtTheLastLook:
                                 return std::string("quitAtTheLastLook");
                             case Ending::quitAfterTheWord:
                                 return std::string("quitAfterTheWord");
                             }
                             return std::string();
                         });

// Ctrl+Q, a termination signal or the session's end before or during the restart's own quit: the quit stays a quit,
// and no launcher is even started.
TEST(Relauncher, AnotherQuitCancelsTheRestartButTheRestartsOwnQuitDoesNot)
{
    Relauncher* self = nullptr;
    Relauncher relauncher(QStringLiteral("/nonexistent/wrenfold"), 0, [&] { self->cancel(); });
    self = &relauncher;
    relauncher.relaunch();
    EXPECT_TRUE(relauncher.isWanted());
    relauncher.cancel();
    EXPECT_FALSE(relauncher.isWanted());
    EXPECT_FALSE(relauncher.startLauncherIfWanted());
    EXPECT_EQ(relauncher.launcherProcess(), 0);
    EXPECT_FALSE(relauncher.confirmIfWanted());

    Relauncher quitFirst(QStringLiteral("/nonexistent/wrenfold"), 0, {});
    quitFirst.cancel();
    quitFirst.relaunch();
    EXPECT_FALSE(quitFirst.isWanted());
}

} // namespace
} // namespace wren
