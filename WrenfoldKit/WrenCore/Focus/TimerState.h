#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Focus/FailureReason.h"
#include "WrenCore/Focus/PlannedSession.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <iosfwd>
#include <optional>
#include <variant>

namespace wren {

/// The whole state of the focus timer: no session, or one planned session in one of four phases. Only
/// `TimerEngine` makes new states; everybody else reads copies.
class TimerState
{
public:
    struct Idle
    {
        bool operator==(const Idle&) const = default;
    };
    /// Counting down; completes when the clock reaches `endDate`.
    struct Running
    {
        PlannedSession session;
        Instant endDate;
        bool operator==(const Running&) const = default;
    };
    /// Stopped with `remaining` seconds of focus still to go.
    struct Paused
    {
        PlannedSession session;
        double remaining = 0.0;
        bool operator==(const Paused&) const = default;
    };
    /// Ran its full length; `completedAt` is the end it reached, not when the program noticed.
    struct Completed
    {
        PlannedSession session;
        Instant completedAt;
        bool operator==(const Completed&) const = default;
    };
    /// Died at `failedAt` with `remaining` seconds of focus left.
    struct Failed
    {
        PlannedSession session;
        Instant failedAt;
        double remaining = 0.0;
        FailureReason reason = FailureReason::gaveUp;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Idle, Running, Paused, Completed, Failed>;

    /// In the order of the variant's alternatives.
    enum class Kind {
        Idle,
        Running,
        Paused,
        Completed,
        Failed,
    };

    /// Idle.
    TimerState() = default;
    TimerState(Value value) : m_value(std::move(value)) {}

    static TimerState idle() { return TimerState(Idle{}); }
    static TimerState running(const PlannedSession& session, Instant endDate)
    {
        return TimerState(Running{session, endDate});
    }
    static TimerState paused(const PlannedSession& session, double remaining)
    {
        return TimerState(Paused{session, remaining});
    }
    static TimerState completed(const PlannedSession& session, Instant completedAt)
    {
        return TimerState(Completed{session, completedAt});
    }
    static TimerState failed(const PlannedSession& session, Instant failedAt, double remaining,
                             FailureReason reason)
    {
        return TimerState(Failed{session, failedAt, remaining, reason});
    }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    /// "idle", "running", "paused", "completed" or "failed": the stored member name and the word in errors.
    QString name() const;
    /// Running or paused.
    bool isActive() const { return kind() == Kind::Running || kind() == Kind::Paused; }
    /// The planned session of every state but idle.
    std::optional<PlannedSession> session() const;

    const Value& value() const { return m_value; }
    /// The payload when the state is of kind `T`, else null: `state.as<TimerState::Running>()`.
    template<class T>
    const T* as() const
    {
        return std::get_if<T>(&m_value);
    }

    /// The stored form: compact UTF-8 JSON with one member named after the case. Absent when a number is not
    /// finite, because JSON would write it as null and the next launch could not read it back.
    std::optional<QByteArray> toJson() const;
    /// Reads the stored form. Absent for anything damaged or out of range: never a partial state.
    static std::optional<TimerState> fromJson(QByteArrayView json);

    bool operator==(const TimerState&) const = default;

private:
    Value m_value;
};

QString toString(TimerState::Kind kind);

/// Prints the stored form, so test failures show the whole state.
void PrintTo(const TimerState& state, std::ostream* os);

} // namespace wren
