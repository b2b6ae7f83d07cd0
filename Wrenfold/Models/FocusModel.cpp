#include "Models/FocusModel.h"

#include "Models/AppEnvironment.h"
#include "Models/AssignIfChanged.h"
#include "Models/FocusServices.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SteadyClock.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <exception>
#include <limits>

namespace wren {

namespace {

const QString graceWarningIdentifier = QStringLiteral("wrenfold.grace-warning");
// The away grace is always this long, whatever deadline the controller reports.
constexpr int graceWarningSeconds = 10;

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

int saturatedMinutes(qint64 minutes)
{
    return static_cast<int>(std::clamp<qint64>(minutes, 0, std::numeric_limits<int>::max()));
}

} // namespace

FocusModel::FocusModel(AppDatabase& database, LibraryModel& library, FocusServices& services,
                       AppEnvironment& environment, QObject* parent)
    : QObject(parent), m_database(database), m_library(library), m_environment(environment), m_music(services.music)
{
    m_notifier = services.makeNotifier(graceWarningIdentifier);
    m_feedback = services.makeFeedback();

    m_clock = services.wall && services.ticks ? std::make_unique<SteadyClock>(services.wall, services.ticks)
                                              : std::make_unique<SteadyClock>();
    m_store = std::make_unique<UserDefaultsTimerStateStore>(environment.defaults);
    std::function<double()> idleSeconds = services.idleSeconds ? services.idleSeconds : [] { return 0.0; };
    m_controller = std::make_unique<SessionController>(
        *m_store, [clock = m_clock.get()] { return clock->now(); }, std::move(idleSeconds));

    // A session's clock never jumps with the wall clock; between sessions it follows it. The rule reads the
    // controller's state, so it may only run where the controller reads its clock: the main thread.
    QPointer<SessionController> guarded(m_controller.get());
    m_clock->setCanResync([guarded] {
        Q_ASSERT_X(isMainThread(), "FocusModel", "the steady clock is read off the main thread");
        if (!guarded)
            return true;
        return !guarded->state().isActive();
    });

    m_appMonitor = services.makeAppMonitor(*m_controller);
    m_siteMonitor = services.makeSiteMonitor(*m_controller);

    // Granted again at the next launch if it fails; nothing to tell the student.
    try {
        m_database.grantWelcomeBonusIfNew(m_environment.clock.now());
    } catch (const std::exception&) {
    }

    // A session that ended while the app was closed is stored before any hook exists: no end sound for it.
    record(m_controller->state());
    installHooks();

    m_music->setOnExternalAppChanged([guarded](const QSet<QString>& bundleIDs) {
        if (guarded)
            guarded->setExtraAllowedBundleIDs(bundleIDs);
    });
    m_music->publishExternalApp();
    m_music->start();
    m_music->sessionStateChanged(m_controller->state());

    m_appMonitor->start();
    m_siteMonitor->start();
    // The site checks rest while no session runs, so an idle app wakes only for the tick.
    connect(m_controller.get(), &SessionController::stateChanged, this, [this] {
        if (m_controller->isRunning())
            m_siteMonitor->sessionRunning();
    });
    m_controller->startTicking();

    const QueryWatch::FailureReport report{QStringLiteral("focus history"), &m_library};
    m_firstDeliveries.onComplete = [this] { Q_EMIT isLoadedChanged(); };
    m_watches.push_back(QueryWatch::start<QList<FocusSession>, FocusModel>(
        m_database, this, &Queries::focusSessions,
        [](FocusModel& model, QList<FocusSession> sessions) { model.setSessions(sessions); }, report,
        m_firstDeliveries.expect()));
    m_watches.push_back(QueryWatch::start<QList<Unlock>, FocusModel>(
        m_database, this, &Queries::unlocks,
        [](FocusModel& model, QList<Unlock> unlocks) { model.setUnlocks(unlocks); }, report,
        m_firstDeliveries.expect()));
}

FocusModel::~FocusModel()
{
    // The music controller outlives the model; its hook must not reach the controller about to go.
    m_music->setOnExternalAppChanged({});
}

void FocusModel::installHooks()
{
    SessionController* controller = m_controller.get();
    const QPointer<FocusModel> model(this);
    const std::shared_ptr<FocusServices::Notifier> notifier = m_notifier;
    const std::shared_ptr<FocusServices::Feedback> feedback = m_feedback;
    const std::shared_ptr<FocusServices::Music> music = m_music;

    controller->onGraceStarted = [notifier, controller](Instant) {
        notifier->showWarning(graceWarningSeconds, controller->blockedSiteHost());
    };
    controller->onGraceEnded = [notifier] { notifier->clearWarning(); };
    controller->onCountdownBeep = [feedback](int number) { feedback->countdownBeep(number); };
    controller->onSessionStarted = [model, notifier, feedback, controller](bool announce) {
        // Asked at the first start of each run, never at launch, and before the start sound.
        if (model && !model->m_askedForNotifications) {
            model->m_askedForNotifications = true;
            notifier->requestPermission();
        }
        feedback->sessionStarted(saturatedMinutes(controller->selectedMinutes()), announce);
    };
    controller->onSessionEnded = [model, feedback](const TimerState& state) {
        // Stored before the end sound, so the coins are safe whatever the sound does.
        if (model)
            model->record(state);
        feedback->sessionEnded(state);
    };
    controller->onStateChanged = [music, controller] { music->sessionStateChanged(controller->state()); };
}

SessionController& FocusModel::controller() const
{
    return *m_controller;
}

std::optional<ItemGroup> FocusModel::selectedCourse() const
{
    const std::optional<QUuid>& id = m_controller->selectedGroupID();
    if (!id)
        return std::nullopt;
    for (const ItemGroup& group : m_library.activeGroups()) {
        if (group.id == *id)
            return group;
    }
    return std::nullopt;
}

std::optional<ItemGroup> FocusModel::sessionCourse() const
{
    const std::optional<PlannedSession> session = m_controller->state().session();
    if (!session || !session->groupID())
        return std::nullopt;
    return m_library.group(session->groupID());
}

std::optional<QString> FocusModel::buy(TreeSpecies species)
{
    try {
        m_database.buy(species, m_environment.clock.now());
    } catch (const std::exception& error) {
        return LibraryModel::describe(error);
    }
    m_controller->setSelectedSpecies(species);
    return std::nullopt;
}

void FocusModel::record(const TimerState& state)
{
    try {
        m_database.recordSession(state);
    } catch (const std::exception& error) {
        m_library.setErrorMessage(QStringLiteral("Your session couldn't be saved: ") + LibraryModel::describe(error));
    }
}

void FocusModel::setSessions(const QList<FocusSession>& sessions)
{
    if (assignIfChanged(m_sessions, sessions))
        Q_EMIT sessionsChanged();
}

void FocusModel::setUnlocks(const QList<Unlock>& unlocks)
{
    if (assignIfChanged(m_unlocks, unlocks))
        Q_EMIT unlocksChanged();
    // Every delivery, also an equal one: a restore may have taken the selected species away.
    if (!Wallet::owned(m_unlocks).contains(m_controller->selectedSpecies()))
        m_controller->setSelectedSpecies(TreeSpecies::oak);
}

} // namespace wren
