#pragma once

#include "WrenCore/UserError.h"

#include <QHashFunctions>
#include <QString>

namespace wren {

/// Why a habit edit was refused. The draft's validation raises the checks on its own fields; the store raises
/// `duplicateName`, `atCap`, `notFound` and `notEditable`. Each case has one fixed sentence.
class HabitEditError : public UserError
{
public:
    enum class Kind {
        nameEmpty,
        nameTooLong,
        duplicateName,
        targetOutOfRange,
        minimumEmpty,
        minimumTooLong,
        keywordTooLong,
        focusOutOfRange,
        atCap,       // too many active habits, when adding or un-archiving
        notFound,    // the habit to change no longer exists
        notEditable, // a tick or prompt answer for a day other than the logical today or yesterday
    };

    explicit HabitEditError(Kind kind);

    Kind kind() const { return m_kind; }

    /// The sentence shown for `kind`; the length sentences name the draft's limit plus one.
    static QString messageFor(Kind kind);

    /// Errors are equal when they are the same case.
    bool operator==(const HabitEditError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

inline size_t qHash(const HabitEditError& error, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(error.kind()), seed);
}

} // namespace wren
