#include "Models/DataModel.h"

#include "Models/AssignIfChanged.h"
#include "Models/FolderChooser.h"
#include "Models/LibraryModel.h"
#include "Platform/FileRevealer.h"
#include "Platform/Relauncher.h"
#include "Platform/SettingsSnapshot.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wren {

const QString DataModel::extraFolderKey = QStringLiteral("backups.extraFolder");

namespace {

QString folderName(const QString& folder)
{
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DataModel::DataModel(AppDatabase& database, AppPaths paths, SessionActive sessionActive, Services services,
                     AppEnvironment environment, QObject* parent)
    : QObject(parent), m_database(database), m_paths(std::move(paths)), m_sessionActive(std::move(sessionActive)),
      m_services(services), m_environment(std::move(environment))
{
    reload();
    scheduleCheck(firstCheckMilliseconds);
}

DataModel::~DataModel() = default;

QString DataModel::appVersion()
{
    return QCoreApplication::applicationVersion();
}

std::optional<QString> DataModel::extraFolder() const
{
    // Only an absolute path counts: a relative one would resolve against the working folder, where backups
    // would then be copied and thinned.
    const QVariant stored = m_environment.defaults.object(extraFolderKey);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString path = stored.toString();
    if (path.isEmpty() || QDir::isRelativePath(path))
        return std::nullopt;
    return path;
}

void DataModel::setExtraFolder(const std::optional<QString>& folder)
{
    if (folder)
        m_environment.defaults.set(extraFolderKey, *folder);
    else
        m_environment.defaults.remove(extraFolderKey);
}

void DataModel::scheduleCheck(qint64 milliseconds)
{
    // The scheduler drops the action once the model is gone.
    m_environment.scheduler.after(milliseconds, this, [this] {
        checkDailyBackup();
        scheduleCheck(checkIntervalMilliseconds);
    });
}

void DataModel::checkDailyBackup()
{
    if (!Backups::hasAutomaticBackup(m_paths.backups(), m_environment.clock.now(), m_environment.currentCalendar()))
        backUp(BackupInfo::Kind::automatic);
}

std::optional<QByteArray> DataModel::settingsSnapshot() const
{
    try {
        return SettingsSnapshot::data(m_environment.defaults);
    } catch (...) {
        return std::nullopt; // the backup is still made, without settings
    }
}

void DataModel::backUpNow()
{
    backUp(BackupInfo::Kind::manual);
}

void DataModel::reload()
{
    setBackups(Backups::list(m_paths.backups()));
}

void DataModel::backUp(BackupInfo::Kind kind)
{
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    try {
        const BackupEntry entry =
            m_database.makeBackup(m_paths.backups(), kind, settingsSnapshot(), appVersion(), now, calendar);
        Backups::prune(m_paths.backups(), now, calendar);
        setLastProblem(std::nullopt);
        copyToExtra(entry);
    } catch (const std::exception& error) {
        setLastProblem(QStringLiteral("The backup couldn't be made: ") + LibraryModel::describe(error));
    }
    reload();
}

void DataModel::copyToExtra(const BackupEntry& entry)
{
    const std::optional<QString> folder = extraFolder();
    if (!folder)
        return;
    if (!QFileInfo(*folder).isDir()) {
        setLastProblem(QStringLiteral("The extra backup folder isn't available right now (") + folderName(*folder) +
                       QStringLiteral("). Backups are still saved on this computer."));
        return;
    }
    try {
        Backups::copy(entry, *folder);
    } catch (const std::exception& error) {
        setLastProblem(QStringLiteral("Couldn't copy the backup to ") + folderName(*folder) + QStringLiteral(": ") +
                       LibraryModel::describe(error));
        return;
    }
    Backups::prune(*folder, m_environment.clock.now(), m_environment.currentCalendar());
}

void DataModel::chooseExtraFolder()
{
    const QString prompt = QStringLiteral("Use This Folder");
    const std::optional<QString> chosen = m_services.folderChooser.chooseFolder(FolderChooser::Request{
        extraFolder().value_or(QString()), prompt, prompt,
        QStringLiteral("Choose a second place for Wrenfold's daily backups, like a synced folder or a USB drive.")});
    if (!chosen)
        return;
    setExtraFolder(*chosen);
    for (const BackupEntry& entry : m_backups) {
        if (entry.info.kind == BackupInfo::Kind::automatic || entry.info.kind == BackupInfo::Kind::manual) {
            copyToExtra(entry);
            return;
        }
    }
}

void DataModel::restore(const BackupEntry& entry)
{
    if (m_sessionActive && m_sessionActive()) {
        setLastProblem(BackupError(BackupError::Kind::sessionRunning).message());
        return;
    }
    setWorking(true);
    try {
        m_database.restore(entry, m_paths.backups(), settingsSnapshot(), appVersion(), m_environment.clock.now(),
                           m_environment.currentCalendar());
    } catch (const std::exception& error) {
        setWorking(false);
        setLastProblem(LibraryModel::describe(error));
        reload();
        return;
    }
    if (const std::optional<QString> settingsPath = entry.settingsPath()) {
        QFile file(*settingsPath);
        if (file.open(QIODevice::ReadOnly)) {
            try {
                SettingsSnapshot::apply(file.readAll(), m_environment.defaults);
            } catch (...) {
                // The data is back; settings that can't be read stay as they are.
            }
        }
    }
    m_services.relauncher.relaunch();
}

void DataModel::restoreFromFolder()
{
    const std::optional<QString> chosen = m_services.folderChooser.chooseFolder(
        FolderChooser::Request{QString(), QStringLiteral("Restore"), QStringLiteral("Restore"),
                               QStringLiteral("Choose a \u201CWrenfold Backup \u2026\u201D folder.")});
    if (!chosen)
        return;
    const QString target = cleanAbsolute(*chosen);
    for (const BackupEntry& entry : Backups::list(QFileInfo(target).absolutePath())) {
        if (cleanAbsolute(entry.path) == target) {
            setPendingRestore(entry);
            return;
        }
    }
    setLastProblem(BackupError(BackupError::Kind::notABackup).message());
}

void DataModel::exportData()
{
    const QString prompt = QStringLiteral("Export Here");
    const std::optional<QString> chosen = m_services.folderChooser.chooseFolder(FolderChooser::Request{
        QString(), prompt, prompt,
        QStringLiteral("Wrenfold makes a folder here with a CSV file for each kind of data and one complete JSON "
                       "file.")});
    if (!chosen)
        return;
    QString folder;
    try {
        folder = m_database.exportTo(*chosen, m_environment.clock.now(), m_environment.currentCalendar());
    } catch (const std::exception& error) {
        setLastProblem(QStringLiteral("Export failed: ") + LibraryModel::describe(error));
        return;
    }
    m_services.fileRevealer.reveal(folder, this, {});
}

void DataModel::setBackups(const QList<BackupEntry>& backups)
{
    if (assignIfChanged(m_backups, backups))
        Q_EMIT backupsChanged();
}

void DataModel::setLastProblem(const std::optional<QString>& problem)
{
    if (assignIfChanged(m_lastProblem, problem))
        Q_EMIT lastProblemChanged();
}

void DataModel::setWorking(bool working)
{
    if (assignIfChanged(m_isWorking, working))
        Q_EMIT isWorkingChanged();
}

void DataModel::setPendingRestore(const std::optional<BackupEntry>& entry)
{
    if (assignIfChanged(m_pendingRestore, entry))
        Q_EMIT pendingRestoreChanged();
}

} // namespace wren
