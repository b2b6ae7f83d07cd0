/*
 * Rounds the time left up to whole minutes and words a minute count.
 */
#include "WrenCore/Countdown.h"

#include "WrenCore/TextRules.h"

#include <algorithm>
#include <cmath>

namespace wren::Countdown {

qint64 minutes(Instant until, Instant now)
{
    // 61 seconds left gives 2 minutes, and a past moment is raised to 1.
    return std::max<qint64>(1, TextRules::saturatingInt64(std::ceil((until - now) / 60.0)));
}

QString text(qint64 minutes)
{
    const qint64 shown = std::max<qint64>(0, minutes);
    if (minutes <= 59)
        return QString::number(shown) + QStringLiteral(" min");
    // 135 minutes splits into 2 and 15; 120 leaves no rest and reads "2 h".
    const qint64 hours = shown / 60;
    const qint64 rest = shown % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral(" h");
    return QString::number(hours) + QStringLiteral(" h ") + QString::number(rest) + QStringLiteral(" min");
}

} // namespace wren::Countdown
