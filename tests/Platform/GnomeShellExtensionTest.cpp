#include "support/WrenTest.h"

#include "Platform/GnomeShellExtension.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace wren {
namespace {

TEST(GnomeShellExtensionTest, InstallsIntoTheUsersExtensionsFolder)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/me"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/home/me/.local/share/gnome-shell/extensions/wrenfold@app.wrenfold"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("relative/ignored"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/home/me/.local/share/gnome-shell/extensions/wrenfold@app.wrenfold"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/data"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/data/gnome-shell/extensions/wrenfold@app.wrenfold"));
    EXPECT_EQ(GnomeShellExtension::enableCommand(),
              (QStringList{"gnome-extensions", "enable", "wrenfold@app.wrenfold"}));
}

TEST(GnomeShellExtensionTest, WritesItsFilesAndReplacesOlderOnes)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("extensions/wrenfold@app.wrenfold"));
    ASSERT_EQ(GnomeShellExtension::install(folder), std::nullopt);
    QFile script(folder + QStringLiteral("/extension.js"));
    ASSERT_TRUE(script.open(QIODevice::ReadWrite | QIODevice::Truncate));
    script.write("old");
    script.close();
    ASSERT_EQ(GnomeShellExtension::install(folder), std::nullopt);

    QFile metadata(folder + QStringLiteral("/metadata.json"));
    ASSERT_TRUE(metadata.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(metadata.readAll()).object().value(QStringLiteral("uuid")).toString(),
              GnomeShellExtension::uuid());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readAll().contains("app.wrenfold.Wrenfold.ShellExtension"));
}

TEST(GnomeShellExtensionTest, AnUnwritableFolderGivesTheReason)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<QString> error = GnomeShellExtension::install(dir.filePath(QStringLiteral("file/sub")));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("file/sub")));
}

} // namespace
} // namespace wren
