#pragma once

#include "WrenStore/Database/DatabaseRegion.h"

#include <QThreadPool>

#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace wren {

class DatabaseWriter;
class ObservationCore;

/// Runs the observations of one database: hears the writer's commits and schedules their fetches on a thread
/// pool of its own, each fetch on a reader with the tables it reads recorded. Owned by AppDatabase, which shuts
/// it down before the database goes away.
class ObservationHub
{
public:
    explicit ObservationHub(DatabaseWriter& writer);
    ~ObservationHub();

    ObservationHub(const ObservationHub&) = delete;
    ObservationHub& operator=(const ObservationHub&) = delete;

    /// Registers `core` with every table as its region and starts its first fetch, or keeps that fetch for
    /// `release()` while the hub is held.
    void start(const std::shared_ptr<ObservationCore>& core, QObject* receiver);
    /// From now until `release()`, observations that start fetch nothing yet; commits meanwhile only mark them.
    void hold();
    /// Starts the first fetch of every observation that started while held; later ones start at once again.
    void release();
    /// While held: starts the held observations, and those that start from now on, except that a fetch stops at
    /// its first read of one of `tables` and waits for `release()`, delivering nothing. For writes that must
    /// land before anyone sees those tables, without keeping the others waiting for them.
    void releaseExcept(const DatabaseRegion& tables);
    /// A write committed changes to `changed`: called on the writing thread, inside the write.
    void publish(const DatabaseRegion& changed);
    /// Cancels every observation and waits for running fetches; nothing starts afterwards.
    void shutDown();

private:
    void launch(std::shared_ptr<ObservationCore> core);
    void run(const std::shared_ptr<ObservationCore>& core);

    DatabaseWriter& m_writer;
    QThreadPool m_threads;
    std::mutex m_mutex;
    std::vector<std::weak_ptr<ObservationCore>> m_observations;
    /// Started while held, in start order; their first fetch waits for `release()`.
    std::vector<std::weak_ptr<ObservationCore>> m_held;
    bool m_holding = false;
    /// While held, the tables whose reads still wait; empty while everything waits.
    DatabaseRegion m_stillHeld;
    bool m_shutDown = false;
};

} // namespace wren
