/*
 * Turns model values into the strings and short lists the home page shows. Nothing here keeps
 * state or reads the clock itself: time-dependent functions take the instant and the calendar from
 * their caller, so one refresh can describe a single moment throughout. The lecture rows combine
 * `shortTime` with `tintForMinutes`; the agenda and the focus total both start from the calendar's
 * start of day.
 */
#include "Features/Home/HomeText.h"

#include "Features/Shared/DateText.h"
#include "WrenCore/Countdown.h"
#include "WrenCore/DayAgenda.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/ScheduleWeek.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace wren::HomeText {

QString shortTime(Instant instant, const Calendar& calendar)
{
    // The zone conversion comes before `time()`, which drops the date and zone.
    const QTime time = instant.toDateTime().toTimeZone(calendar.timeZone()).time();
    return calendar.locale().toString(time, QLocale::ShortFormat);
}

QString dateLine(Instant now, const Calendar& calendar)
{
    return DateText::text(u"EEEEdMMMM", now, calendar);
}

LectureTint tintForMinutes(qint64 minutes)
{
    // Both bounds are inclusive: 10 is red, 11 and 30 are orange, 31 is the accent. Zero and
    // negative values are red too.
    if (minutes <= 10)
        return LectureTint::red;
    if (minutes <= 30)
        return LectureTint::orange;
    return LectureTint::accent;
}

QList<LectureLine> lectureLines(const LectureStatus& status, Instant now, const Calendar& calendar)
{
    QList<LectureLine> lines;
    if (status.current) {
        lines.append({*status.current, QStringLiteral("Now · until ") + shortTime(status.current->end, calendar),
                      LectureTint::green});
    }
    if (status.next) {
        const Instant start = status.next->start;
        const qint64 minutes = Countdown::minutes(start, now);
        const QString timing = calendar.isSameDay(start, now)
                                   ? QStringLiteral("in ") + Countdown::text(minutes)
                                   : DateText::text(u"EEEEjm", start, calendar);
        // The tint follows the minutes even across midnight: at 23:55 a lecture at 00:05 names its
        // weekday, yet is red with 10 minutes left.
        lines.append({*status.next, QStringLiteral("Next · %1 · %2").arg(shortTime(start, calendar), timing),
                      tintForMinutes(minutes)});
    }
    return lines;
}

TodayEvents todayEvents(const QList<ScheduleEvent>& events, Instant now, const Calendar& calendar, int limit)
{
    TodayEvents today;
    const QList<DayAgenda> days = ScheduleWeek::build(events, {calendar.startOfDay(now)}, calendar);
    if (days.isEmpty())
        return today;
    today.allDay = days.first().allDay;
    for (const ScheduleEvent& event : days.first().timed) {
        if (today.upcoming.size() >= limit)
            break;
        // Ended events use up none of the limit, and one ending exactly at `now` is left out.
        // All-day events are not capped.
        if (event.end > now)
            today.upcoming.append(event);
    }
    return today;
}

qint64 todayMinutes(const QList<FocusSession>& sessions, Instant now, const Calendar& calendar)
{
    // The day as an interval: comparing instants is far cheaper than a zone conversion per session.
    const Instant dayStart = calendar.startOfDay(now);
    // The day is half-open, so a session starting at the next midnight counts for tomorrow.
    // Without a day end, each session is compared by calendar day.
    const std::optional<Instant> dayEnd = calendar.startOfDayAfter(now, 1);
    double seconds = 0.0;
    for (const FocusSession& session : sessions) {
        const bool today = dayEnd ? (dayStart <= session.startedAt && session.startedAt < *dayEnd)
                                  : calendar.isSameDay(session.startedAt, now);
        // A single NaN or infinite value would spoil the whole sum.
        if (today && std::isfinite(session.focusedSeconds))
            seconds += session.focusedSeconds;
    }
    // Truncating after the sum keeps part minutes: two sessions of 90 s give 3, not 2.
    const double minutes = std::trunc(seconds / 60.0);
    // Saturate rather than overflow on a damaged row.
    if (!(minutes > 0))
        return 0;
    // The bound sits below the `qint64` maximum, about 9.22e18, so the cast stays in range.
    if (minutes >= 9.0e18)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(minutes);
}

QString weekLine(const WeekSummary& summary)
{
    return QStringLiteral("This week: %1 · %2 grown · %3 lost")
        .arg(TimeFormatting::roundedDurationLabel(summary.minutes), QString::number(summary.grown),
             QString::number(summary.died));
}

QString moreText(qsizetype extra)
{
    return QStringLiteral("%1 more…").arg(extra);
}

QString doneTodayText(int done, int count)
{
    return QStringLiteral("%1 of %2 done today").arg(QString::number(done), QString::number(count));
}

QString startByText(Instant date, const Calendar& calendar)
{
    return QStringLiteral("Start by ") + DateText::text(u"EEEdMMM", date, calendar);
}

} // namespace wren::HomeText
