/*
 * Gives each refusal its fixed sentence and stores it as the error's message on construction, so
 * kind and message agree from the start. The length limits come from the drafts' own constants, so
 * the sentences follow when a limit changes.
 */
#include "WrenCore/DraftError.h"

#include "WrenCore/GroupDraft.h"
#include "WrenCore/ItemDraft.h"

namespace wren {

namespace {

QString underLimit(const char* what, int limit)
{
    // "Under" excludes the number it names, so a limit of 80 has to read "under 81" for 80
    // characters to be allowed.
    return QStringLiteral("Keep the %1 under %2 characters.").arg(QLatin1String(what)).arg(limit + 1);
}

} // namespace

DraftError::DraftError(Kind kind) : m_kind(kind)
{
    setMessage(messageFor(kind));
}

QString DraftError::messageFor(Kind kind)
{
    switch (kind) {
    case Kind::groupNameEmpty:
        return QStringLiteral("Give the course a name.");
    case Kind::groupNameTooLong:
        return underLimit("name", GroupDraft::maxName);
    case Kind::groupCodeTooLong:
        return underLimit("code", GroupDraft::maxCode);
    case Kind::duplicateGroupName:
        return QStringLiteral("You already have a course with that name.");
    case Kind::badColor:
        return QStringLiteral("Pick one of the colours shown.");
    case Kind::titleEmpty:
        return QStringLiteral("Give it a title.");
    case Kind::titleTooLong:
        return underLimit("title", ItemDraft::maxTitle);
    case Kind::weightOutOfRange:
        return QStringLiteral("The weight must be between 0 and 100%.");
    case Kind::notFound:
        return QStringLiteral("That no longer exists. The list has been refreshed.");
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about a
    // kind that has no sentence.
    return {};
}

} // namespace wren
