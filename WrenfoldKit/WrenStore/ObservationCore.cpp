/*
 * Keeps one observation's state: the fetch loop's flags under one mutex, the receiver of its
 * results under another. When `noteCommit` returns true its caller starts a loop: `beginFetch`,
 * the fetch, `endFetch`, then `needsAnotherFetch`, repeated until that is false. `deliver` queues
 * results to the receiver, and `cancel` stops both sides.
 */
#include "WrenStore/ObservationCore.h"

namespace wren {

ObservationCore::~ObservationCore()
{
    detachReceiver();
}

void ObservationCore::cancel()
{
    // A call already queued survives the detaching; this flag makes it drop itself.
    m_cancelled.store(true);
    detachReceiver();
}

void ObservationCore::detachReceiver()
{
    std::lock_guard lock(m_receiverMutex);
    if (m_receiverConnection)
        QObject::disconnect(m_receiverConnection);
    m_receiver = nullptr;
}

void ObservationCore::attach(QObject* receiver)
{
    std::lock_guard lock(m_receiverMutex);
    m_receiver = receiver;
    // Direct: runs in the receiver's destructor, before it is gone, so no post can reach a dead object.
    m_receiverConnection = QObject::connect(receiver, &QObject::destroyed, [weak = weak_from_this()] {
        if (const std::shared_ptr<ObservationCore> core = weak.lock())
            core->cancel();
    });
}

void ObservationCore::markStarted()
{
    std::lock_guard lock(m_mutex);
    m_running = true;
}

bool ObservationCore::noteCommit(const DatabaseRegion& changed)
{
    std::lock_guard lock(m_mutex);
    if (m_finished || m_cancelled.load())
        return false;
    if (m_fetching) {
        // What this fetch reads is known only at `endFetch`, so the change is kept and tested
        // there.
        m_changedDuringFetch.unite(changed);
        return false;
    }
    if (!m_region.intersects(changed))
        return false;
    m_dirty = true;
    // The running loop finds `m_dirty` in `needsAnotherFetch`, so no second loop starts.
    if (m_running)
        return false;
    m_running = true;
    return true;
}

bool ObservationCore::beginFetch()
{
    std::lock_guard lock(m_mutex);
    if (m_finished || m_cancelled.load()) {
        m_running = false;
        return false;
    }
    m_dirty = false;
    m_fetching = true;
    m_changedDuringFetch.clear();
    return true;
}

void ObservationCore::endFetch(const DatabaseRegion& learnt)
{
    std::lock_guard lock(m_mutex);
    m_fetching = false;
    m_region = learnt;
    // The fetch may have read before these commits: read again when they touched what it reads.
    if (m_changedDuringFetch.intersects(m_region))
        m_dirty = true;
    m_changedDuringFetch.clear();
}

void ObservationCore::abandonFetch()
{
    std::lock_guard lock(m_mutex);
    m_fetching = false;
    // Whatever was committed meanwhile, the fetch that replaces this one reads after it.
    m_changedDuringFetch.clear();
}

bool ObservationCore::needsAnotherFetch()
{
    std::lock_guard lock(m_mutex);
    if (m_dirty && !m_finished && !m_cancelled.load())
        return true;
    // Cleared under the lock that tested `m_dirty`: a later commit finds no loop running and
    // starts one, so none is lost in between.
    m_running = false;
    return false;
}

void ObservationCore::finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_fetching = false;
    m_running = false;
}

void ObservationCore::deliver(std::function<void()> call)
{
    // Held while posting: a receiver being destroyed waits for this lock in `cancel`, so it cannot
    // vanish between the check and the post.
    std::lock_guard lock(m_receiverMutex);
    if (!m_receiver)
        return;
    QMetaObject::invokeMethod(
        m_receiver,
        [self = shared_from_this(), call = std::move(call)] {
            if (!self->isCancelled())
                call();
        },
        Qt::QueuedConnection);
}

} // namespace wren
