#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace wren {

class DesktopEntry;

/// The installed applications by desktop entry id, read from the XDG application folders. Earlier folders win
/// when an id appears twice; within the index, entries keep folder order, then path order.
class DesktopAppIndex
{
public:
    struct App
    {
        QString id;                            // path below the folder, "/" as "-", without ".desktop"
        std::optional<QStringList> exec;       // program and arguments of the Exec key
        std::optional<QString> tryExec;
        std::optional<QString> startupWMClass;
        QStringList mimeTypes;
        QString name;                          // Name; empty when absent
        QHash<QString, QString> localizedNames; // Name[…] by its locale tag ("de", "pt_BR")
        std::optional<QString> icon;           // Icon: a theme name or an absolute path
        QString type;                          // Type ("Application", "Link" …)
        bool hidden = false;                   // Hidden=true: the entry counts as deleted
        QStringList categories;                // Categories ("Audio", "Player" …)
        bool noDisplay = false;                // NoDisplay=true: installed, but kept out of menus and choosers
        QString genericName;                   // GenericName ("Text Editor"); empty when absent
        QString comment;                       // Comment: a sentence on what the app does
        QString keywords;                      // Keywords, ";"-separated as written
        QHash<QString, QString> localizedDetails; // GenericName[…], Comment[…] and Keywords[…] by whole key

        /// The Name for `locale` by the desktop-entry rules (lang_COUNTRY, then lang), else the plain Name.
        QString localizedName(const QLocale& locale) const;
        /// GenericName, Comment or Keywords (`key`) for `locale` by the same rules, else its plain value.
        QString localizedDetail(const QString& key, const QLocale& locale) const;
        /// A visible application: Type=Application and not hidden.
        bool isApplication() const { return type == u"Application" && !hidden; }

        bool operator==(const App&) const = default;
    };

    /// What an entry file says, under `id`; the index reads each file so.
    static App fromEntry(const QString& id, const DesktopEntry& entry);

    /// The least time between two rescans that a missed lookup asks for.
    static constexpr std::chrono::minutes rescanInterval{1};

    /// An index of `folders` (highest priority first); empty until `rescan()`.
    explicit DesktopAppIndex(QStringList folders = {});

    /// `$XDG_DATA_HOME/applications`, then each `$XDG_DATA_DIRS` entry's "applications", with the XDG defaults.
    static QStringList standardFolders(const QProcessEnvironment& environment);

    /// The id of the entry file at `path`: its path below the first of `folders` that holds it, "/" as "-",
    /// without ".desktop"; for a file outside them, its file name without ".desktop". The index names the
    /// entries it finds so.
    static QString idForFile(const QString& path, const QStringList& folders);

    const QStringList& folders() const { return m_folders; }

    void rescan();
    /// For a lookup that found nothing: rescans unless the last scan was less than `rescanInterval` before
    /// `now`; true when it rescanned.
    bool rescanAfterMiss(std::chrono::steady_clock::time_point now);

    const QList<App>& apps() const { return m_apps; }
    const App* app(const QString& id) const;

private:
    QStringList m_folders;
    QList<App> m_apps;
    std::optional<std::chrono::steady_clock::time_point> m_lastScan;
};

} // namespace wren
