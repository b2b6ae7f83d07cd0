#include "WrenCore/BackupRetention.h"

#include <QHash>

#include <algorithm>

namespace wren::BackupRetention {

namespace {

// A bucket keeps its newest date; an equal date does not replace it.
void compete(QHash<Instant, Instant>& buckets, Instant key, Instant date)
{
    auto it = buckets.find(key);
    if (it == buckets.end())
        buckets.insert(key, date);
    else if (date > it.value())
        it.value() = date;
}

} // namespace

QSet<Instant> toDelete(const QList<Instant>& dates, Instant now, const Calendar& calendar)
{
    const Instant today = calendar.startOfDay(now);
    // Each window begins at the first moment of its day, which need not be at today's time of day (today may
    // begin at 01:00 where the clocks skipped midnight), so the backups of that whole day fall inside.
    const std::optional<Instant> dailyStart = calendar.startOfDayAfter(today, -(dailyDays - 1));
    const std::optional<Instant> weeklyStart = calendar.startOfDayAfter(today, -7 * weeklyWeeks);
    if (!dailyStart || !weeklyStart)
        return {};

    QHash<Instant, Instant> days;       // start of day -> newest date that day
    QHash<Instant, Instant> weeks;      // start of week -> newest date that week
    QHash<Instant, Instant> futureDays; // start of day -> newest date after `now` that day
    for (Instant date : dates) {
        const Instant day = calendar.startOfDay(date);
        if (date > now) {
            // Made while the clock was set ahead: its date says nothing of how new its data is, so it stays as
            // the newest of its own day without pushing out the backup that day's data is in.
            compete(futureDays, day, date);
        } else if (day >= *dailyStart) {
            compete(days, day, date);
        } else if (day >= *weeklyStart) {
            if (const std::optional<DateInterval> week = calendar.weekInterval(date))
                compete(weeks, week->start, date);
        }
    }

    QSet<Instant> kept;
    for (Instant date : std::as_const(days))
        kept.insert(date);
    for (Instant date : std::as_const(futureDays))
        kept.insert(date);
    QList<Instant> weekStarts = weeks.keys();
    std::sort(weekStarts.begin(), weekStarts.end(), std::greater<>());
    for (qsizetype i = 0; i < weekStarts.size() && i < weeklyWeeks; ++i)
        kept.insert(weeks.value(weekStarts[i]));

    QSet<Instant> result;
    for (Instant date : dates) {
        if (!kept.contains(date))
            result.insert(date);
    }
    return result;
}

} // namespace wren::BackupRetention
