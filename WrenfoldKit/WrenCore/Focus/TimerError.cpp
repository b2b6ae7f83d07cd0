/*
 * Builds the two kinds of refusal through named factories and prints them in readable form. Each
 * factory fills the fields its kind does not use with 0 or empty strings, so the memberwise
 * comparison in the header finds two equal refusals equal.
 */
#include "WrenCore/Focus/TimerError.h"

#include <ostream>

namespace wren {

TimerError::TimerError(Kind kind, qint64 minutes, QString from, QString action)
    : m_kind(kind), m_minutes(minutes), m_from(std::move(from)), m_action(std::move(action))
{
}

TimerError TimerError::invalidDuration(qint64 minutes)
{
    return TimerError(Kind::InvalidDuration, minutes, {}, {});
}

TimerError TimerError::invalidTransition(const QString& from, const QString& action)
{
    return TimerError(Kind::InvalidTransition, 0, from, action);
}

void PrintTo(const TimerError& error, std::ostream* os)
{
    if (error.kind() == TimerError::Kind::InvalidDuration)
        *os << "invalidDuration(minutes: " << error.minutes() << ")";
    else
        *os << "invalidTransition(from: \"" << error.from().toStdString() << "\", action: \""
            << error.action().toStdString() << "\")";
}

} // namespace wren
