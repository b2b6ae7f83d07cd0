#pragma once

#include "WrenCore/UserError.h"

#include <QString>

namespace wren {

/// Why an edited course or item was refused. The drafts raise the checks on their own fields; the store raises
/// `duplicateGroupName` and `notFound`. Each case has one fixed sentence for the editor.
class DraftError : public UserError
{
public:
    enum class Kind {
        groupNameEmpty,
        groupNameTooLong,
        groupCodeTooLong,
        duplicateGroupName, // compared without regard to case and diacritics, by the store
        badColor,
        titleEmpty,
        titleTooLong,
        weightOutOfRange,
        notFound, // the course or item to change no longer exists
    };

    explicit DraftError(Kind kind);

    Kind kind() const { return m_kind; }

    /// The sentence shown for `kind`; the length sentences name the draft's limit plus one.
    static QString messageFor(Kind kind);

    /// Errors are equal when they are the same case.
    bool operator==(const DraftError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace wren
