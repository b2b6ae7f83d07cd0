#pragma once

// The session controller on a fake clock and a scripted idle source, over the real user-defaults store in memory.
// One log gathers every callback ("graceStarted(T+110)"), every signal ("~state") and every store write
// ("save(running)", "write(idle.paused)") in the order they happen, so tests compare whole sequences.

#include "support/WrenTest.h"

#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/UserDefaults.h"

#include <QStringList>

#include <memory>

namespace wren::test {

/// The real store, with every write appended to the log first.
class LoggingStore final : public TimerStateStore
{
public:
    LoggingStore(UserDefaults& defaults, QStringList& log) : m_inner(defaults), m_log(&log) {}

    int saves = 0;

    std::optional<TimerState> load() const override { return m_inner.load(); }
    void save(const TimerState& state) override
    {
        ++saves;
        m_log->append(QStringLiteral("save(%1)").arg(state.name()));
        m_inner.save(state);
    }

    std::optional<qint64> lastDurationMinutes() const override { return m_inner.lastDurationMinutes(); }
    void setLastDurationMinutes(std::optional<qint64> minutes) override
    {
        wrote(UserDefaultsTimerStateStore::durationKey);
        m_inner.setLastDurationMinutes(minutes);
    }
    std::optional<QStringList> allowedBundleIDs() const override { return m_inner.allowedBundleIDs(); }
    void setAllowedBundleIDs(const std::optional<QStringList>& bundleIDs) override
    {
        wrote(UserDefaultsTimerStateStore::allowedAppsKey);
        m_inner.setAllowedBundleIDs(bundleIDs);
    }
    std::optional<double> idleGraceSeconds() const override { return m_inner.idleGraceSeconds(); }
    void setIdleGraceSeconds(std::optional<double> seconds) override
    {
        wrote(UserDefaultsTimerStateStore::idleGraceKey);
        m_inner.setIdleGraceSeconds(seconds);
    }
    bool idlePaused() const override { return m_inner.idlePaused(); }
    void setIdlePaused(bool paused) override
    {
        wrote(UserDefaultsTimerStateStore::idlePausedKey);
        m_inner.setIdlePaused(paused);
    }
    std::optional<TreeSpecies> selectedSpecies() const override { return m_inner.selectedSpecies(); }
    void setSelectedSpecies(std::optional<TreeSpecies> species) override
    {
        wrote(UserDefaultsTimerStateStore::speciesKey);
        m_inner.setSelectedSpecies(species);
    }
    std::optional<QUuid> selectedGroupID() const override { return m_inner.selectedGroupID(); }
    void setSelectedGroupID(std::optional<QUuid> groupID) override
    {
        wrote(UserDefaultsTimerStateStore::groupKey);
        m_inner.setSelectedGroupID(groupID);
    }
    std::optional<QStringList> blockedSites() const override { return m_inner.blockedSites(); }
    void setBlockedSites(const std::optional<QStringList>& sites) override
    {
        wrote(UserDefaultsTimerStateStore::blockedSitesKey);
        m_inner.setBlockedSites(sites);
    }
    std::optional<bool> blockedSitesEnabled() const override { return m_inner.blockedSitesEnabled(); }
    void setBlockedSitesEnabled(std::optional<bool> enabled) override
    {
        wrote(UserDefaultsTimerStateStore::blockedSitesEnabledKey);
        m_inner.setBlockedSitesEnabled(enabled);
    }

private:
    void wrote(QLatin1String key) { m_log->append(QStringLiteral("write(%1)").arg(key)); }

    UserDefaultsTimerStateStore m_inner;
    QStringList* m_log;
};

class SessionControllerTest : public testing::Test
{
protected:
    static constexpr Instant T = Instant(1797238800.0); // 2026-12-14 09:00 UTC, a whole second
    static inline const QString editor = QStringLiteral("org.gnome.TextEditor");
    static inline const QString game = QStringLiteral("org.example.Game");
    static inline const QString firefox = QStringLiteral("firefox-esr");

    UserDefaults defaults;
    QStringList log;
    LoggingStore store{defaults, log};
    FakeClock clock{T};
    /// What the idle source answers, and how often it was asked.
    double idle = 0.0;
    int idleReads = 0;
    std::unique_ptr<SessionController> controller;

    /// Builds the controller (which saves the restored state once), then starts logging its callbacks and
    /// signals.
    SessionController& make()
    {
        controller = std::make_unique<SessionController>(
            store, [this] { return clock.now(); },
            [this] {
                ++idleReads;
                return idle;
            });
        SessionController& c = *controller;
        c.onGraceStarted = [this](Instant deadline) {
            log.append(QStringLiteral("graceStarted(%1)").arg(at(deadline)));
        };
        c.onGraceEnded = [this] { log.append(QStringLiteral("graceEnded")); };
        c.onCountdownBeep = [this](int n) { log.append(QStringLiteral("beep(%1)").arg(n)); };
        c.onSessionEnded = [this](const TimerState& s) {
            log.append(QStringLiteral("sessionEnded(%1)").arg(s.name()));
        };
        c.onStateChanged = [this] { log.append(QStringLiteral("stateChanged")); };
        c.onSessionStarted = [this](bool announce) {
            log.append(QStringLiteral("sessionStarted(%1)").arg(announce ? "true" : "false"));
        };
        const auto record = [&](auto signal, const char* name) {
            QObject::connect(&c, signal, &c, [this, name] { log.append(QStringLiteral("~%1").arg(name)); });
        };
        record(&SessionController::stateChanged, "state");
        record(&SessionController::nowChanged, "now");
        record(&SessionController::focusGuardChanged, "focusGuard");
        record(&SessionController::frontmostBundleIDChanged, "frontmostBundleID");
        record(&SessionController::isFrontmostAppKnownChanged, "isFrontmostAppKnown");
        record(&SessionController::blockedSiteHostChanged, "blockedSiteHost");
        record(&SessionController::siteReadProblemChanged, "siteReadProblem");
        record(&SessionController::siteBlocklistChanged, "siteBlocklist");
        record(&SessionController::isIdlePausedChanged, "isIdlePaused");
        record(&SessionController::selectedMinutesChanged, "selectedMinutes");
        record(&SessionController::selectedSpeciesChanged, "selectedSpecies");
        record(&SessionController::selectedGroupIDChanged, "selectedGroupID");
        record(&SessionController::allowedAppsChanged, "allowedApps");
        record(&SessionController::idleGraceChanged, "idleGrace");
        return c;
    }

    /// A controller with only `editor` allowed and in front, the log cleared.
    SessionController& makeAtEditor()
    {
        SessionController& c = make();
        c.setAllowedApps(AllowedApps{{editor}});
        c.frontmostAppChanged(editor);
        log.clear();
        return c;
    }

    /// "T+110": an instant relative to the test's start.
    static QString at(Instant instant)
    {
        const double offset = instant - T;
        return (offset < 0 ? QStringLiteral("T") : QStringLiteral("T+")) + QString::number(offset);
    }

    /// The log since the last call, without the once-a-second "~now", then cleared.
    QStringList take()
    {
        QStringList events;
        for (const QString& event : std::as_const(log)) {
            if (event != QLatin1String("~now"))
                events.append(event);
        }
        log.clear();
        return events;
    }

    /// Ticks every 0.25 s after the clock's current time up to and including `end`.
    void tickUntil(Instant end)
    {
        while (clock.now() + 0.25 <= end) {
            clock.advance(0.25);
            controller->tick();
        }
    }

    /// A 25-minute session started at `start`, as a previous launch may have stored it.
    TimerState storedRunning(Instant start) const
    {
        return TimerState::running(PlannedSession(QUuid::createUuid(), start, 1500), start + 1500);
    }
};

} // namespace wren::test
