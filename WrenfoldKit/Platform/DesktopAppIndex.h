#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace wren {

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

        bool operator==(const App&) const = default;
    };

    /// The least time between two rescans that a missed lookup asks for.
    static constexpr std::chrono::minutes rescanInterval{1};

    /// An index of `folders` (highest priority first); empty until `rescan()`.
    explicit DesktopAppIndex(QStringList folders = {});

    /// `$XDG_DATA_HOME/applications`, then each `$XDG_DATA_DIRS` entry's "applications", with the XDG defaults.
    static QStringList standardFolders(const QProcessEnvironment& environment);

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
