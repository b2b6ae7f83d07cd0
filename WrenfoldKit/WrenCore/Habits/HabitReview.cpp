/*
 * Counts each habit's ticks for the week holding today and picks one sentence of advice from them.
 * The advice starts from the habits that can no longer reach their weekly target, ordered by
 * largest gap. The rules run from most to least specific: a recurring weekday, a target missed two
 * weeks running, then a plain count. If no habit has slipped, the advice comes from the habits
 * that lean on minimum days.
 */
#include "WrenCore/Habits/HabitReview.h"

#include "WrenCore/Habits/HabitTicks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace wren::HabitReview {

namespace {

// One habit's working data within a single suggestion call. The habit is borrowed from the
// caller's list, while the ticks are held here so later rules can count other weeks.
struct Entry
{
    const Habit* habit;
    HabitDays::TickMap ticks;
    qint64 count;
    qint64 minimum;

    // Days still missing from the target, used only to rank slipped habits. Saturating to the
    // smallest value puts such a habit last.
    qint64 shortfall() const
    {
        // Stored habits are not re-checked: a wild target saturates rather than overflows.
        qint64 gap = 0;
        return __builtin_sub_overflow(habit->weeklyTarget, count, &gap) ? std::numeric_limits<qint64>::min() : gap;
    }
};

// The weekday on which the habit keeps missing over up to four weeks, counting only weeks whose target was
// missed (the current one always) and days before today that the habit already existed for.
std::optional<int> slippingWeekday(const Entry& entry, Instant weekStart, Instant today, const Calendar& calendar)
{
    const QString startKey = HabitTicks::startKey(*entry.habit, calendar);
    const QDate todayDate = calendar.dateOf(today);
    std::array<int, 7> misses{};
    for (int week = 0; week < 4; ++week) {
        const Instant start = HabitDays::addDays(weekStart, -7 * week, calendar);
        // The current week is always examined. An earlier week that met its target says nothing
        // about slipping, so its free days are not held against a weekday.
        if (week > 0 && HabitDays::weekCounts(entry.ticks, start, calendar).first >= entry.habit->weeklyTarget)
            continue;
        for (int d = 0; d < 7; ++d) {
            const Instant day = HabitDays::addDays(start, d, calendar);
            // Today can still be ticked, so only finished days count as misses.
            if (calendar.dateOf(day) >= todayDate)
                continue;
            const QString key = HabitDays::key(day, calendar);
            // Keys are compared as text, which relies on them sorting in date order.
            if (key >= startKey && !entry.ticks.contains(key))
                ++misses[d];
        }
    }
    std::array<int, 7> ranked{0, 1, 2, 3, 4, 5, 6};
    // Ranks weekday indexes by misses. One day must stand out: 3 misses on index 0 and 2 on index
    // 3 give 0, but 2 and 2 give nothing, as does a lone single miss.
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) { return misses[a] > misses[b]; });
    if (misses[ranked[0]] >= 2 && misses[ranked[0]] > misses[ranked[1]])
        return ranked[0];
    return std::nullopt;
}

} // namespace

QList<Row> rows(const QList<Habit>& habits, const QHash<QUuid, HabitDays::TickMap>& ticks, Instant today,
                const Calendar& calendar)
{
    const Instant weekStart = HabitDays::weekStart(today, calendar);
    QList<Row> result;
    result.reserve(habits.size());
    for (const Habit& habit : habits) {
        // A habit without an entry in the hash gets an empty map, so it still yields a row.
        const auto [count, minimum] = HabitDays::weekCounts(ticks.value(habit.id), weekStart, calendar);
        result.append({habit, count, minimum});
    }
    return result;
}

bool slipped(qint64 count, qint64 target, Instant today, const Calendar& calendar)
{
    // Sunday leaves no day, not one: by then the week is judged.
    const int index = HabitDays::weekdayIndex(today, calendar);
    // With index 4, three days are left, today included: a count of 2 can still reach 5, so a
    // target of 6 has slipped and one of 5 has not.
    const qint64 daysLeft = index == 6 ? 0 : 7 - index;
    qint64 reachable = 0;
    if (__builtin_add_overflow(count, daysLeft, &reachable))
        return false;
    return reachable < target;
}

QString suggestion(const QList<Habit>& habits, const QHash<QUuid, HabitDays::TickMap>& ticks, Instant today,
                   const Calendar& calendar)
{
    const Instant weekStart = HabitDays::weekStart(today, calendar);
    const Instant previousWeekStart = HabitDays::addDays(weekStart, -7, calendar);

    QList<Entry> entries;
    QList<const Entry*> slippedEntries;
    entries.reserve(habits.size());
    for (const Habit& habit : habits) {
        HabitDays::TickMap habitTicks = ticks.value(habit.id);
        // Counted before the map is moved into the entry.
        const auto [count, minimum] = HabitDays::weekCounts(habitTicks, weekStart, calendar);
        entries.append({&habit, std::move(habitTicks), count, minimum});
    }
    // Pointers into the entries are taken only once that list is complete, since an append could
    // move its elements.
    for (const Entry& entry : entries) {
        if (slipped(entry.count, entry.habit->weeklyTarget, today, calendar))
            slippedEntries.append(&entry);
    }
    // Largest gap first; equal gaps keep the caller's habit order.
    std::stable_sort(slippedEntries.begin(), slippedEntries.end(),
                     [](const Entry* a, const Entry* b) { return a->shortfall() > b->shortfall(); });

    if (slippedEntries.isEmpty()) {
        for (const Entry& entry : entries) {
            // At least two minimum days that make up half or more of the count: 3 of 5 qualifies
            // (5 <= 6), 2 of 5 does not (5 <= 4 fails).
            if (entry.count >= entry.habit->weeklyTarget && entry.minimum >= 2 && entry.count <= 2 * entry.minimum) {
                return entry.habit->name +
                       QStringLiteral(" held, but mostly on minimum days. Try pinning it to a fixed time slot so "
                                      "the full version gets easier.");
            }
        }
        return QStringLiteral("Nothing to change. Keep going.");
    }

    // Every slipped habit is tried for a weekday pattern first, so one with a smaller gap can win
    // over the most behind.
    for (const Entry* entry : slippedEntries) {
        if (const std::optional<int> weekday = slippingWeekday(*entry, weekStart, today, calendar)) {
            const QString name = HabitDays::weekdayName(*weekday, calendar);
            return entry->habit->name + QStringLiteral(" keeps slipping on ") + name +
                   QStringLiteral("s. Try moving it earlier in the day, or to a different time slot on ") + name +
                   QStringLiteral("s.");
        }
    }

    // A habit that started after last week's final day had no chance to miss that week.
    const QString lastWeekEndKey = HabitDays::key(HabitDays::addDays(previousWeekStart, 6, calendar), calendar);
    for (const Entry* entry : slippedEntries) {
        const qint64 target = entry->habit->weeklyTarget;
        // A target of 1 is never lowered, as that would suggest 0 days.
        if (target <= 1 || lastWeekEndKey < HabitTicks::startKey(*entry->habit, calendar))
            continue;
        if (HabitDays::weekCounts(entry->ticks, previousWeekStart, calendar).first < target) {
            return entry->habit->name + QStringLiteral(" missed its target two weeks running. Lower it from ") +
                   QString::number(target) + QStringLiteral(" to ") + QString::number(target - 1) +
                   QStringLiteral(" days for now, then raise it again once it feels easy.");
        }
    }

    // The list is known to be non-empty here, so the habit with the largest gap is the fallback.
    const Entry& first = *slippedEntries.first();
    return first.habit->name + QStringLiteral(" is at ") + QString::number(first.count) + QStringLiteral(" of ") +
           QString::number(first.habit->weeklyTarget) + QStringLiteral(". On bad days do the minimum (") +
           first.habit->minimumText + QStringLiteral(") instead of skipping.");
}

} // namespace wren::HabitReview
