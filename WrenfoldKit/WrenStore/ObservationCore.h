#pragma once

#include "WrenStore/Database/DatabaseRegion.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace wren {

class Database;

/// The state of one observation, shared by its handle, the hub that schedules it and the fetch running for it.
///
/// It runs one fetch at a time. A commit that touches the region it read marks it dirty and starts a fetch
/// unless one is running; a fetch picks up every commit before it, and one that ends dirty runs again. Until
/// the first fetch has learnt the region, the region is every table. Commits published while a fetch runs are
/// judged against the region that fetch learns, so one that the fetch may have missed is never lost.
///
/// Values go to the receiver's thread through queued calls, in the order the fetches ran; none is dropped.
class ObservationCore : public std::enable_shared_from_this<ObservationCore>
{
public:
    virtual ~ObservationCore();

    /// Stops the observation; nothing is delivered afterwards. Any thread.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // For ObservationHub ---------------------------------------------------------------------------------------

    /// Sends the values to `receiver`'s thread; its destruction cancels the observation.
    void attach(QObject* receiver);
    /// Marks the observation as having a fetch task; before the first one starts.
    void markStarted();
    /// A commit changed `changed`; true when the caller must start a fetch task.
    bool noteCommit(const DatabaseRegion& changed);
    /// Before each fetch; false when the task should end (cancelled or failed).
    bool beginFetch();
    /// After a fetch that succeeded, with the tables it read.
    void endFetch(const DatabaseRegion& learnt);
    /// After a fetch that stopped before reading anything that counts: the task waits to run it again later.
    void abandonFetch();
    /// After the value went out; false when the task should end.
    bool needsAnotherFetch();
    /// After a fetch failed: no fetch ever runs again.
    void finish();

    /// Runs the fetch on `database`; returns the call that hands its value to the consumer.
    virtual std::function<void()> fetch(Database& database) = 0;
    /// The call that hands a failure to the consumer.
    virtual std::function<void()> failure(QString message) = 0;
    /// Queues `call` to the receiver's thread, where it runs unless the observation has been cancelled by then.
    void deliver(std::function<void()> call);

private:
    void detachReceiver();

    std::mutex m_mutex;
    DatabaseRegion m_region = DatabaseRegion::everything();
    DatabaseRegion m_changedDuringFetch;
    bool m_running = false;  // a task is scheduled or running
    bool m_dirty = false;    // a commit since the running fetch began
    bool m_fetching = false; // between beginFetch and endFetch
    bool m_finished = false; // failed
    std::atomic<bool> m_cancelled{false};

    std::mutex m_receiverMutex; // posting to the receiver never overlaps its destruction
    QObject* m_receiver = nullptr;
    QMetaObject::Connection m_receiverConnection;
};

} // namespace wren
