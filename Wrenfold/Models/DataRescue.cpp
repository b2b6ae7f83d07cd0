#include "Models/DataRescue.h"

#include "Models/DataModel.h"
#include "Models/LibraryModel.h"
#include "Platform/Relauncher.h"
#include "Platform/SettingsSnapshot.h"
#include "WrenCore/Clock.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/Backups.h"

#include <QPromise>

#include <memory>

namespace wren {

DataRescue::DataRescue(AppPaths paths, Relauncher& relauncher, AppEnvironment environment, const BackupFiles* files)
    : m_paths(std::move(paths)), m_relauncher(relauncher), m_environment(std::move(environment)), m_files(files)
{
}

DataRescue::~DataRescue()
{
    m_lookUp.waitForDone();
}

QList<BackupEntry> DataRescue::soundBackups() const
{
    // A backup made after damage crept in may be damaged too: restoring it would bring the student back here.
    QList<BackupEntry> sound;
    for (const BackupEntry& entry : Backups::list(m_paths.backups(), m_environment.clock.now())) {
        if (Backups::passesPageCheck(entry.databasePath()))
            sound.append(entry);
    }
    return sound;
}

QFuture<QList<BackupEntry>> DataRescue::findSoundBackups()
{
    auto promise = std::make_shared<QPromise<QList<BackupEntry>>>();
    promise->start();
    QFuture<QList<BackupEntry>> future = promise->future();
    m_lookUp.setMaxThreadCount(1);
    m_lookUp.start([this, promise] {
        promise->addResult(soundBackups());
        promise->finish();
    });
    return future;
}

std::optional<BackupEntry> DataRescue::offered(const QList<BackupEntry>& sound, Instant now)
{
    for (const BackupEntry& entry : sound) {
        // One dated after `now` may hold data of any age: it is listed, never offered as the newest.
        if (entry.info.createdAt > now)
            continue;
        if (entry.info.kind == BackupInfo::Kind::automatic || entry.info.kind == BackupInfo::Kind::manual)
            return entry;
    }
    return std::nullopt;
}

bool DataRescue::hasAnyBackup() const
{
    return !Backups::list(m_paths.backups()).isEmpty();
}

std::optional<QString> DataRescue::restore(const BackupEntry& entry)
{
    std::optional<QByteArray> current;
    try {
        current = SettingsSnapshot::data(m_environment.defaults);
    } catch (...) {
        // The safety backup is made without settings.
    }
    std::optional<QByteArray> settings;
    try {
        settings = Backups::prepareRestore(entry);
        AppDatabase::restoreOver(m_paths.database(), entry, m_paths.backups(), current, DataModel::appVersion(),
                                 m_environment.clock.now(), m_environment.currentCalendar(),
                                 m_files ? *m_files : BackupFiles::local());
    } catch (const std::exception& error) {
        return LibraryModel::describe(error);
    }
    if (settings) {
        try {
            SettingsSnapshot::apply(*settings, m_environment.defaults);
        } catch (...) {
            // The data is back; settings that can't be read stay as they are.
        }
    }
    m_relauncher.relaunch();
    return std::nullopt;
}

} // namespace wren
