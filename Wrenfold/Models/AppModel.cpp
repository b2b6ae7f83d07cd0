#include "Models/AppModel.h"

#include "Models/CalendarModel.h"
#include "Models/CaptureControl.h"
#include "Models/DataModel.h"
#include "Models/DataRescue.h"
#include "WrenStore/DataOpenProblem.h"
#include "Models/DiagnosticsGatherer.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/ModelServices.h"
#include "Models/SetupModel.h"
#include "Platform/Calendar/CalendarService.h"
#include "Platform/GlobalHotKey.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/UpdateChecker.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/UserDefaults.h"
#include "WrenCore/UserError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Export/Exporter.h"
#include "WrenStore/StoreError.h"

#include <QDir>
#include <QEvent>
#include <QWidget>
#include <QPointer>
#include <QPromise>

#include <exception>

namespace wren {

const QString AppModel::captureShortcutKey = QStringLiteral("captureShortcut");

namespace {

/// The stored raw value when it is exactly one of the four, else the default (Ctrl+Alt+Space). Writes nothing.
CaptureShortcut storedShortcut(const UserDefaults& defaults)
{
    const QVariant stored = defaults.object(AppModel::captureShortcutKey);
    if (stored.typeId() == QMetaType::QString) {
        if (const auto shortcut = fromString<CaptureShortcut>(stored.toString()))
            return *shortcut;
    }
    return CaptureShortcuts::defaultShortcut;
}

} // namespace

AppModel::AppModel(AppPaths paths, std::unique_ptr<UpdateChecker> updates, ModelServices& services, QObject* parent)
    : QObject(parent), m_paths(std::move(paths)), m_updates(std::move(updates)), m_services(services),
      m_artEnvironment(services.makeArtEnvironment(this))
{
    AppEnvironment& environment = m_services.environment;
    m_captureShortcut = storedShortcut(environment.defaults);

    try {
        m_database = std::make_unique<AppDatabase>(AppDatabase::open(
            m_paths.database(), m_paths.backups(), environment.clock.now(), environment.currentCalendar()));
    } catch (const std::exception& error) {
        // The common causes in plain words first; the error's own line stays as the detail.
        const auto facts = DataOpenProblem::FolderFacts::of(m_paths.root());
        m_databaseFailure = DataOpenProblem::message(error, m_paths.root(), facts);
        if (DataOpenProblem::causeOf(error, facts) == DataOpenProblem::Cause::damaged)
            m_rescue = std::make_unique<DataRescue>(m_paths, *m_services.relauncher, environment);
    }
    m_cleanUpThread.setMaxThreadCount(1);
    m_checkThread.setMaxThreadCount(1);
    if (!m_database) {
        m_dataReady = true;
        return;
    }
    m_database->holdObservations();
    // Damage that shows while the app runs (a failing disk, a sync tool) ends the launch as the walk's finding does.
    // Heard on any thread; the switch runs on this one, after the call that met it has returned.
    m_damageListener = std::make_shared<DamageListener>();
    m_damageListener->model = this;
    m_database->setOnDamage([listener = m_damageListener] {
        std::lock_guard lock(listener->mutex);
        if (listener->model)
            QMetaObject::invokeMethod(listener->model, &AppModel::dataDamaged, Qt::QueuedConnection);
    });

    m_library = std::make_unique<LibraryModel>(*m_database, environment);
    m_calendar =
        std::make_unique<CalendarModel>(*m_database, *m_library, m_services.makeCalendarService(m_paths), environment);
    m_focus = std::make_unique<FocusModel>(*m_database, *m_library, *m_services.focus, environment);
    m_habits = std::make_unique<HabitsModel>(
        *m_database, *m_library, [focus = m_focus.get()] { return focus->sessions(); }, *m_calendar, environment);
    QObject::connect(m_focus.get(), &FocusModel::sessionsChanged, m_habits.get(), &HabitsModel::inputsChanged);
    m_data = std::make_unique<DataModel>(
        *m_database, m_paths, [focus = m_focus.get()] { return focus->controller().state().isActive(); },
        DataModel::Services{*m_services.folderChooser, *m_services.fileRevealer, *m_services.relauncher}, environment);
    m_setup = std::make_unique<SetupModel>(*m_database, *m_library, *m_calendar, *m_habits, environment);

    m_capture = m_services.makeCapture(*m_library, environment);
    QPointer<AppModel> self(this);
    m_hotKey = std::make_unique<GlobalHotKey>(
        [self] {
            if (!self)
                return;
            self->toggleCapture();
            if (self->m_capture && self->m_hotKey)
                self->m_capture->holdKeysForTheBox(self->m_hotKey->takeHeldKeys());
        },
        m_services.makeHotKeyBackend());
    m_hotKey->setPressNoticed([self] {
        if (self && self->m_capture)
            self->m_capture->notePress();
    });
    // The shortcuts portal answers after the grab: what it bound, or that it refused or is not there.
    connect(m_hotKey.get(), &GlobalHotKey::answered, this, [this](const HotKeyAnswer& answer) {
        m_shortcutAnswer = answer;
        m_shortcutWorks = answer.state == HotKeyAnswer::State::held;
        Q_EMIT shortcutWorksChanged();
    });
    registerShortcut();
    watchFirstData();
}

AppModel::~AppModel()
{
    if (m_damageListener) {
        std::lock_guard lock(m_damageListener->mutex);
        m_damageListener->model = nullptr;
    }
    // A quit never waits for the walk: it stops, and the writes waiting for it give up.
    if (m_database)
        m_database->stopPageCheck();
    m_checkThread.waitForDone();
    m_cleanUpThread.waitForDone();
}

AppEnvironment& AppModel::environment() const
{
    return m_services.environment;
}

void AppModel::prepareLaunch()
{
    if (m_lookedUp || !m_database)
        return;
    m_lookedUp = true;
    // Most launches have nothing to clean up, and finding that out reads every item.
    m_cleanUpThread.start([database = m_database.get(), now = m_services.environment.clock.now(),
                           work = m_cleanUpWork] {
        // Unknown stays true: the clean-up then looks for itself.
        try {
            work->purge = database->hasItemsToPurge(now);
        } catch (...) {
        }
        try {
            work->captures = database->hasPendingCaptures();
        } catch (...) {
        }
    });
}

QFuture<void> AppModel::finishLaunch()
{
    if (m_cleanUps)
        return *m_cleanUps;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_cleanUps = promise->future();
    if (!m_database) {
        promise->finish();
        return *m_cleanUps;
    }
    // The walk over the pages, beside the data's first fetches; the clean-ups' writes wait for its answer.
    m_checkThread.start([this, database = m_database.get()] {
        const PageCheck::Answer answer = database->checkPages();
        // The model waits for this thread before it goes; a call still queued then goes with it.
        QMetaObject::invokeMethod(this, [this, answer] { pagesChecked(answer); }, Qt::QueuedConnection);
    });
    // Read here, on the main thread; the thread gets copies. The writer serialises these writes with the
    // student's. The observations of items and captures fetch once they are done, so the first data the views get
    // is the data after the clean-ups: no item the purge removes is ever shown, and the item lists are not read
    // twice at launch.
    AppDatabase* database = m_database.get();
    // What the clean-ups cannot change comes meanwhile: the sessions, the largest fetch, no longer wait for them.
    database->releaseObservationsBesideCleanUps();
    const Instant now = m_services.environment.clock.now();
    const Calendar calendar = m_services.environment.currentCalendar();
    const std::optional<QString> extraFolder = m_data ? m_data->extraFolder() : std::nullopt;
    const QStringList unfinishedExports = m_data ? m_data->unfinishedExports() : QStringList();
    // The look-up first, when the application did not start it: the one thread runs the clean-ups after it.
    prepareLaunch();
    m_cleanUpThread.start([database, now, calendar, promise, paths = m_paths, extraFolder, unfinishedExports,
                           work = m_cleanUpWork] {
        // A failed clean-up is tried again at the next launch; the app goes on without a word. An item that
        // passed its retention since the look-up goes at the next launch.
        try {
            if (work->purge)
                database->purgeOldDeletedItems(now);
        } catch (...) {
        }
        try {
            if (work->captures)
                database->processPendingCaptures(now, calendar);
        } catch (...) {
        }
        database->releaseObservations();
        // What an interrupted backup or restore left behind costs nothing for good; never shown, so last.
        Backups::removeLeftovers(paths.root(), paths.backups(), now);
        if (extraFolder)
            Backups::removeLeftoverCopies(*extraFolder, now);
        for (const QString& folder : unfinishedExports)
            Exporter::removeUnfinished(folder);
        promise->finish();
    });
    return *m_cleanUps;
}

void AppModel::pagesChecked(PageCheck::Answer answer)
{
    if (answer == PageCheck::Answer::damaged)
        dataDamaged();
}

void AppModel::dataDamaged()
{
    if (!m_database)
        return;
    // The capture box is open: it says why the text wasn't saved and still holds it, and going with the models
    // would take the text with it. Nothing reaches the file meanwhile (every write is refused); the window
    // switches once the box is closed.
    if (QWidget* panel = m_capture ? m_capture->panel() : nullptr; panel && panel->isVisible()) {
        if (!m_switchWaitsForPanel) {
            m_switchWaitsForPanel = true;
            panel->installEventFilter(this);
        }
        return;
    }
    // The same way back as for a damaged file found at the open, and its words unless something was saved into
    // the file first. Nothing reaches the file any more: the writes since were refused, and their callers said
    // so; a running focus session lives on in the user defaults, so the restored data records it.
    const auto facts = DataOpenProblem::FolderFacts::of(m_paths.root());
    m_databaseFailure = m_database->hasBeenWritten()
                            ? DataOpenProblem::damagedAfterWrites()
                            : DataOpenProblem::message(StoreError(StoreError::Kind::damaged), m_paths.root(), facts);
    m_rescue = std::make_unique<DataRescue>(m_paths, *m_services.relauncher, m_services.environment);
    const bool wasReady = m_dataReady;
    m_dataReady = true;
    Q_EMIT databaseFailed();
    // In the reverse of their making: each goes before what it was made with.
    m_hotKey.reset();
    m_capture.reset();
    m_setup.reset();
    m_data.reset();
    m_habits.reset();
    m_focus.reset();
    m_calendar.reset();
    m_library.reset();
    // The clean-ups were refused their writes and end soon, and a walk still running stops; the restore needs the
    // file closed.
    m_database->stopPageCheck();
    m_checkThread.waitForDone();
    m_cleanUpThread.waitForDone();
    m_database.reset();
    if (!wasReady)
        Q_EMIT isDataReadyChanged();
}

bool AppModel::eventFilter(QObject* watched, QEvent* event)
{
    if (m_switchWaitsForPanel && event->type() == QEvent::Hide && m_capture && watched == m_capture->panel()) {
        m_switchWaitsForPanel = false;
        watched->removeEventFilter(this);
        // After the hide has run its course: the switch destroys the box.
        QMetaObject::invokeMethod(this, &AppModel::dataDamaged, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void AppModel::watchFirstData()
{
    const auto watch = [this](auto* model, auto loadedChanged) {
        connect(model, loadedChanged, this, &AppModel::checkDataReady);
    };
    watch(m_library.get(), &LibraryModel::isLoadedChanged);
    watch(m_calendar.get(), &CalendarModel::isLoadedChanged);
    watch(m_focus.get(), &FocusModel::isLoadedChanged);
    watch(m_habits.get(), &HabitsModel::isLoadedChanged);
    watch(m_setup.get(), &SetupModel::isLoadedChanged);
    checkDataReady();
}

void AppModel::checkDataReady()
{
    if (m_dataReady || !m_library->isLoaded() || !m_calendar->isLoaded() || !m_focus->isLoaded() ||
        !m_habits->isLoaded() || !m_setup->isLoaded())
        return;
    m_dataReady = true;
    Q_EMIT isDataReadyChanged();
}

void AppModel::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void AppModel::setShowingFeedback(bool showing)
{
    if (m_showingFeedback == showing)
        return;
    m_showingFeedback = showing;
    Q_EMIT showingFeedbackChanged();
}

void AppModel::setCaptureShortcut(CaptureShortcut shortcut)
{
    const bool changed = m_captureShortcut != shortcut;
    m_captureShortcut = shortcut;
    if (changed)
        Q_EMIT captureShortcutChanged();
    m_services.environment.defaults.set(captureShortcutKey, toString(shortcut));
    registerShortcut();
}

void AppModel::registerShortcut()
{
    if (!m_hotKey)
        return;
    const bool works = m_hotKey->registerShortcut(m_captureShortcut);
    const bool hadAnswer = m_shortcutAnswer.has_value();
    m_shortcutAnswer.reset();
    if (works == m_shortcutWorks && !hadAnswer)
        return;
    m_shortcutWorks = works;
    Q_EMIT shortcutWorksChanged();
}

void AppModel::toggleCapture()
{
    if (m_capture)
        m_capture->toggle();
}

Diagnostics AppModel::diagnostics() const
{
    return DiagnosticsGatherer(DiagnosticsGatherer::currentBuild(), QDir::homePath(),
                               m_services.environment.currentCalendar())
        .gather(*this);
}

} // namespace wren
