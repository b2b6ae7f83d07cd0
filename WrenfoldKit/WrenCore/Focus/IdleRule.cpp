#include "WrenCore/Focus/IdleRule.h"

#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/TextRules.h"

#include <cmath>

namespace wren::IdleRule {

std::optional<Instant> stopDate(Instant now, double idleSeconds, double grace, Instant notBefore)
{
    // A NaN would fail the comparison below and pause the session at once; an unknown reading pauses nothing.
    if (std::isnan(idleSeconds) || std::isnan(grace))
        return std::nullopt;
    if (grace > idleSeconds)
        return std::nullopt;
    const Instant candidate = now + (grace - idleSeconds);
    const Instant later = notBefore >= candidate ? notBefore : candidate;
    return later < now ? later : now;
}

QString label(double seconds)
{
    if (seconds < 60)
        return QString::number(TextRules::saturatingInt(seconds)) + QStringLiteral(" seconds");
    return TimeFormatting::durationLabel(TextRules::saturatingInt(seconds / 60));
}

} // namespace wren::IdleRule
