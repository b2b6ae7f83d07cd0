#pragma once

#include "Models/AppEnvironment.h"
#include "Platform/AppPaths.h"
#include "WrenStore/Backups/BackupEntry.h"
#include "WrenStore/Backups/BackupInfo.h"
#include "WrenStore/DataWork/DataWorkQueue.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

class AppDatabase;
class BackupFiles;
class FileRevealer;
class FolderChooser;
class Relauncher;

/// Behind the Data tab: the list of backups, a daily automatic backup, manual backups, a second copy in an extra
/// folder, restoring (then restarting) and exporting. The store does the work on the data worker, one operation
/// after another, while the window goes on; this model chooses when, shows what runs and how far it got, and
/// turns failures into one problem text, which stays until the same kind of operation succeeds or another
/// problem replaces it. Main thread only.
class DataModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<wren::BackupEntry> backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(std::optional<QString> lastProblem READ lastProblem NOTIFY lastProblemChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(QString lastExport READ lastExport NOTIFY lastExportChanged)
    Q_PROPERTY(std::optional<wren::BackupEntry> pendingRestore READ pendingRestore WRITE setPendingRestore NOTIFY
                   pendingRestoreChanged)

public:
    /// "backups.extraFolder": the absolute path of the second backup folder.
    static const QString extraFolderKey;
    /// "export.unfinished": the destinations of exports under way or waiting, so that the launch after a kill
    /// can clear what they left there.
    static const QString unfinishedExportsKey;
    static constexpr qint64 firstCheckMilliseconds = 20'000;
    static constexpr qint64 checkIntervalMilliseconds = 3'600'000;
    /// How long quitting waits for data work before it cancels it.
    static constexpr int quitWaitMilliseconds = 2000;

    /// Whether a focus session is running or paused; a restore waits until it is not.
    using SessionActive = std::function<bool()>;

    /// What the model asks of the desktop.
    struct Services
    {
        FolderChooser& folderChooser;
        FileRevealer& fileRevealer;
        Relauncher& relauncher;
        /// The file operations of backups and copies; the local file system when not given.
        const BackupFiles* backupFiles = nullptr;
    };

    /// Lists the backups and schedules the automatic check. Everything given outlives the model.
    DataModel(AppDatabase& database, AppPaths paths, SessionActive sessionActive, Services services,
              AppEnvironment environment, QObject* parent = nullptr);
    /// Waits up to `quitWaitMilliseconds` for the data work, then cancels it; nothing half written stays.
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

    /// The operation under way and its progress; nothing while idle.
    const std::optional<DataWorkQueue::State>& work() const { return m_queue->current(); }
    /// Whether an operation runs or waits.
    bool isBusy() const { return m_queue->isBusy(); }
    /// Stops the export or the extra copy under way; it removes what it wrote.
    void cancelWork();
    /// Waits up to `milliseconds` for the data work, then cancels what is left. True when it ended by itself.
    bool finishWork(int milliseconds);
    /// The application quits: a restore under way still completes (it is never cut), but no longer starts the
    /// application again afterwards, so the quit stays a quit and the next start opens the restored data.
    void prepareForQuit();

    /// The folder the last export made; empty before the first.
    const QString& lastExport() const { return m_lastExport; }
    /// Why the file manager couldn't show the last export; nothing when it could (or wasn't asked yet).
    const std::optional<QString>& exportRevealProblem() const { return m_exportRevealProblem; }

    /// The destinations of exports that a previous run started and never ended, taken (and forgotten) when the
    /// model was made; the launch clears their hidden folders under way.
    const QStringList& unfinishedExports() const { return m_unfinishedExports; }

    /// Where the export's folder chooser opens: the documents folder, else the home folder.
    static QString exportStartFolder();

    /// A manual backup; one already running or waiting makes it nothing more.
    void backUpNow();
    void reload();
    /// Makes a backup of `kind`, thins the folder and copies it to the extra folder; relists either way. Nothing
    /// when a backup runs or waits already.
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
    void workChanged();
    void lastExportChanged();

private:
    using Kind = DataWorkQueue::Kind;

    void setBackups(const QList<BackupEntry>& backups);
    /// `problem` came from an operation of `source`; a later success of that kind clears it.
    void setLastProblem(const std::optional<QString>& problem, Kind source);
    void clearProblemOf(Kind source);
    void setLastExport(const QString& folder, const std::optional<QString>& revealProblem);
    const BackupFiles& files() const;
    void setWorking(bool working);
    void scheduleCheck(qint64 milliseconds);
    void checkDailyBackup();
    std::optional<QByteArray> settingsSnapshot() const;
    /// Adds or removes one mention of `folder` under `unfinishedExportsKey`.
    void rememberExport(const QString& folder, bool running);

    AppDatabase& m_database;
    AppPaths m_paths;
    SessionActive m_sessionActive;
    Services m_services;
    AppEnvironment m_environment;

    QList<BackupEntry> m_backups;
    std::optional<QString> m_lastProblem;
    bool m_isWorking = false;
    /// Set once the application quits: a restore that ends from then on does not relaunch.
    bool m_quitting = false;
    std::optional<BackupEntry> m_pendingRestore;
    std::optional<Kind> m_problemSource;
    QString m_lastExport;
    std::optional<QString> m_exportRevealProblem;
    QStringList m_unfinishedExports;
    // Last: destroyed first, so no continuation of its tasks runs into a half-destroyed model.
    std::unique_ptr<DataWorkQueue> m_queue;
};

} // namespace wren
