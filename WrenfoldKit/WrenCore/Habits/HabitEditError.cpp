/*
 * Gives each reason for refusing a habit edit its sentence and stores that sentence in the error
 * when it is built. Length and cap sentences take their numbers from the draft's constants, while
 * the target and focus sentences spell theirs out and must be edited along with those limits.
 */
#include "WrenCore/Habits/HabitEditError.h"

#include "WrenCore/Habits/HabitDraft.h"

namespace wren {

namespace {

QString underLimit(const char* what, int limit)
{
    // The limit itself is allowed, so "under" needs one more: a limit of 40 reads "under 41
    // characters".
    return QStringLiteral("Keep the %1 under %2 characters.").arg(QLatin1String(what)).arg(limit + 1);
}

} // namespace

HabitEditError::HabitEditError(Kind kind) : m_kind(kind)
{
    setMessage(messageFor(kind));
}

QString HabitEditError::messageFor(Kind kind)
{
    switch (kind) {
    case Kind::nameEmpty:
        return QStringLiteral("Give the habit a name.");
    case Kind::nameTooLong:
        return underLimit("name", HabitDraft::maxName);
    case Kind::duplicateName:
        return QStringLiteral("You already have a habit with that name.");
    case Kind::targetOutOfRange:
        return QStringLiteral("The weekly target must be between 1 and 7 days.");
    case Kind::minimumEmpty:
        return QStringLiteral("Describe the minimum version for a bad day.");
    case Kind::minimumTooLong:
        return underLimit("minimum", HabitDraft::maxMinimum);
    case Kind::keywordTooLong:
        return underLimit("keyword", HabitDraft::maxKeyword);
    case Kind::focusOutOfRange:
        return QStringLiteral("Pick a focus length between 1 minute and 10 hours.");
    case Kind::atCap:
        return QStringLiteral("You can have at most %1 habits. Archive one to add another.").arg(HabitDraft::cap);
    case Kind::notFound:
        return QStringLiteral("That habit no longer exists.");
    case Kind::notEditable:
        return QStringLiteral("Only today and yesterday can be changed.");
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return {};
}

} // namespace wren
