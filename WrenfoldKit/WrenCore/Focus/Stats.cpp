/*
 * Sums focused minutes by day, by course and by week. An entry's start alone decides where it
 * counts, tested against half-open intervals so that no entry falls into two adjoining weeks. The
 * grouped sums build up in a hash, whose iteration order is unspecified, and are then copied into
 * rows and sorted by explicit keys, which makes the result order repeatable. Week and day
 * boundaries come from the calendar, with a fixed-length week as the fallback.
 */
#include "WrenCore/Focus/Stats.h"

#include "WrenCore/Focus/DayStarts.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren::Stats {

namespace {

constexpr double fallbackWeekSeconds = 7 * 86400.0;
// The calendar computes no date 20,000 years away, so weeks further back than this are left out unasked.
constexpr qint64 maxWeeksBack = 1'060'000;

struct DayCourse
{
    Instant day;
    std::optional<QUuid> course;

    bool operator==(const DayCourse&) const = default;
};

size_t qHash(const DayCourse& key, size_t seed = 0) noexcept
{
    // Equal keys must hash equally, so this covers the same fields as operator==. The has_value
    // flag separates "no course" from a null id, as both give QUuid() here though they compare
    // unequal.
    return qHashMulti(seed, key.day, key.course.has_value(), key.course.value_or(QUuid()));
}

// Wraps the optional id in a type of this namespace, so that QHash finds the qHash below by
// argument-dependent lookup.
struct Course
{
    std::optional<QUuid> id;

    bool operator==(const Course&) const = default;
};

size_t qHash(const Course& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.id.has_value(), key.id.value_or(QUuid()));
}

// Most minutes first. NaN ranks with -inf so the order stays strict and weak.
bool moreMinutes(double a, double b)
{
    // Compared directly, NaN would tie with both 10 and 5 although 10 and 5 differ, which breaks
    // the ordering std::sort requires.
    auto rank = [](double m) { return std::isnan(m) ? -std::numeric_limits<double>::infinity() : m; };
    return rank(a) > rank(b);
}

} // namespace

Entry statsEntry(const FocusSession& session)
{
    // 90 focused seconds become 1.5 minutes; rounding here would add up across the sums.
    return Entry{session.startedAt, session.focusedSeconds / 60.0, session.groupID};
}

QString groupKey(const std::optional<QUuid>& groupID)
{
    return groupID ? groupID->toString(QUuid::WithoutBraces).toUpper() : QString();
}

Interval week(Instant date, const Calendar& calendar)
{
    if (const std::optional<DateInterval> interval = calendar.weekInterval(date))
        return *interval;
    // This fallback week begins on the day of `date` itself, whatever weekday that is.
    const Instant start = calendar.startOfDay(date);
    return Interval{start, start + fallbackWeekSeconds};
}

QList<Instant> days(const Interval& week, const Calendar& calendar)
{
    QList<Instant> result;
    for (int i = 0; i < 7; ++i) {
        // Each day is counted from the week's start, not from the day before, so one that cannot
        // be computed does not shift the rest. Calendar days also stay right when a clock change
        // makes one 23 or 25 hours long.
        if (const std::optional<Instant> day = calendar.addDays(week.start, i))
            result.append(*day);
    }
    return result;
}

QList<DayGroupMinutes> dailyByGroup(const QList<Entry>& entries, const Interval& week, const Calendar& calendar)
{
    DayStarts dayStarts(calendar);
    QHash<DayCourse, double> sums;
    for (const Entry& entry : entries) {
        // A missing key starts at 0.0. An entry starting exactly at the week's end belongs to the
        // next week.
        if (week.contains(entry.start))
            sums[DayCourse{dayStarts.startOfDay(entry.start), entry.groupID}] += entry.minutes;
    }

    struct Row
    {
        DayGroupMinutes value;
        QString key;
    };
    std::vector<Row> rows;
    rows.reserve(sums.size());
    // The text key is built once per row here, not again in every comparison of the sort.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        rows.push_back(Row{{it.key().day, it.key().course, it.value()}, groupKey(it.key().course)});
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.value.day != b.value.day)
            return a.value.day < b.value.day;
        // No course has the key "" and so leads its day. Keys differ between courses, so no two
        // rows of a day tie and an unstable sort is enough.
        return a.key < b.key;
    });

    QList<DayGroupMinutes> result;
    result.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows)
        result.append(row.value);
    return result;
}

QList<GroupMinutes> totalsByGroup(const QList<Entry>& entries, const Interval& week)
{
    QHash<Course, double> sums;
    for (const Entry& entry : entries) {
        if (week.contains(entry.start))
            sums[Course{entry.groupID}] += entry.minutes;
    }

    struct Row
    {
        GroupMinutes value;
        QString key;
    };
    std::vector<Row> rows;
    rows.reserve(sums.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        rows.push_back(Row{{it.key().id, it.value()}, groupKey(it.key().id)});
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Asking in both directions finds real ties, NaN against NaN included, and only those fall
        // through to the key.
        if (moreMinutes(a.value.minutes, b.value.minutes))
            return true;
        if (moreMinutes(b.value.minutes, a.value.minutes))
            return false;
        return a.key < b.key;
    });

    QList<GroupMinutes> result;
    result.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows)
        result.append(row.value);
    return result;
}

QList<WeekMinutes> weeklyTotals(const QList<Entry>& entries, Instant date, qint64 count, const Calendar& calendar)
{
    QList<WeekMinutes> result;
    if (count <= 0)
        return result;
    const Instant anchor = week(date, calendar).start;
    // Counting down puts the oldest week first: a count of 3 visits k = 2, 1, 0, and k = 0 is the
    // week holding `date`. The cap also keeps -k within int for the cast below.
    for (qint64 k = std::min(count - 1, maxWeeksBack); k >= 0; --k) {
        const std::optional<Instant> shifted = calendar.addWeeks(anchor, static_cast<int>(-k));
        if (!shifted)
            continue;
        // The interval is asked for anew, not shifted by a fixed number of seconds, so its length
        // follows the calendar. A week without entries still yields a row with 0 minutes.
        const Interval interval = week(*shifted, calendar);
        double minutes = 0.0;
        for (const Entry& entry : entries) {
            if (interval.contains(entry.start))
                minutes += entry.minutes;
        }
        result.append(WeekMinutes{interval.start, minutes});
    }
    return result;
}

} // namespace wren::Stats
