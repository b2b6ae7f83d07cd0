#pragma once

#include "Models/AppEnvironment.h"
#include "Platform/AppPaths.h"
#include "WrenStore/Backups/BackupEntry.h"
#include "WrenStore/Backups/BackupInfo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace wren {

class AppDatabase;
class FileRevealer;
class FolderChooser;
class Relauncher;

/// Behind the Data tab: the list of backups, a daily automatic backup, manual backups, a second copy in an extra
/// folder, restoring (then restarting) and exporting. The store does the work; this model chooses when and turns
/// failures into one problem text. Main thread only.
class DataModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<wren::BackupEntry> backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(std::optional<QString> lastProblem READ lastProblem NOTIFY lastProblemChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(std::optional<wren::BackupEntry> pendingRestore READ pendingRestore WRITE setPendingRestore NOTIFY
                   pendingRestoreChanged)

public:
    /// "backups.extraFolder": the absolute path of the second backup folder.
    static const QString extraFolderKey;
    static constexpr qint64 firstCheckMilliseconds = 20'000;
    static constexpr qint64 checkIntervalMilliseconds = 3'600'000;

    /// Whether a focus session is running or paused; a restore waits until it is not.
    using SessionActive = std::function<bool()>;

    /// What the model asks of the desktop.
    struct Services
    {
        FolderChooser& folderChooser;
        FileRevealer& fileRevealer;
        Relauncher& relauncher;
    };

    /// Lists the backups and schedules the automatic check. Everything given outlives the model.
    DataModel(AppDatabase& database, AppPaths paths, SessionActive sessionActive, Services services,
              AppEnvironment environment, QObject* parent = nullptr);
    ~DataModel() override;

    /// The data folder's places; `backups()` of it is the listed folder.
    const AppPaths& paths() const { return m_paths; }
    const QList<BackupEntry>& backups() const { return m_backups; }
    const std::optional<QString>& lastProblem() const { return m_lastProblem; }
    bool isWorking() const { return m_isWorking; }
    const std::optional<BackupEntry>& pendingRestore() const { return m_pendingRestore; }
    void setPendingRestore(const std::optional<BackupEntry>& entry);

    /// The stored folder when it is an absolute path; anything else means none.
    std::optional<QString> extraFolder() const;
    /// Stores the path, or removes the key for none.
    void setExtraFolder(const std::optional<QString>& folder);

    /// The application's version, written into every backup; empty when unset.
    static QString appVersion();

    void backUpNow();
    void reload();
    /// Makes a backup of `kind`, thins the folder and copies it to the extra folder; relists either way.
    void backUp(BackupInfo::Kind kind);
    /// Copies `entry` into the extra folder, then thins that folder.
    void copyToExtra(const BackupEntry& entry);
    void chooseExtraFolder();
    /// Refused while a session runs or is paused; otherwise restores, applies the backup's settings and
    /// restarts the application.
    void restore(const BackupEntry& entry);
    void restoreFromFolder();
    void exportData();

Q_SIGNALS:
    void backupsChanged();
    void lastProblemChanged();
    void isWorkingChanged();
    void pendingRestoreChanged();

private:
    void setBackups(const QList<BackupEntry>& backups);
    void setLastProblem(const std::optional<QString>& problem);
    void setWorking(bool working);
    void scheduleCheck(qint64 milliseconds);
    void checkDailyBackup();
    std::optional<QByteArray> settingsSnapshot() const;

    AppDatabase& m_database;
    AppPaths m_paths;
    SessionActive m_sessionActive;
    Services m_services;
    AppEnvironment m_environment;

    QList<BackupEntry> m_backups;
    std::optional<QString> m_lastProblem;
    bool m_isWorking = false;
    std::optional<BackupEntry> m_pendingRestore;
};

} // namespace wren
