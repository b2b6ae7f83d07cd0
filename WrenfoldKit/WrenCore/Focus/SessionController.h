#pragma once

#include "WrenCore/Focus/AllowedApps.h"
#include "WrenCore/Focus/FocusGuard.h"
#include "WrenCore/Focus/FocusInputs.h"
#include "WrenCore/Focus/SiteBlocklist.h"
#include "WrenCore/Focus/SupportedBrowser.h"
#include "WrenCore/Focus/TimerEngine.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/TimerStateStore.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Focus/TreeStage.h"
#include "WrenCore/Instant.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <functional>
#include <optional>

class QTimer;

namespace wren {

/// The one owner of a focus session, on the main thread. It drives `TimerEngine` on an injected clock, ticks four
/// times a second (idle pause and resume, countdown beeps, time-up, away-grace failure), saves the state after
/// every change so a session survives a quit, hears the front app, the blocked site and the wake, and carries the
/// persisted choices for the next session. Every `xChanged()` signal fires only when its value really changed;
/// `nowChanged()` fires when the whole second of `now()` moves, so countdown views repaint once a second.
class SessionController final : public QObject, public FocusInputs
{
    Q_OBJECT

public:
    /// `store` must outlive the controller. `clock` is read on every tick, action and input; `idleSeconds` (seconds
    /// since the last input, 0 when unknown) on every tick while a session runs or an idle pause waits for
    /// activity, never otherwise. Restores the stored state and saves it back once.
    SessionController(TimerStateStore& store, std::function<Instant()> clock, std::function<double()> idleSeconds,
                      QObject* parent = nullptr);
    ~SessionController() override;

    // Callbacks: called synchronously from the operation, tick or input that caused them; empty ones are skipped.
    /// The away grace began; the argument is its deadline.
    std::function<void(Instant)> onGraceStarted;
    /// The away grace is over: the front is allowed again, or the session stopped running during the grace.
    std::function<void()> onGraceEnded;
    /// A new whole number of grace seconds left, 6 down to 1.
    std::function<void(int)> onCountdownBeep;
    /// The state is completed or failed.
    std::function<void(const TimerState&)> onSessionEnded;
    /// The state may have changed.
    std::function<void()> onStateChanged;
    /// A start was accepted; the argument is the caller's `announce`.
    std::function<void(bool)> onSessionStarted;

    const TimerState& state() const { return m_engine.state(); }
    /// The clock reading of the last tick, action or input: the one current time of every rule here.
    Instant now() const { return m_clockNow; }
    double remaining() const { return m_engine.remaining(m_clockNow); }
    double progress() const { return m_engine.progress(m_clockNow); }
    /// Grown once completed; a failed session keeps the stage it reached.
    TreeStage stage() const;
    bool isRunning() const override;
    /// Seconds from `now()` to the away deadline while a session runs in a grace, never negative.
    std::optional<double> graceRemaining() const;

    const FocusGuard& focusGuard() const { return m_focusGuard; }
    const std::optional<QString>& frontmostBundleID() const override { return m_frontmostBundleID; }
    bool isFrontmostAllowed() const { return isAllowedInFront(m_frontmostBundleID); }
    /// False after `frontmostAppUnavailable()` until the next front-app report.
    bool isFrontmostAppKnown() const { return m_isFrontmostAppKnown; }
    /// A host the blocklist blocked when the front supported browser showed it; absent when none.
    const std::optional<QString>& blockedSiteHost() const { return m_blockedSiteHost; }
    /// True while the state is paused because of inactivity.
    bool isIdlePaused() const { return m_isIdlePaused; }
    /// The countdown number last passed to `onCountdownBeep`; absent when no countdown runs.
    std::optional<int> lastBeep() const { return m_lastBeep; }

    std::optional<SupportedBrowser> siteReadProblem() const override { return m_siteReadProblem; }
    void setSiteReadProblem(std::optional<SupportedBrowser> browser) override;

    /// Ids that count as allowed besides the list, such as the music app being driven; not persisted.
    const QSet<QString>& extraAllowedBundleIDs() const { return m_extraAllowedBundleIDs; }
    /// The player app the background sound drives; the app in front is judged again at once, so a player
    /// launched for the session and found while its grace runs is not held against the student.
    void setExtraAllowedBundleIDs(const QSet<QString>& bundleIDs);

    // Selections and settings. Every setter writes through the store, also an equal value.
    qint64 selectedMinutes() const { return m_selectedMinutes; }
    /// Unchecked: an invalid length is stored and the next start is refused.
    void setSelectedMinutes(qint64 minutes);
    TreeSpecies selectedSpecies() const { return m_selectedSpecies; }
    void setSelectedSpecies(TreeSpecies species);
    const std::optional<QUuid>& selectedGroupID() const { return m_selectedGroupID; }
    void setSelectedGroupID(const std::optional<QUuid>& groupID);
    const AllowedApps& allowedApps() const { return m_allowedApps; }
    /// Re-checks the guard, so a change of the list starts or ends an away grace at once.
    void setAllowedApps(const AllowedApps& apps);
    double idleGrace() const { return m_idleGrace; }
    /// Unchecked; the idle rule reads it at the next tick.
    void setIdleGrace(double seconds);
    const SiteBlocklist& siteBlocklist() const override { return m_siteBlocklist; }
    /// Drops the recorded blocked host (ending its grace) unless the new list still blocks it.
    void setSiteBlocklist(const SiteBlocklist& blocklist);

    // Actions. A refused one is silent: nothing saved, no callback.
    void start(bool announce);
    /// Stores `minutes` as the selected length, then starts.
    void start(qint64 minutes, bool announce);
    void pause();
    void resume();
    void giveUp();
    void dismissResult();
    /// The menu bar's one button: pause, resume, or clear a finished session and start anew.
    void primaryAction(bool announce);

    /// One step of the clock. Without a running session or an idle pause it only moves `now()`.
    void tick();
    /// Arms the tick timer: the first tick at once, then one every 250 ms. Later calls do nothing.
    void startTicking();

    void frontmostAppChanged(const std::optional<QString>& bundleID) override;
    void browserSiteChanged(const std::optional<QString>& host) override;
    void systemDidWake() override;
    void frontmostAppUnavailable() override;

Q_SIGNALS:
    void stateChanged();
    void nowChanged();
    void focusGuardChanged();
    void frontmostBundleIDChanged();
    void isFrontmostAppKnownChanged();
    void blockedSiteHostChanged();
    void siteReadProblemChanged();
    void siteBlocklistChanged();
    void isIdlePausedChanged();
    void selectedMinutesChanged();
    void selectedSpeciesChanged();
    void selectedGroupIDChanged();
    void allowedAppsChanged();
    void idleGraceChanged();

private:
    /// Runs a manual transition; false when the engine refused it.
    bool perform(const std::function<void(TimerEngine&, Instant)>& step);
    /// Runs `change` on the engine and signals when the state moved. A refusal propagates.
    void changeEngine(const std::function<void(TimerEngine&)>& change);
    void changeGuard(const std::function<void(FocusGuard&)>& change);
    void setNow(Instant date);
    bool applyIdleRule();
    void updateCountdownBeep();
    void syncGuard();
    void reportIfEnded();
    bool isAllowedInFront(const std::optional<QString>& bundleID) const;

    void setFrontmostBundleID(const std::optional<QString>& bundleID);
    void setFrontmostAppKnown(bool known);
    void setBlockedSiteHost(const std::optional<QString>& host);
    void setIdlePaused(bool paused);
    /// The stored choices with their defaults, without writing anything back.
    void loadSelections();

    TimerStateStore& m_store;
    const std::function<Instant()> m_clock;
    const std::function<double()> m_idleSeconds;

    TimerEngine m_engine;
    Instant m_clockNow;
    qint64 m_refreshTick = 0;
    FocusGuard m_focusGuard{FocusGuard::defaultGracePeriod};
    std::optional<QString> m_frontmostBundleID;
    bool m_isFrontmostAppKnown = true;
    std::optional<QString> m_blockedSiteHost;
    std::optional<SupportedBrowser> m_siteReadProblem;
    SiteBlocklist m_siteBlocklist;
    bool m_isIdlePaused = false;
    qint64 m_selectedMinutes = 0;
    TreeSpecies m_selectedSpecies = defaultSpecies();
    std::optional<QUuid> m_selectedGroupID;
    AllowedApps m_allowedApps;
    double m_idleGrace = 0.0;
    std::optional<int> m_lastBeep;
    /// The last start, resume or idle resume (construction at first); an idle pause is never dated before it.
    Instant m_runningSince;
    QTimer* m_tickTimer = nullptr;
    QSet<QString> m_extraAllowedBundleIDs;
};

} // namespace wren
