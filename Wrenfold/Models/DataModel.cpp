/*
 * Runs backups, restores and exports by queuing tasks on a DataWorkQueue and folding their results
 * back into observable state. Each request first reads the clock, calendar, paths and any settings
 * it needs and captures them by value, so the task body touches neither the user defaults nor the
 * model's fields. The body returns a continuation, and there the backup list, problem texts and
 * settings change and signals go out. A finished backup leads on to a copy into the extra folder,
 * a finished restore to a relaunch. A check that books its own successor makes the daily backup.
 */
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
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/DataWork/WorkCancelled.h"
#include "WrenStore/DataWork/WorkControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace wren {

const QString DataModel::extraFolderKey = QStringLiteral("backups.extraFolder");
const QString DataModel::unfinishedExportsKey = QStringLiteral("export.unfinished");

namespace {

// The last part of a path, for problem texts. Cleaning comes first because QFileInfo gives an
// empty file name for a path ending in a slash: "/media/usb/" becomes "/media/usb" and yields
// "usb". The root folder yields an empty name.
QString folderName(const QString& folder)
{
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

// Gives different spellings of one path the same text, so that they can be compared with ==:
// "/media/usb/x/" and "/media/usb/./x" both become "/media/usb/x". It works on the text alone: a
// symbolic link and its target still differ.
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DataModel::DataModel(AppDatabase& database, AppPaths paths, SessionActive sessionActive, Services services,
                     AppEnvironment environment, QObject* parent)
    : QObject(parent), m_database(database), m_paths(std::move(paths)), m_sessionActive(std::move(sessionActive)),
      m_services(services), m_environment(std::move(environment)), m_queue(std::make_unique<DataWorkQueue>())
{
    connect(m_queue.get(), &DataWorkQueue::currentChanged, this, &DataModel::workChanged);
    // Taken before any export of this run can add its own destination.
    m_unfinishedExports = m_environment.defaults.stringArray(unfinishedExportsKey).value_or(QStringList());
    // One destination can be stored several times, once for each export that was under way or
    // waiting.
    m_unfinishedExports.removeDuplicates();
    // A relative path would resolve against this launch's working folder, which need not be the
    // one the export used.
    m_unfinishedExports.removeIf([](const QString& folder) { return folder.isEmpty() || QDir::isRelativePath(folder); });
    // Clearing the key keeps earlier destinations out of the list that rememberExport edits during
    // this run; they live on in m_unfinishedExports.
    m_environment.defaults.remove(unfinishedExportsKey);
    reload();
    scheduleCheck(firstCheckMilliseconds);
}

DataModel::~DataModel()
{
    // However the quit came: a restore that the wait lets finish must not start the application again.
    prepareForQuit();
    // Queued tasks hold plain pointers to the database and the file operations, so the work has to
    // end while the model, and with it those objects, still exists.
    finishWork(quitWaitMilliseconds);
}

QString DataModel::appVersion()
{
    return QCoreApplication::applicationVersion();
}

QString DataModel::exportStartFolder()
{
    // Each time: left to itself the dialog opens wherever any chooser was last, the calendars folder say.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// Tasks keep the address of this object while they wait and run, so an instance given through
// Services must outlive them.
const BackupFiles& DataModel::files() const
{
    return m_services.backupFiles ? *m_services.backupFiles : BackupFiles::local();
}

std::optional<QString> DataModel::extraFolder() const
{
    // Only an absolute path counts: a relative one would resolve against the working folder, where backups
    // would then be copied and thinned.
    const QVariant stored = m_environment.defaults.object(extraFolderKey);
    // A value of another type under the key counts as no folder instead of being converted to
    // text.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString path = stored.toString();
    if (path.isEmpty() || QDir::isRelativePath(path))
        return std::nullopt;
    return path;
}

// Stores the path unchecked; extraFolder() does the checking when it reads, so an empty or
// relative path stored here comes back as none.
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
        // Booked again after each check, which gives checks at about 20 s, 1 h 20 s and 2 h 20 s
        // after the start. The check itself only queues a backup, so a long backup does not hold
        // up the next one.
        scheduleCheck(checkIntervalMilliseconds);
    });
}

// Asked every hour, not once a day, so an application left open overnight still gets its daily
// backup. While the folder has no automatic backup for the day, a failed attempt is repeated at
// the next check.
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

void DataModel::cancelWork()
{
    m_queue->cancelCurrent();
}

bool DataModel::finishWork(int milliseconds)
{
    return m_queue->finish(milliseconds);
}

void DataModel::prepareForQuit()
{
    // Read in the restore's continuation and not when the restore is queued, so a quit that comes
    // while the restore is still running counts too.
    m_quitting = true;
}

void DataModel::backUpNow()
{
    backUp(BackupInfo::Kind::manual);
}

void DataModel::reload()
{
    setBackups(Backups::list(m_paths.backups(), m_environment.clock.now()));
}

void DataModel::backUp(BackupInfo::Kind kind)
{
    // A second "Back Up Now" while one runs, or the daily check meanwhile, would copy the same data again.
    if (m_queue->contains(Kind::backup))
        return;
    // Making the backup and thinning the folder both use this one moment, the time of the request,
    // even if the task first waits behind another.
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    // Read here: the user defaults belong to the main thread.
    const std::optional<QByteArray> settings = settingsSnapshot();
    const QString folder = m_paths.backups();
    const QString version = appVersion();
    AppDatabase* database = &m_database;
    const BackupFiles* backupFiles = &files();
    m_queue->enqueue(DataWorkQueue::Task{
        Kind::backup, {}, false,
        [this, database, backupFiles, folder, kind, settings, version, now, calendar](
            const WorkControl& control) -> DataWorkQueue::Continuation {
            try {
                const BackupEntry entry =
                    database->makeBackup(folder, kind, settings, version, now, calendar, *backupFiles, &control);
                // Comes after makeBackup has returned: a backup that fails or is stopped skips the
                // thinning and so costs no older backup.
                Backups::prune(folder, now, calendar, *backupFiles);
                // The copy is started from the continuation because copyToExtra reads the user
                // defaults and queues a task of its own.
                return [this, entry] {
                    clearProblemOf(Kind::backup);
                    reload();
                    copyToExtra(entry);
                };
            } catch (const WorkCancelled&) {
                // A stopped backup is neither a success nor a failure: an earlier problem text
                // stays and no new one is set.
                return [this] { reload(); };
            } catch (const std::exception& error) {
                const QString problem = QStringLiteral("The backup couldn't be made: ") + LibraryModel::describe(error);
                return [this, problem] {
                    setLastProblem(problem, Kind::backup);
                    reload();
                };
            }
        }});
}

// Does nothing without an extra folder. There is no check for a copy already queued, so copies of
// different entries line up one behind another.
void DataModel::copyToExtra(const BackupEntry& entry)
{
    const std::optional<QString> folder = extraFolder();
    if (!folder)
        return;
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    const BackupFiles* backupFiles = &files();
    // The folder is captured by value: choosing another one while this copy waits does not
    // redirect it.
    m_queue->enqueue(DataWorkQueue::Task{
        Kind::extraCopy, *folder, true,
        [this, entry, folder = *folder, now, calendar, backupFiles](
            const WorkControl& control) -> DataWorkQueue::Continuation {
            // Looked at here, not on the main thread: a drive that has gone away can take long to say so.
            if (!QFileInfo(folder).isDir()) {
                const QString problem = QStringLiteral("The extra backup folder isn't available right now (") +
                                        folderName(folder) +
                                        QStringLiteral("). Backups are still saved on this computer.");
                return [this, problem] { setLastProblem(problem, Kind::extraCopy); };
            }
            try {
                Backups::copy(entry, folder, *backupFiles, &control);
            } catch (const WorkCancelled&) {
                // The empty continuation leaves the problem text as it was.
                return {}; // the student stopped it; the partial copy is gone
            } catch (const std::exception& error) {
                const QString problem = QStringLiteral("Couldn't copy the backup to ") + folderName(folder) +
                                        QStringLiteral(": ") + LibraryModel::describe(error);
                return [this, problem] { setLastProblem(problem, Kind::extraCopy); };
            }
            // Reached only when the copy succeeded, so a failed copy removes nothing from the
            // extra folder.
            Backups::prune(folder, now, calendar, *backupFiles);
            return [this] { clearProblemOf(Kind::extraCopy); };
        }});
}

void DataModel::chooseExtraFolder()
{
    const QString prompt = QStringLiteral("Use This Folder");
    const std::optional<QString> chosen = m_services.folderChooser.chooseFolder(FolderChooser::Request{
        extraFolder().value_or(QString()), prompt, prompt,
        QStringLiteral("Choose a second place for Wrenfold's daily backups, like a synced folder or a USB drive.")});
    if (!chosen)
        return;
    // Must come before the loop, because copyToExtra reads the folder back through extraFolder().
    setExtraFolder(*chosen);
    // Copies a single entry, the first listed one of automatic or manual kind, so the new folder
    // need not wait for the next backup. Other kinds are passed over; if no entry fits, nothing is
    // copied.
    for (const BackupEntry& entry : m_backups) {
        if (entry.info.kind == BackupInfo::Kind::automatic || entry.info.kind == BackupInfo::Kind::manual) {
            copyToExtra(entry);
            return;
        }
    }
}

void DataModel::restore(const BackupEntry& entry)
{
    // An empty function counts as no session. The refusal returns before setWorking, so the
    // working state does not flicker.
    if (m_sessionActive && m_sessionActive()) {
        setLastProblem(BackupError(BackupError::Kind::sessionRunning).message(), Kind::restore);
        return;
    }
    if (m_queue->contains(Kind::restore))
        return;
    // Only restores set this flag; backups and exports show through work(). A failure clears it,
    // while after a success it stays set until the application restarts or quits.
    setWorking(true);
    const std::optional<QByteArray> current = settingsSnapshot();
    const QString folder = m_paths.backups();
    const QString version = appVersion();
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    AppDatabase* database = &m_database;
    const BackupFiles* backupFiles = &files();
    m_queue->enqueue(DataWorkQueue::Task{
        Kind::restore, {}, false,
        [this, database, backupFiles, entry, folder, current, version, now, calendar](
            const WorkControl&) -> DataWorkQueue::Continuation {
            std::optional<QByteArray> settings;
            try {
                // Its files are checked and its settings read before anything changes: a FIFO or a huge file in
                // a chosen folder is no backup.
                settings = Backups::prepareRestore(entry);
                // Throws on failure, and the settings captured above are then dropped, so the
                // present settings stay untouched.
                database->restore(entry, folder, current, version, now, calendar, *backupFiles);
            } catch (const std::exception& error) {
                const QString problem = LibraryModel::describe(error);
                return [this, problem] {
                    setWorking(false);
                    setLastProblem(problem, Kind::restore);
                    reload();
                };
            }
            return [this, settings] {
                if (settings) {
                    try {
                        // Applied before the relaunch, so that the new process starts with the
                        // restored settings.
                        SettingsSnapshot::apply(*settings, m_environment.defaults);
                    } catch (...) {
                        // The data is back; settings that can't be read stay as they are.
                    }
                }
                // A quit asked while the restore ran (Ctrl+Q, a termination signal) is the student's last word: the
                // restarted application would override it.
                if (!m_quitting)
                    m_services.relauncher.relaunch();
            };
        }});
}

// Finds the entry by listing the folder around the chosen one: for "/media/usb/x/" the target is
// "/media/usb/x", the listing is of "/media/usb", and the entry whose cleaned path equals the
// target is taken. A folder the listing does not know is reported as no backup.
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
            // Only records the choice; nothing is restored until restore() is called with an
            // entry.
            setPendingRestore(entry);
            return;
        }
    }
    setLastProblem(BackupError(BackupError::Kind::notABackup).message(), Kind::restore);
}

void DataModel::exportData()
{
    const QString prompt = QStringLiteral("Export Here");
    const std::optional<QString> chosen = m_services.folderChooser.chooseFolder(FolderChooser::Request{
        exportStartFolder(), prompt, prompt,
        QStringLiteral("Wrenfold makes a folder here with a CSV file for each kind of data and one complete JSON "
                       "file.")});
    if (!chosen)
        return;
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    AppDatabase* database = &m_database;
    // Until it ends: a kill meanwhile leaves its hidden folder there, for the next launch to clear.
    const QString parent = QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath());
    // Noted before the task is queued, so an export that is still waiting is listed too. Each of
    // the three outcomes below takes its mention off again.
    rememberExport(parent, true);
    m_queue->enqueue(DataWorkQueue::Task{
        Kind::exportData, *chosen, true,
        [this, database, parent, now, calendar](const WorkControl& control) -> DataWorkQueue::Continuation {
            QString folder;
            try {
                folder = database->exportTo(parent, now, calendar, &control);
            } catch (const WorkCancelled&) {
                // the student stopped it; the partial folder is gone
                return [this, parent] { rememberExport(parent, false); };
            } catch (const std::exception& error) {
                const QString problem = QStringLiteral("Export failed: ") + LibraryModel::describe(error);
                return [this, parent, problem] {
                    rememberExport(parent, false);
                    setLastProblem(problem, Kind::exportData);
                };
            }
            return [this, parent, folder] {
                rememberExport(parent, false);
                clearProblemOf(Kind::exportData);
                // Publishes the folder without a reveal problem first, which drops the one left by
                // an earlier export before the file manager answers.
                setLastExport(folder, std::nullopt);
                m_services.fileRevealer.reveal(folder, this, [this, folder](const std::optional<QString>& problem) {
                    // The answer can arrive after another export has finished; it is then ignored,
                    // so that it is not shown against the newer folder.
                    if (folder == m_lastExport)
                        setLastExport(folder, problem);
                });
            };
        }});
}

// The list works as a count: two exports to one folder A store [A, A], the first to end leaves
// [A], and the second removes the key.
void DataModel::rememberExport(const QString& folder, bool running)
{
    QStringList folders = m_environment.defaults.stringArray(unfinishedExportsKey).value_or(QStringList());
    if (running)
        folders.append(folder);
    else
        folders.removeOne(folder);
    if (folders.isEmpty())
        m_environment.defaults.remove(unfinishedExportsKey);
    else
        m_environment.defaults.set(unfinishedExportsKey, folders);
}

void DataModel::setBackups(const QList<BackupEntry>& backups)
{
    if (assignIfChanged(m_backups, backups))
        Q_EMIT backupsChanged();
}

void DataModel::setLastProblem(const std::optional<QString>& problem, Kind source)
{
    // Updated even when the text stays the same, because the same words can come from another kind
    // of operation, whose success must then clear them.
    m_problemSource = problem ? std::optional<Kind>(source) : std::nullopt;
    if (assignIfChanged(m_lastProblem, problem))
        Q_EMIT lastProblemChanged();
}

void DataModel::clearProblemOf(Kind source)
{
    // Another operation's failure stays: the daily backup 20 s after launch must not hide a failed export.
    if (m_problemSource == source)
        setLastProblem(std::nullopt, source);
}

// The folder and its reveal problem share one signal, so both are set before it goes out.
void DataModel::setLastExport(const QString& folder, const std::optional<QString>& revealProblem)
{
    if (m_lastExport == folder && m_exportRevealProblem == revealProblem)
        return;
    m_lastExport = folder;
    m_exportRevealProblem = revealProblem;
    Q_EMIT lastExportChanged();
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
