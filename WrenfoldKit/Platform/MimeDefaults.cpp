/*
 * Finds the application that opens a MIME type from the desktop's mimeapps.list files. searchFiles
 * only turns environment variables into an ordered list of paths and opens nothing. defaultApp
 * then reads the files in the order given and stops at the first usable id, so position in the
 * list is priority.
 */
#include "Platform/MimeDefaults.h"

#include "Platform/DesktopEntry.h"

#include <QDir>

namespace wren::MimeDefaults {

namespace {

// The fallback replaces only an empty list: "conf:/etc/xdg" gives just /etc/xdg, and a list of
// relative paths alone gives no folders.
QStringList absoluteDirs(const QString& list, const QString& fallback)
{
    QStringList dirs;
    for (const QString& dir : (list.isEmpty() ? fallback : list).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            dirs << dir;
    }
    return dirs;
}

// An unset, empty or relative variable yields HOME plus the fallback: with HOME=/home/u,
// XDG_CONFIG_HOME=conf gives /home/u/.config.
QString homeDir(const QProcessEnvironment& environment, const QString& key, const QString& fallback)
{
    const QString dir = environment.value(key);
    if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
        return dir;
    return environment.value(QStringLiteral("HOME")) + fallback;
}

} // namespace

QStringList searchFiles(const QProcessEnvironment& environment)
{
    QStringList folders;
    folders << homeDir(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/.config"));
    folders << absoluteDirs(environment.value(QStringLiteral("XDG_CONFIG_DIRS")), QStringLiteral("/etc/xdg"));
    folders << homeDir(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/.local/share"))
                   + QStringLiteral("/applications");
    for (const QString& dir : absoluteDirs(environment.value(QStringLiteral("XDG_DATA_DIRS")),
                                           QStringLiteral("/usr/local/share:/usr/share")))
        folders << dir + QStringLiteral("/applications");

    QStringList desktops;
    for (const QString& desktop :
         environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A desktop name is a file name part; anything with a path separator is not one.
        if (!desktop.contains(QLatin1Char('/')))
            desktops << desktop.toLower();
    }

    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            files << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    // Keeps the first of equal paths, so a folder named twice holds its higher priority.
    files.removeDuplicates();
    return files;
}

std::optional<QString> defaultApp(const QString& mimeType, const QStringList& files)
{
    for (const QString& file : files) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(file);
        if (!entry)
            continue;
        const std::optional<QString> value = entry->value(mimeType, QStringLiteral("Default Applications"));
        if (!value)
            continue;
        // " ;a.desktop;b.desktop" gives "a": blank items are passed over, and a value with nothing
        // else sends the search on to the next file.
        for (QString id : value->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            id = id.trimmed();
            // 8 is the length of ".desktop"; an id without the suffix is returned as it stands.
            if (id.endsWith(QLatin1StringView(".desktop")))
                id.chop(8);
            if (!id.isEmpty())
                return id;
        }
    }
    return std::nullopt;
}

} // namespace wren::MimeDefaults
