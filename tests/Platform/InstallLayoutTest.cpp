/*
 * Checks how InstallLayout derives helper and data folders from the folder of the executable,
 * using empty files laid out in a temporary directory. One test mimics a build tree, one an
 * installed prefix, and one a prefix where the helper is missing.
 */
#include "support/WrenTest.h"

#include "Platform/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wren {
namespace {

class InstallLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Creates an empty file along with its parent folders; the tests need a helper to exist as a
    // file, not to have content or be executable.
    void touch(const QString& relative) const
    {
        const QString path = m_dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
};

TEST_F(InstallLayoutTest, theBuildFindsHelpersBesideTheExecutable)
{
    touch("build/Wrenfold/wrenfold-site-reader");
    const QString app = m_dir.filePath("build/Wrenfold");
    EXPECT_EQ(InstallLayout::helperPath(app, "wrenfold-site-reader"), app + "/wrenfold-site-reader");
    // The data folder is a sibling of the executable's folder: build/Wrenfold gives build/share,
    // just as prefix/bin gives prefix/share below. Neither share folder is created, so the path is
    // computed without a check that it exists.
    EXPECT_EQ(InstallLayout::dataFolder(app), m_dir.filePath("build/share"));
}

TEST_F(InstallLayoutTest, anInstallFindsHelpersInItsPrivateFolder)
{
    touch("prefix/bin/wrenfold");
    touch("prefix/libexec/wrenfold/wrenfold-site-reader");
    const QString bin = m_dir.filePath("prefix/bin");
    // The order is the search order: the executable's own folder comes first, then the private
    // one.
    EXPECT_EQ(InstallLayout::helperFolders(bin), QStringList({bin, m_dir.filePath("prefix/libexec/wrenfold")}));
    EXPECT_EQ(InstallLayout::helperPath(bin, "wrenfold-site-reader"),
              m_dir.filePath("prefix/libexec/wrenfold/wrenfold-site-reader"));
    EXPECT_EQ(InstallLayout::dataFolder(bin), m_dir.filePath("prefix/share"));
}

TEST_F(InstallLayoutTest, aMissingHelperIsNamedBesideTheExecutable)
{
    // A folder of the helper's name is no helper either.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("prefix/libexec/wrenfold/wrenfold-site-reader")));
    const QString bin = m_dir.filePath("prefix/bin");
    // With no file found, the result is still a full path, in the first folder searched, and not
    // an empty string.
    EXPECT_EQ(InstallLayout::helperPath(bin, "wrenfold-site-reader"), bin + "/wrenfold-site-reader");
}

} // namespace
} // namespace wren
