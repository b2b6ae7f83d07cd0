/*
 * Computes the estimate on demand from the stored fade: from 20 to 80 over 2 seconds, it is 50
 * after one second.
 */
#include "Features/Focus/Sound/LevelTracker.h"

#include "WrenCore/TextRules.h"

#include <algorithm>
#include <cmath>

namespace wren {

double LevelTracker::level(Instant date) const
{
    if (!(seconds > 0))
        return to;
    double fraction = (date - started) / seconds;
    if (std::isnan(fraction))
        fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    return from + (to - from) * fraction;
}

int LevelTracker::roundedLevel(Instant now) const
{
    return TextRules::saturatingInt(std::round(level(now)));
}

void LevelTracker::fade(double target, double length, Instant now)
{
    // Must come first: `level` still reads the old fade's fields, which the next lines overwrite.
    from = level(now);
    to = target;
    started = now;
    seconds = length >= 0 ? length : 0; // NaN fails the comparison too
}

} // namespace wren
