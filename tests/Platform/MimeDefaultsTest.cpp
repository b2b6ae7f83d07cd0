/*
 * Checks the two halves of the default-app lookup apart from each other: which list files an
 * environment leads to, and which app a given set of list files yields. The search order is
 * compared as plain strings and needs nothing on disk, while the lookup reads small lists written
 * into a temporary folder.
 */
#include "support/WrenTest.h"

#include "Platform/MimeDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wren {
namespace {

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(MimeDefaultsTest, searchesConfigThenDataFoldersDesktopFilesFirst)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/u"));
    // The relative entry has no counterpart in the expected list: only absolute folders are
    // searched.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg:relative"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/share"));
    // Splits into two names, lowercased and kept in this order; every folder offers both before
    // its plain mimeapps.list.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("ubuntu:GNOME"));
    EXPECT_EQ(MimeDefaults::searchFiles(environment),
              (QStringList{"/home/u/.config/ubuntu-mimeapps.list", "/home/u/.config/gnome-mimeapps.list",
                           "/home/u/.config/mimeapps.list", "/etc/xdg/ubuntu-mimeapps.list",
                           "/etc/xdg/gnome-mimeapps.list", "/etc/xdg/mimeapps.list",
                           "/home/u/.local/share/applications/ubuntu-mimeapps.list",
                           "/home/u/.local/share/applications/gnome-mimeapps.list",
                           "/home/u/.local/share/applications/mimeapps.list",
                           "/usr/share/applications/ubuntu-mimeapps.list",
                           "/usr/share/applications/gnome-mimeapps.list", "/usr/share/applications/mimeapps.list"}));
}

TEST(MimeDefaultsTest, theFirstFileNamingTheTypeWins)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a/mimeapps.list"));
    const QString second = dir.filePath(QStringLiteral("b/mimeapps.list"));
    write(first, "[Added Associations]\naudio/mpeg=vlc.desktop;\n[Default Applications]\ntext/plain=gedit.desktop\n");
    write(second, "[Default Applications]\naudio/mpeg=org.gnome.Rhythmbox3.desktop;vlc.desktop;\n");
    // The missing file is passed over. The first file names audio/mpeg only under Added
    // Associations, which does not count, so the second file decides. Its first entry wins, and
    // only the .desktop ending is cut, leaving the other dots alone.
    const QStringList files{dir.filePath(QStringLiteral("missing.list")), first, second};
    EXPECT_EQ(MimeDefaults::defaultApp(QStringLiteral("audio/mpeg"), files), QStringLiteral("org.gnome.Rhythmbox3"));
    EXPECT_EQ(MimeDefaults::defaultApp(QStringLiteral("text/plain"), files), QStringLiteral("gedit"));
    EXPECT_EQ(MimeDefaults::defaultApp(QStringLiteral("video/mp4"), files), std::nullopt);
}

} // namespace
} // namespace wren
