/*
 * These tests pin down how the GNOME Shell extension gets onto disk. A hand-built environment goes
 * in and a folder path comes out, a version string goes in and a variant or nothing comes out, and
 * install() then writes that variant's metadata.json and extension.js. Installs go into temporary
 * folders, and the tests read the files back instead of relying on the return value alone. An
 * empty optional from install() means success, and a filled one holds the error text.
 */
#include "support/WrenTest.h"

#include "Platform/GnomeShellExtension.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <tuple>

namespace wren {
namespace {

TEST(GnomeShellExtensionTest, InstallsIntoTheUsersExtensionsFolder)
{
    // Built by hand, so the expected paths do not depend on who runs the test.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/me"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/home/me/.local/share/gnome-shell/extensions/wrenfold@app.wrenfold"));
    // A relative XDG_DATA_HOME counts as unset, so the path still comes from HOME.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("relative/ignored"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/home/me/.local/share/gnome-shell/extensions/wrenfold@app.wrenfold"));
    // An absolute value stands in for the whole of HOME's .local/share part.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/data"));
    EXPECT_EQ(GnomeShellExtension::installFolder(environment),
              QStringLiteral("/data/gnome-shell/extensions/wrenfold@app.wrenfold"));
    EXPECT_EQ(GnomeShellExtension::enableCommand(),
              (QStringList{"gnome-extensions", "enable", "wrenfold@app.wrenfold"}));
}

TEST(GnomeShellExtensionTest, WritesItsFilesAndReplacesOlderOnes)
{
    QTemporaryDir dir;
    // The parent folder "extensions" does not exist yet, so install() has to create both levels.
    const QString folder = dir.filePath(QStringLiteral("extensions/wrenfold@app.wrenfold"));
    ASSERT_EQ(GnomeShellExtension::install(folder), std::nullopt);
    QFile script(folder + QStringLiteral("/extension.js"));
    ASSERT_TRUE(script.open(QIODevice::ReadWrite | QIODevice::Truncate));
    script.write("old");
    // Closing flushes "old" to disk before the second install, and lets the same QFile be opened
    // again below to read what replaced it.
    script.close();
    ASSERT_EQ(GnomeShellExtension::install(folder), std::nullopt);

    QFile metadata(folder + QStringLiteral("/metadata.json"));
    ASSERT_TRUE(metadata.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(metadata.readAll()).object().value(QStringLiteral("uuid")).toString(),
              GnomeShellExtension::uuid());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readAll().contains("app.wrenfold.Wrenfold.ShellExtension"));
}

TEST(GnomeShellExtensionTest, EachShellGetsTheFormItLoads)
{
    using Variant = GnomeShellExtension::Variant;
    // Only the leading number decides: "45.beta" is 45 and gets modules, 44.3 is still legacy, and
    // 41.9 falls below the lowest supported 42.
    const std::pair<const char*, std::optional<Variant>> cases[] = {
        {"48.0", Variant::modules}, {"45.beta", Variant::modules}, {"44.3", Variant::legacy},
        {"42.0", Variant::legacy},  {"41.9", std::nullopt},        {"", std::nullopt},
        {"three", std::nullopt},
    };
    for (const auto& [version, variant] : cases)
        EXPECT_EQ(GnomeShellExtension::variantFor(QString::fromLatin1(version)), variant) << version;

    // What each form's shell versions and syntax are: 42 to 44 reject the module form, 45 and later the old one.
    for (const auto& [variant, versions, marker] :
         {std::tuple{Variant::legacy, QJsonArray{"42", "43", "44"}, QByteArray("function init()")},
          std::tuple{Variant::modules, QJsonArray{"45", "46", "47", "48"}, QByteArray("export default class")}}) {
        // A fresh folder for each form, so the second pass cannot read files left by the first.
        QTemporaryDir dir;
        ASSERT_EQ(GnomeShellExtension::install(dir.path(), variant), std::nullopt);
        QFile metadata(dir.filePath(QStringLiteral("metadata.json")));
        ASSERT_TRUE(metadata.open(QIODevice::ReadOnly));
        const QJsonObject object = QJsonDocument::fromJson(metadata.readAll()).object();
        EXPECT_EQ(object.value(QStringLiteral("uuid")).toString(), GnomeShellExtension::uuid());
        EXPECT_EQ(object.value(QStringLiteral("shell-version")).toArray(), versions);
        QFile script(dir.filePath(QStringLiteral("extension.js")));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        const QByteArray code = script.readAll();
        EXPECT_TRUE(code.contains(marker));
        // A plain substring search, so even a comment containing "import " in the legacy script
        // would fail this.
        EXPECT_EQ(code.contains("import "), variant == Variant::modules);
    }
}

TEST(GnomeShellExtensionTest, AnUnwritableFolderGivesTheReason)
{
    QTemporaryDir dir;
    // A regular file where a parent folder is needed makes creating "file/sub" fail even for root,
    // whom permission bits would not stop.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<QString> error = GnomeShellExtension::install(dir.filePath(QStringLiteral("file/sub")));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("file/sub")));
}

} // namespace
} // namespace wren
