#include "support/WrenTest.h"

#include "Platform/Relauncher.h"
#include "support/EventLoop.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wren {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RelauncherTest, childGetsProgramAndDataFolderByteForByteAfterTheQuit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Quotes, spaces and a dollar sign in both: the shell must never parse either of them.
    const QString binFolder = dir.filePath(QStringLiteral("it's \"bin\" $HOME"));
    ASSERT_TRUE(QDir().mkpath(binFolder));
    const QString program = binFolder + QStringLiteral("/record 'launch'");
    ASSERT_TRUE(QFile::copy(test::fixturesDir() + QStringLiteral("/relaunch/record-launch"), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const QString record = dir.filePath(QStringLiteral("record"));
    const QByteArray dataFolder = QByteArrayLiteral("/tmp/it's a \"dir\"");
    test::ScopedEnvironment recordVariable("WREN_RELAUNCH_RECORD", QFile::encodeName(record));
    test::ScopedEnvironment dataVariable("WRENFOLD_DATA_DIR", dataFolder);

    int quits = 0;
    Relauncher relauncher(program, 0, [&] { ++quits; });
    relauncher.relaunch();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(QFileInfo::exists(record + QStringLiteral(".argc"))) << "nothing starts before this one has ended";
    EXPECT_TRUE(relauncher.startIfWanted());
    EXPECT_FALSE(relauncher.startIfWanted()) << "one restart";

    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(record + QStringLiteral(".env")); }));
    EXPECT_EQ(readAll(record + QStringLiteral(".argv0")), QFile::encodeName(program));
    EXPECT_EQ(readAll(record + QStringLiteral(".argc")), QByteArray("0"));
    EXPECT_EQ(readAll(record + QStringLiteral(".env")), dataFolder);
}

// Ctrl+Q, a termination signal or the session's end before or during the restart's own quit: the quit stays a quit.
TEST(RelauncherTest, AnotherQuitCancelsTheRestartButTheRestartsOwnQuitDoesNot)
{
    Relauncher* self = nullptr;
    Relauncher relauncher(QStringLiteral("/nonexistent/wrenfold"), 0, [&] { self->cancel(); });
    self = &relauncher;
    relauncher.relaunch();
    EXPECT_TRUE(relauncher.isWanted());
    relauncher.cancel();
    EXPECT_FALSE(relauncher.isWanted());
    EXPECT_FALSE(relauncher.startIfWanted());

    Relauncher quitFirst(QStringLiteral("/nonexistent/wrenfold"), 0, {});
    quitFirst.cancel();
    quitFirst.relaunch();
    EXPECT_FALSE(quitFirst.isWanted());
}

} // namespace
} // namespace wren
