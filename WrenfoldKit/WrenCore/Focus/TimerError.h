#pragma once

#include "WrenCore/UserError.h"

#include <QString>
#include <QtGlobal>

#include <iosfwd>

namespace wren {

/// Thrown by `TimerEngine` when it refuses an operation; the state is then unchanged. It has no text for the
/// user: callers treat a refused operation as one that did nothing.
class TimerError : public UserError
{
public:
    enum class Kind {
        /// A start with a length other than 5 to 180 minutes in steps of 5.
        InvalidDuration,
        /// The operation is not allowed in the current state.
        InvalidTransition,
    };

    static TimerError invalidDuration(qint64 minutes);
    /// `from` is the state's name ("idle" ... "failed"), `action` the refused operation's word ("start",
    /// "pause", "resume", "fail" or "reset"; giving up reports "fail").
    static TimerError invalidTransition(const QString& from, const QString& action);

    Kind kind() const { return m_kind; }
    /// The refused length; 0 for a refused transition.
    qint64 minutes() const { return m_minutes; }
    /// Empty for a refused length.
    QString from() const { return m_from; }
    QString action() const { return m_action; }

    bool operator==(const TimerError& other) const
    {
        return m_kind == other.m_kind && m_minutes == other.m_minutes && m_from == other.m_from &&
               m_action == other.m_action;
    }

private:
    TimerError(Kind kind, qint64 minutes, QString from, QString action);

    Kind m_kind;
    qint64 m_minutes = 0;
    QString m_from;
    QString m_action;
};

void PrintTo(const TimerError& error, std::ostream* os);

} // namespace wren
