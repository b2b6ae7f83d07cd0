/*
 * Turns the .desktop files below the application folders into App records and finds them by id. A
 * scan walks the folders in priority order, has DesktopEntry read each file and passes the result
 * to fromEntry, which copies the wanted keys into typed fields; the finished list then replaces
 * the old one. Failed lookups go through a time limit before they scan again. The localized
 * getters choose among the variants that fromEntry stored. Nothing here locks, so a scan must not
 * overlap other use of the same index on another thread.
 */
#include "Platform/DesktopAppIndex.h"

#include "Platform/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace wren {

namespace {

constexpr QLatin1String suffix{".desktop"};

// Treats a blank value as a missing key; a value that is kept is returned untrimmed.
std::optional<QString> nonEmpty(std::optional<QString> value)
{
    if (value && value->trimmed().isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

DesktopAppIndex::App DesktopAppIndex::fromEntry(const QString& id, const DesktopEntry& entry)
{
    App app;
    app.id = id;
    app.exec = entry.execArguments();
    // An Exec line without arguments counts as absent, so an exec that is set has at least the
    // program as its first item.
    if (app.exec && app.exec->isEmpty())
        app.exec.reset();
    app.tryExec = nonEmpty(entry.value(QStringLiteral("TryExec")));
    app.startupWMClass = nonEmpty(entry.value(QStringLiteral("StartupWMClass")));
    app.mimeTypes =
        entry.value(QStringLiteral("MimeType")).value_or(QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    app.name = entry.value(QStringLiteral("Name")).value_or(QString());
    for (const QString& key : entry.keys()) {
        // The size check rules out an empty tag: "Name[de]" has 8 characters, so mid(5, 2) gives
        // "de", while "Name[]" has exactly 6.
        if (key.startsWith(QLatin1String("Name[")) && key.endsWith(u']') && key.size() > 6)
            app.localizedNames.insert(key.mid(5, key.size() - 6), entry.value(key).value_or(QString()));
    }
    app.icon = nonEmpty(entry.value(QStringLiteral("Icon")));
    app.type = entry.value(QStringLiteral("Type")).value_or(QString()).trimmed();
    // Only the lower-case word "true" sets the flag; "True" or "1" leaves it false.
    app.hidden = entry.value(QStringLiteral("Hidden")).value_or(QString()).trimmed() == u"true";
    app.noDisplay = entry.value(QStringLiteral("NoDisplay")).value_or(QString()).trimmed() == u"true";
    app.categories =
        entry.value(QStringLiteral("Categories")).value_or(QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    app.genericName = entry.value(QStringLiteral("GenericName")).value_or(QString());
    app.comment = entry.value(QStringLiteral("Comment")).value_or(QString());
    app.keywords = entry.value(QStringLiteral("Keywords")).value_or(QString());
    for (const QString& key : entry.keys()) {
        for (const QLatin1String detail : {QLatin1String("GenericName["), QLatin1String("Comment["),
                                           QLatin1String("Keywords[")}) {
            // Three kinds of key share this hash, so the whole key is kept, and localizedDetail
            // builds the same form to look it up.
            if (key.startsWith(detail) && key.endsWith(u']') && key.size() > detail.size() + 1)
                app.localizedDetails.insert(key, entry.value(key).value_or(QString()));
        }
    }
    return app;
}

QString DesktopAppIndex::App::localizedName(const QLocale& locale) const
{
    const QString tag = locale.name(); // "de_DE"
    const QString language = tag.section(u'_', 0, 0);
    // For "de_DE" this tries the tag itself, then "de"; a blank translation is passed over like a
    // missing one.
    for (const QString& key : {tag, language}) {
        const QString value = localizedNames.value(key);
        if (!value.trimmed().isEmpty())
            return value;
    }
    return name;
}

QString DesktopAppIndex::App::localizedDetail(const QString& key, const QLocale& locale) const
{
    const QString tag = locale.name();
    const QString language = tag.section(u'_', 0, 0);
    for (const QString& variant : {tag, language}) {
        const QString value = localizedDetails.value(key + u'[' + variant + u']');
        if (!value.trimmed().isEmpty())
            return value;
    }
    if (key == u"GenericName")
        return genericName;
    if (key == u"Comment")
        return comment;
    if (key == u"Keywords")
        return keywords;
    return {};
}

DesktopAppIndex::DesktopAppIndex(QStringList folders) : m_folders(std::move(folders)) {}

QStringList DesktopAppIndex::standardFolders(const QProcessEnvironment& environment)
{
    QStringList folders;
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is treated as unset, as the XDG rules ask.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/applications");
    QString dataDirs = environment.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders << dir + QStringLiteral("/applications");
    }
    // Keeps the first of two equal folders, so the priority order holds.
    folders.removeDuplicates();
    return folders;
}

QString DesktopAppIndex::idForFile(const QString& path, const QStringList& folders)
{
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString id = QFileInfo(file).fileName();
    for (const QString& folder : folders) {
        // The added slash keeps "/x/applications" from matching a file below
        // "/x/applications-old".
        const QString root = QDir::cleanPath(folder) + u'/';
        if (file.startsWith(root)) {
            // This has to give the ids that rescan gives: "kde/viewer.desktop" becomes
            // "kde-viewer.desktop" here and "kde-viewer" once the suffix is gone.
            id = file.mid(root.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            break;
        }
    }
    if (id.endsWith(suffix))
        id.chop(suffix.size());
    return id;
}

void DesktopAppIndex::rescan()
{
    QList<App> apps;
    QSet<QString> seen;
    for (const QString& folder : m_folders) {
        const QDir root(folder);
        QStringList relativePaths;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            relativePaths << root.relativeFilePath(it.next());
        // The iterator promises no order. Sorting fixes which file wins when two in one folder
        // share an id: "a-b.desktop" comes before "a/b.desktop", and both are "a-b".
        std::sort(relativePaths.begin(), relativePaths.end());
        for (const QString& relative : relativePaths) {
            QString id = relative.chopped(suffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (id.isEmpty() || seen.contains(id))
                continue;
            const std::optional<DesktopEntry> entry = DesktopEntry::read(root.filePath(relative));
            if (!entry)
                continue;
            // Marked only after a successful read, so an unreadable file leaves the id to a later
            // folder. A Hidden entry is marked too and masks those below it.
            seen.insert(id);
            apps << fromEntry(id, *entry);
        }
    }
    m_apps = std::move(apps);
}

bool DesktopAppIndex::rescanAfterMiss(std::chrono::steady_clock::time_point now)
{
    // The interval runs from the last scan made through this method, since a plain rescan leaves
    // m_lastScan alone. The first miss finds it empty and scans.
    if (m_lastScan && now - *m_lastScan < rescanInterval)
        return false;
    m_lastScan = now;
    rescan();
    return true;
}

// The pointer leads into m_apps, so it must not be kept across a rescan. Hidden and NoDisplay
// entries are found as well; callers check the flags.
const DesktopAppIndex::App* DesktopAppIndex::app(const QString& id) const
{
    for (const App& app : m_apps) {
        if (app.id == id)
            return &app;
    }
    return nullptr;
}

} // namespace wren
