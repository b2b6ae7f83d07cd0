#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace wren {

class Database;

/// The walk over every page of the live file that looks for damage. It costs a read of the whole file, so the
/// launch asks it after the window's first paint instead of before (the header and the tables are looked at as
/// the file opens). It reads on a read-only connection of its own, beside the data's readers. Writes ask
/// `requireSound` first, so nothing is written into a file before the walk has found it sound. Thread-safe.
class PageCheck final
{
public:
    enum class Answer {
        sound,
        damaged, ///< SQLite found a page broken, or could not read the file
        stopped, ///< stopped before it could answer
    };

    /// A walk of the file at `path`, not started yet.
    explicit PageCheck(QString path);

    /// Walks the file on the calling thread, once: a call while the walk runs elsewhere waits for its answer, and
    /// later calls return it.
    Answer run();
    /// Stops the walk within a few milliseconds, or before it starts: it answers `stopped`. Never waits for it;
    /// any thread.
    void stop();
    /// The answer, once there is one.
    std::optional<Answer> answer() const;
    /// Returns once the walk found the file sound, walking it here when nothing started it. Throws StoreError
    /// (damaged) when it found damage, and DatabaseError (SQLITE_INTERRUPT) when it was stopped.
    void requireSound();
    /// Called once with the walk's answer, on the thread that walked, before `run` or `requireSound` returns it to
    /// anyone; not for a walk stopped before it started. Set before the check is shared between threads.
    void setOnAnswer(std::function<void(Answer)> onAnswer) { m_onAnswer = std::move(onAnswer); }

private:
    Answer walk();

    enum class State { waiting, running, answered };

    const QString m_path;
    std::function<void(Answer)> m_onAnswer;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    State m_state = State::waiting;
    Answer m_answer = Answer::stopped;
    std::atomic<bool> m_stopRequested{false}; // the walk's statement looks at it between its steps
    Database* m_walking = nullptr;            // the walk's connection while it is open, to interrupt a long step
};

} // namespace wren
