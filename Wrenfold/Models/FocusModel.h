#pragma once

#include "Models/FirstDeliveries.h"
#include "Models/FocusServices.h"
#include "Models/QueryWatch.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/Unlock.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace wren {

class AppDatabase;
class LibraryModel;
class SessionController;
class SteadyClock;
class TimerState;
class TimerStateStore;
struct AppEnvironment;

/// Puts the focus session together and keeps it running: the session controller over the stored timer state and
/// the steady clock, the grace warning, the session sounds, the background sound and the app and site monitors.
/// Stores every ended session and keeps the session history and the purchases current. Main thread only; lives
/// until the process ends.
class FocusModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<wren::FocusSession> sessions READ sessions NOTIFY sessionsChanged)
    Q_PROPERTY(QList<wren::Unlock> unlocks READ unlocks NOTIFY unlocksChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    /// Builds and starts everything. The database, the library and the environment's objects outlive the model;
    /// `services` is read here only (every member set), and the model keeps what it makes and the music.
    FocusModel(AppDatabase& database, LibraryModel& library, FocusServices& services, AppEnvironment& environment,
               QObject* parent = nullptr);
    ~FocusModel() override;

    SessionController& controller() const;
    /// Every stored session, newest start first; empty until the first delivery.
    const QList<FocusSession>& sessions() const { return m_sessions; }
    /// Every purchase row, the welcome bonus included, in the store's order.
    const QList<Unlock>& unlocks() const { return m_unlocks; }
    /// False until the sessions and the purchases have each been delivered once.
    bool isLoaded() const { return m_firstDeliveries.isComplete(); }

    /// The course chosen for the next session, among the active courses only.
    std::optional<ItemGroup> selectedCourse() const;
    /// The course of the session the controller holds; archived courses are found too.
    std::optional<ItemGroup> sessionCourse() const;
    /// Buys and selects `species`; the refusal's sentence, or nothing on success. Never writes the error alert.
    std::optional<QString> buy(TreeSpecies species);

Q_SIGNALS:
    void sessionsChanged();
    void unlocksChanged();
    /// Once, when both lists have arrived.
    void isLoadedChanged();

private:
    /// Stores an ended state once; a failure goes to the library's error alert.
    void record(const TimerState& state);
    void setSessions(const QList<FocusSession>& sessions);
    /// Assigns the list, then falls back to oak when the selected species is no longer owned.
    void setUnlocks(const QList<Unlock>& unlocks);
    void installHooks();

    AppDatabase& m_database;
    LibraryModel& m_library;
    AppEnvironment& m_environment;
    std::shared_ptr<FocusServices::Music> m_music;
    QList<FocusSession> m_sessions;
    QList<Unlock> m_unlocks;
    // Declared in construction order; each is destroyed before what it uses (monitors before the controller,
    // the controller before its store and clock).
    std::shared_ptr<FocusServices::Notifier> m_notifier;
    std::shared_ptr<FocusServices::Feedback> m_feedback;
    std::unique_ptr<SteadyClock> m_clock;
    std::unique_ptr<TimerStateStore> m_store;
    std::unique_ptr<SessionController> m_controller;
    std::unique_ptr<FocusServices::Monitor> m_appMonitor;
    std::unique_ptr<FocusServices::Monitor> m_siteMonitor;
    FirstDeliveries m_firstDeliveries;
    std::vector<QueryWatch> m_watches;
    bool m_askedForNotifications = false;
};

} // namespace wren
