#include "WrenCore/Focus/SessionController.h"

#include "WrenCore/Focus/FailureReason.h"
#include "WrenCore/Focus/IdleRule.h"
#include "WrenCore/Focus/TimerError.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <type_traits>
#include <utility>

namespace wren {

namespace {

// Calls a copy, so a callback that reassigns itself (or its neighbours) does not destroy the running function.
template <class... Args>
void notify(const std::function<void(Args...)>& callback, const std::type_identity_t<Args>&... args)
{
    if (const auto call = callback)
        call(args...);
}

constexpr int tickIntervalMs = 250;

} // namespace

SessionController::SessionController(TimerStateStore& store, std::function<Instant()> clock,
                                     std::function<double()> idleSeconds, QObject* parent)
    : QObject(parent), m_store(store), m_clock(std::move(clock)), m_idleSeconds(std::move(idleSeconds))
{
    const Instant reading = m_clock();
    m_clockNow = reading;
    m_runningSince = reading;
    m_engine = TimerEngine::restoring(m_store.load().value_or(TimerState::idle()), reading);
    loadSelections();
    // The flag means something only next to the paused state it was saved with.
    m_isIdlePaused = state().kind() == TimerState::Kind::Paused && m_store.idlePaused();
    // A session that ended while the app was closed is written back as ended, but not reported: it was reported
    // (or will be recorded) by whoever reads the stored state.
    m_store.save(state());
}

SessionController::~SessionController()
{
    if (m_tickTimer)
        m_tickTimer->stop();
}

TreeStage SessionController::stage() const
{
    if (state().kind() == TimerState::Kind::Completed)
        return TreeStage::grown;
    return TreeStage::forProgress(progress());
}

bool SessionController::isRunning() const
{
    return state().kind() == TimerState::Kind::Running;
}

std::optional<double> SessionController::graceRemaining() const
{
    const std::optional<Instant> deadline = m_focusGuard.deadline();
    if (!isRunning() || !deadline)
        return std::nullopt;
    const double left = *deadline - m_clockNow;
    return left > 0 ? left : 0.0;
}

void SessionController::setSiteReadProblem(std::optional<SupportedBrowser> browser)
{
    if (m_siteReadProblem == browser)
        return;
    m_siteReadProblem = browser;
    Q_EMIT siteReadProblemChanged();
}

// --- Actions

void SessionController::start(bool announce)
{
    // Species and course are taken now; the length inside the step, after the clock was read.
    const TreeSpecies species = m_selectedSpecies;
    const std::optional<QUuid> groupID = m_selectedGroupID;
    const bool accepted = perform([&](TimerEngine& engine, Instant now) {
        engine.start(m_selectedMinutes, now, QUuid::createUuid(), species, groupID);
    });
    if (accepted && isRunning())
        notify(onSessionStarted, announce);
}

void SessionController::start(qint64 minutes, bool announce)
{
    setSelectedMinutes(minutes);
    start(announce);
}

void SessionController::pause()
{
    perform([](TimerEngine& engine, Instant now) { engine.pause(now); });
}

void SessionController::resume()
{
    perform([](TimerEngine& engine, Instant now) { engine.resume(now); });
}

void SessionController::giveUp()
{
    perform([](TimerEngine& engine, Instant now) { engine.giveUp(now); });
}

void SessionController::dismissResult()
{
    perform([](TimerEngine& engine, Instant) { engine.reset(); });
}

void SessionController::primaryAction(bool announce)
{
    switch (state().kind()) {
    case TimerState::Kind::Running:
        pause();
        return;
    case TimerState::Kind::Paused:
        resume();
        return;
    case TimerState::Kind::Completed:
    case TimerState::Kind::Failed:
        dismissResult();
        start(announce);
        return;
    case TimerState::Kind::Idle:
        start(announce);
        return;
    }
}

bool SessionController::perform(const std::function<void(TimerEngine&, Instant)>& step)
{
    setNow(m_clock());
    try {
        changeEngine([&](TimerEngine& engine) { step(engine, m_clockNow); });
    } catch (const TimerError&) {
        // Refused in this state: silent, nothing saved.
        return false;
    }
    // After every accepted transition, so a manual pause is never resumed by activity.
    setIdlePaused(false);
    m_runningSince = m_clockNow;
    m_store.save(state());
    syncGuard();
    reportIfEnded();
    notify(onStateChanged);
    return true;
}

void SessionController::changeEngine(const std::function<void(TimerEngine&)>& change)
{
    const TimerState before = state();
    change(m_engine);
    if (state() != before)
        Q_EMIT stateChanged();
}

void SessionController::changeGuard(const std::function<void(FocusGuard&)>& change)
{
    const FocusGuard before = m_focusGuard;
    change(m_focusGuard);
    if (m_focusGuard != before)
        Q_EMIT focusGuardChanged();
}

// --- Clock

void SessionController::tick()
{
    // The tick of most of the app's life: no session running and no idle pause to end. Nothing but the clock
    // could change then, so it asks the desktop for nothing (the idle time is a round trip to the X server) and
    // touches nothing else after the clock's signal, which is also what keeps it safe when a reader of `now`
    // deletes the controller.
    if (!isRunning() && !m_isIdlePaused) {
        m_lastBeep.reset();
        setNow(m_clock());
        return;
    }
    // A reader of `now` may delete the controller; the rest of the tick then has nothing left to do.
    const QPointer<SessionController> self(this);
    setNow(m_clock());
    if (!self)
        return;
    bool changed = applyIdleRule();
    updateCountdownBeep();

    // Time up comes first, so a session whose end arrives during the grace completes.
    if (isRunning()) {
        bool completed = false;
        changeEngine([&](TimerEngine& engine) { completed = engine.update(m_clockNow); });
        changed = changed || completed;
    }

    const std::optional<Instant> deadline = m_focusGuard.deadline();
    if (isRunning() && deadline && m_clockNow >= *deadline) {
        // Dated at this tick, up to one tick after the deadline.
        try {
            changeEngine([&](TimerEngine& engine) { engine.fail(FailureReason::leftAllowedApps, m_clockNow); });
        } catch (const TimerError&) {
        }
        changed = true;
    }

    if (!changed)
        return;
    m_store.save(state());
    syncGuard();
    reportIfEnded();
    notify(onStateChanged);
}

void SessionController::startTicking()
{
    if (m_tickTimer)
        return;
    // Repeating: a single-shot timer re-armed after every tick would give the event loop a timer to remove and
    // one to add four times a second for the whole run. The first tick comes at once, the rest every 250 ms.
    m_tickTimer = new QTimer(this);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    // A callback may delete the controller, and with it the timer, during the tick; the guard notices.
    QPointer<SessionController> self(this);
    connect(m_tickTimer, &QTimer::timeout, this, [self] {
        if (!self)
            return;
        self->tick();
        if (self && self->m_tickTimer && self->m_tickTimer->interval() != tickIntervalMs)
            self->m_tickTimer->start(tickIntervalMs);
    });
    m_tickTimer->start(0);
}

void SessionController::setNow(Instant date)
{
    const double previousSecond = std::floor(m_clockNow.referenceSeconds());
    m_clockNow = date;
    if (std::floor(date.referenceSeconds()) != previousSecond) {
        ++m_refreshTick;
        Q_EMIT nowChanged();
    }
}

bool SessionController::applyIdleRule()
{
    // A reading that is no number counts as an active user rather than as endless idleness.
    double idle = m_idleSeconds ? m_idleSeconds() : 0.0;
    if (!std::isfinite(idle))
        idle = 0.0;

    switch (state().kind()) {
    case TimerState::Kind::Paused:
        // Only a pause the idle rule made ends on activity.
        if (!m_isIdlePaused || !IdleRule::isActive(idle))
            return false;
        try {
            changeEngine([&](TimerEngine& engine) { engine.resume(m_clockNow); });
        } catch (const TimerError&) {
            return false;
        }
        setIdlePaused(false);
        m_runningSince = m_clockNow;
        return true;
    case TimerState::Kind::Running: {
        const std::optional<Instant> stop = IdleRule::stopDate(m_clockNow, idle, m_idleGrace, m_runningSince);
        if (!stop)
            return false;
        // Dated when the grace ran out; a stop at or after the end completes the session instead.
        try {
            changeEngine([&](TimerEngine& engine) { engine.pause(*stop); });
        } catch (const TimerError&) {
            return false;
        }
        if (state().kind() == TimerState::Kind::Paused)
            setIdlePaused(true);
        return true;
    }
    case TimerState::Kind::Idle:
    case TimerState::Kind::Completed:
    case TimerState::Kind::Failed:
        return false;
    }
    return false;
}

void SessionController::updateCountdownBeep()
{
    std::optional<int> number;
    if (const std::optional<double> left = graceRemaining())
        number = FocusGuard::beepNumber(*left);
    if (!number) {
        m_lastBeep.reset();
        return;
    }
    if (number == m_lastBeep)
        return;
    m_lastBeep = number;
    notify(onCountdownBeep, *number);
}

// --- Guard

bool SessionController::isAllowedInFront(const std::optional<QString>& bundleID) const
{
    // A platform that cannot tell what is in front never ends a session.
    if (!m_isFrontmostAppKnown)
        return true;
    if (!bundleID)
        return false;
    return AllowedApps::alwaysAllowed().contains(*bundleID) || m_allowedApps.isAllowed(bundleID) ||
           m_extraAllowedBundleIDs.contains(*bundleID);
}

void SessionController::syncGuard()
{
    if (isRunning()) {
        const bool allowed = isAllowedInFront(m_frontmostBundleID) && !m_blockedSiteHost;
        FocusGuard::Change change;
        changeGuard([&](FocusGuard& guard) { change = guard.frontmostChanged(allowed, m_clockNow); });
        switch (change.kind) {
        case FocusGuard::Change::Kind::GraceStarted:
            notify(onGraceStarted, *change.deadline);
            break;
        case FocusGuard::Change::Kind::Returned:
            notify(onGraceEnded);
            break;
        case FocusGuard::Change::Kind::NoChange:
            break;
        }
        return;
    }
    // Paused, ended or idle: a running grace is over.
    if (m_focusGuard.isAway()) {
        changeGuard([](FocusGuard& guard) { guard.reset(); });
        notify(onGraceEnded);
    }
}

void SessionController::reportIfEnded()
{
    const TimerState::Kind kind = state().kind();
    if (kind == TimerState::Kind::Completed || kind == TimerState::Kind::Failed)
        notify(onSessionEnded, state());
}

// --- Inputs

void SessionController::frontmostAppChanged(const std::optional<QString>& bundleID)
{
    setFrontmostAppKnown(true);
    setFrontmostBundleID(bundleID);
    // A host counts only while a supported browser is in front.
    if (!bundleID || !SupportedBrowser::fromBundleID(bundleID))
        setBlockedSiteHost(std::nullopt);
    setNow(m_clock());
    syncGuard();
}

void SessionController::browserSiteChanged(const std::optional<QString>& host)
{
    const std::optional<QString> blocked = m_siteBlocklist.isBlocked(host) ? host : std::nullopt;
    if (blocked == m_blockedSiteHost)
        return;
    setBlockedSiteHost(blocked);
    setNow(m_clock());
    syncGuard();
}

void SessionController::systemDidWake()
{
    setNow(m_clock());
    // Time asleep never counts against the grace.
    changeGuard([&](FocusGuard& guard) { guard.restartGrace(m_clockNow); });
    tick();
}

void SessionController::frontmostAppUnavailable()
{
    setFrontmostAppKnown(false);
    setFrontmostBundleID(std::nullopt);
    setBlockedSiteHost(std::nullopt);
    setNow(m_clock());
    syncGuard();
}

void SessionController::setFrontmostBundleID(const std::optional<QString>& bundleID)
{
    if (m_frontmostBundleID == bundleID)
        return;
    m_frontmostBundleID = bundleID;
    Q_EMIT frontmostBundleIDChanged();
}

void SessionController::setFrontmostAppKnown(bool known)
{
    if (m_isFrontmostAppKnown == known)
        return;
    m_isFrontmostAppKnown = known;
    Q_EMIT isFrontmostAppKnownChanged();
}

void SessionController::setBlockedSiteHost(const std::optional<QString>& host)
{
    if (m_blockedSiteHost == host)
        return;
    m_blockedSiteHost = host;
    Q_EMIT blockedSiteHostChanged();
}

} // namespace wren
