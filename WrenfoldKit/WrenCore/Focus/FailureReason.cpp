/*
 * Converts failure reasons to and from their stored text; parsing searches allFailureReasons
 * through toString, so a value missing from that array would never parse.
 */
#include "WrenCore/Focus/FailureReason.h"

namespace wren {

QString toString(FailureReason reason)
{
    switch (reason) {
    case FailureReason::gaveUp:
        return QStringLiteral("gaveUp");
    case FailureReason::leftAllowedApps:
        return QStringLiteral("leftAllowedApps");
    }
    Q_UNREACHABLE();
    return {};
}

template<>
std::optional<FailureReason> fromString<FailureReason>(QStringView raw)
{
    return fromStringAmong<FailureReason>(raw, allFailureReasons);
}

} // namespace wren
