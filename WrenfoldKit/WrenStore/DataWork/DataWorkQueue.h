#pragma once

#include "WrenStore/DataWork/DataWorker.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace wren {

class WorkControl;

/// The data tab's work in order on one DataWorker, seen from the main thread: what runs now and how far it got,
/// what waits, and a cancel. Each task runs off the main thread and hands back what to do on it when done. Lives
/// on the main thread; its signals and the tasks' continuations arrive there.
class DataWorkQueue final : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        backup,
        extraCopy,
        restore,
        exportData,
    };

    /// What runs, for the data tab: "Backing up…", "Copying to <folder>…", "Exporting… 42 %".
    struct State
    {
        Kind kind = Kind::backup;
        QString folder;       ///< the extra copy's or export's destination; empty otherwise
        bool cancellable = false;
        qint64 done = 0;
        qint64 total = 0;     ///< 0 while unknown: no determinate bar
        bool operator==(const State&) const = default;

        /// 0 to 100 when the total is known.
        std::optional<int> percent() const;
    };

    /// What to do on the main thread once a task is done (or nothing).
    using Continuation = std::function<void()>;
    struct Task
    {
        Kind kind = Kind::backup;
        QString folder;
        /// Offered to the student ("Cancel"); at quit every task is cancelled whatever this says.
        bool cancellable = false;
        /// Runs on the worker. Must not throw: failures go into the continuation it returns.
        std::function<Continuation(const WorkControl& control)> run;
    };

    explicit DataWorkQueue(QObject* parent = nullptr);
    /// Cancels everything and waits for the task under way to stop.
    ~DataWorkQueue() override;

    /// Runs `task` after every task given before it.
    void enqueue(Task task);
    /// Whether a task of `kind` runs or waits.
    bool contains(Kind kind) const;
    bool isBusy() const { return m_running != nullptr || !m_waiting.empty(); }
    /// The task under way; nothing while idle.
    const std::optional<State>& current() const { return m_current; }
    /// Asks the running task to stop when it may be cancelled by the student; it removes what it made.
    void cancelCurrent();

    /// At quit: waits up to `milliseconds` for the work to end, then cancels the running task and every waiting
    /// one and waits for them to stop. Continuations that were due run before it returns. True when everything
    /// ended by itself.
    bool finish(int milliseconds);

Q_SIGNALS:
    /// The running task changed (started, ended) or reported progress.
    void currentChanged();

private:
    struct Entry;

    void startNext();
    void report(const Entry* entry, qint64 done, qint64 total);
    void complete(const std::shared_ptr<Entry>& entry, const Continuation& continuation);

    std::deque<std::shared_ptr<Entry>> m_waiting;
    std::shared_ptr<Entry> m_running;
    std::optional<State> m_current;
    DataWorker m_worker;
};

} // namespace wren
