#include "WrenStore/DataWork/DataWorkQueue.h"

#include "WrenStore/DataWork/WorkControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

namespace wren {

struct DataWorkQueue::Entry
{
    explicit Entry(Task given) : task(std::move(given)) {}

    Task task;
    /// Set before the task starts; called on the worker.
    WorkControl::Progress onProgress;
    WorkControl control{[this](qint64 done, qint64 total) {
        if (onProgress)
            onProgress(done, total);
    }};
    std::atomic<int> lastPercent{-2};
};

std::optional<int> DataWorkQueue::State::percent() const
{
    if (total <= 0)
        return std::nullopt;
    return int(std::clamp<qint64>(done * 100 / total, 0, 100));
}

DataWorkQueue::DataWorkQueue(QObject* parent) : QObject(parent) {}

DataWorkQueue::~DataWorkQueue()
{
    for (const std::shared_ptr<Entry>& entry : m_waiting)
        entry->control.cancel();
    m_waiting.clear();
    if (m_running)
        m_running->control.cancel();
    m_worker.waitForDone(-1);
}

void DataWorkQueue::enqueue(Task task)
{
    m_waiting.push_back(std::make_shared<Entry>(std::move(task)));
    if (!m_running)
        startNext();
}

bool DataWorkQueue::contains(Kind kind) const
{
    if (m_running && m_running->task.kind == kind)
        return true;
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [kind](const std::shared_ptr<Entry>& entry) { return entry->task.kind == kind; });
}

void DataWorkQueue::cancelCurrent()
{
    if (m_running && m_running->task.cancellable)
        m_running->control.cancel();
}

void DataWorkQueue::startNext()
{
    if (m_waiting.empty()) {
        if (m_current) {
            m_current.reset();
            Q_EMIT currentChanged();
        }
        return;
    }
    m_running = m_waiting.front();
    m_waiting.pop_front();
    m_current = State{m_running->task.kind, m_running->task.folder, m_running->task.cancellable, 0, 0};
    Q_EMIT currentChanged();

    const std::shared_ptr<Entry> entry = m_running;
    const QPointer<DataWorkQueue> self(this);
    // The control's progress runs on the worker: only a change of the whole percent reaches the main thread,
    // so a copy of many small chunks doesn't flood the event loop.
    Entry* const raw = entry.get(); // the entry owns the control that calls this: no shared owner here
    entry->onProgress = [self, raw](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : -1;
        if (raw->lastPercent.exchange(percent) == percent)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, raw, done, total] {
                if (self)
                    self->report(raw, done, total);
            },
            Qt::QueuedConnection);
    };
    m_worker.submit([self, entry] {
        Continuation continuation;
        try {
            continuation = entry->task.run(entry->control);
        } catch (...) {
            // A task reports its failures through its continuation; one that throws anyway ends quietly.
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, entry, continuation] {
                if (self)
                    self->complete(entry, continuation);
            },
            Qt::QueuedConnection);
    });
}

void DataWorkQueue::report(const Entry* entry, qint64 done, qint64 total)
{
    if (entry != m_running.get() || !m_current)
        return;
    State next = *m_current;
    next.done = done;
    next.total = total;
    if (next == *m_current)
        return;
    m_current = next;
    Q_EMIT currentChanged();
}

void DataWorkQueue::complete(const std::shared_ptr<Entry>& entry, const Continuation& continuation)
{
    if (entry != m_running)
        return;
    m_running.reset();
    if (continuation)
        continuation(); // may queue more (a copy after a backup), and so start it
    if (!m_running)
        startNext();
}

bool DataWorkQueue::finish(int milliseconds)
{
    bool onItsOwn = true;
    // The tasks' continuations come as queued calls: let them run, as they may queue more (a copy after a
    // backup). The waits are on the worker; the loop here only delivers what it finished.
    QElapsedTimer clock;
    clock.start();
    while (isBusy()) {
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0 && onItsOwn) {
            onItsOwn = false;
            for (const std::shared_ptr<Entry>& entry : m_waiting)
                entry->control.cancel();
            if (m_running)
                m_running->control.cancel();
        }
        m_worker.waitForDone(onItsOwn ? int(std::min<qint64>(left, 50)) : 50);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (!onItsOwn) {
            // Whatever a continuation queued after the cancel (a copy after a backup) is cancelled too.
            for (const std::shared_ptr<Entry>& entry : m_waiting)
                entry->control.cancel();
            if (m_running)
                m_running->control.cancel();
        }
    }
    return onItsOwn;
}

} // namespace wren
