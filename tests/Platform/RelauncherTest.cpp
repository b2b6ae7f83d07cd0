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

TEST(RelauncherTest, childGetsProgramAndDataFolderByteForByteThenQuits)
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
    EXPECT_TRUE(relauncher.relaunch());
    EXPECT_EQ(quits, 1);

    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(record + QStringLiteral(".env")); }));
    EXPECT_EQ(readAll(record + QStringLiteral(".argv0")), QFile::encodeName(program));
    EXPECT_EQ(readAll(record + QStringLiteral(".argc")), QByteArray("0"));
    EXPECT_EQ(readAll(record + QStringLiteral(".env")), dataFolder);
}

} // namespace
} // namespace wren
