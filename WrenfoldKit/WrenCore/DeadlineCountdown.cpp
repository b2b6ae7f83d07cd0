/*
 * Turns a deadline and the current moment into the words, ring and urgency of one countdown. The
 * difference in calendar days picks the branch, and minutes count only for a timed deadline that
 * falls today; a timed one from yesterday is already counted in days.
 */
#include "WrenCore/DeadlineCountdown.h"

#include "WrenCore/Countdown.h"
#include "WrenCore/TextRules.h"

#include <algorithm>
#include <cmath>

namespace wren {

DeadlineCountdown DeadlineCountdown::make(Instant due, bool hasTime, Instant now, const Calendar& calendar)
{
    const int d = calendar.daysBetween(calendar.startOfDay(now), calendar.startOfDay(due));

    if (hasTime && d == 0) {
        // Saturating: a non-finite `due` must not reach an integer cast.
        const qint64 left = TextRules::saturatingInt64(std::ceil((due - now) / 60.0));
        // Rounding up keeps a deadline 20 seconds away at 1 minute. The ring drops the remainder,
        // so 90 minutes show as "1h".
        if (left >= 1) {
            const QString ring = left < 60 ? QString::number(left) + u'm' : QString::number(left / 60) + u'h';
            return {0, QStringLiteral("in ") + Countdown::text(left), ring, Urgency::imminent, 1.0};
        }
        // At least 1, so a deadline reached this very moment does not read as overdue by 0.
        const qint64 late = std::max<qint64>(1, TextRules::saturatingInt64(std::floor((now - due) / 60.0)));
        return {0, QStringLiteral("Overdue by ") + Countdown::text(late), QStringLiteral("!"), Urgency::overdue, 1.0};
    }
    if (d < 0) {
        const qint64 past = -qint64{d}; // d may be INT_MIN for a far-off date
        const QString text =
            QStringLiteral("Overdue by %1 day%2").arg(past).arg(past == 1 ? QString() : QStringLiteral("s"));
        return {d, text, QStringLiteral("!"), Urgency::overdue, 1.0};
    }
    if (d == 0)
        return {0, QStringLiteral("Due today"), QStringLiteral("0"), Urgency::imminent, 1.0};
    if (d == 1)
        return {1, QStringLiteral("Tomorrow"), QStringLiteral("1"), Urgency::imminent, 13.0 / 14.0};

    const Urgency urgency = d <= 3 ? Urgency::imminent : d <= 7 ? Urgency::soon : Urgency::calm;
    // Seven days give 1 - 7/14 = 0.5; the min holds the ring at 0 from 14 days on.
    const double fraction = 1.0 - std::min(d, ringWindowDays) / double(ringWindowDays);
    return {d, QStringLiteral("in %1 days").arg(d), QString::number(d), urgency, fraction};
}

} // namespace wren
