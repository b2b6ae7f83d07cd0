/*
 * Works out which habits to ask about by matching ended calendar events against each habit's
 * keyword. Events are filtered, sorted and lower-cased once, then scanned for each habit. Days are
 * compared as logical day keys throughout, the same form that the ticks and the answered ids use.
 */
#include "WrenCore/Habits/HabitPrompt.h"

#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren {

QString HabitPrompt::id() const
{
    return TextRules::uuidText(habitID) + QLatin1Char('|') + dayKey;
}

QList<HabitPrompt> HabitPrompt::make(const QList<Habit>& habits, const QList<ScheduleEvent>& events,
                                     const QHash<QUuid, HabitDays::TickMap>& ticks, const QSet<QString>& answered,
                                     Instant now, const Calendar& calendar)
{
    // At 02:00 on a Tuesday the logical today is still Monday and yesterday is Sunday.
    const Instant today = HabitDays::logicalDay(now, calendar);
    const QString todayKey = HabitDays::key(today, calendar);
    const QString yesterdayKey = HabitDays::key(HabitDays::addDays(today, -1, calendar), calendar);

    // Ended timed events, earliest end first (stable, so equal ends keep their order), with their titles
    // lower-cased once for all habits.
    struct Ended
    {
        // Points into the caller's `events`, which outlives this list.
        const ScheduleEvent* event;
        QString lowerTitle;
        QString dayKey;
    };
    QList<Ended> ended;
    for (const ScheduleEvent& event : events) {
        if (!event.isAllDay && event.end <= now)
            ended.append({&event, event.title.toLower(), QString()});
    }
    std::stable_sort(ended.begin(), ended.end(),
                     [](const Ended& a, const Ended& b) { return a.event->end < b.event->end; });
    // An event that ends at 01:30 on Tuesday gets Monday's key.
    for (Ended& candidate : ended)
        candidate.dayKey = HabitDays::key(HabitDays::logicalDate(candidate.event->end, calendar));

    QList<HabitPrompt> prompts;
    for (const Habit& habit : habits) {
        const QString keyword = habit.calendarKeyword.value_or(QString()).toLower();
        // Skipping is needed because every title contains the empty text, so such a habit would
        // match all events.
        if (keyword.isEmpty())
            continue;
        const HabitDays::TickMap habitTicks = ticks.value(habit.id);
        // Must keep the form of `id()`, or answered prompts would not be recognised.
        const QString idPrefix = TextRules::uuidText(habit.id) + QLatin1Char('|');
        QSet<QString> prompted;
        for (const Ended& candidate : ended) {
            if (candidate.dayKey != todayKey && candidate.dayKey != yesterdayKey)
                continue;
            // Events come earliest end first, so the first match of a day wins and later ones are
            // passed over.
            if (prompted.contains(candidate.dayKey) || !candidate.lowerTitle.contains(keyword))
                continue;
            if (answered.contains(idPrefix + candidate.dayKey) || habitTicks.contains(candidate.dayKey))
                continue;
            prompts.append({habit.id, candidate.dayKey, candidate.event->title, candidate.event->end});
            prompted.insert(candidate.dayKey);
        }
    }
    return prompts;
}

} // namespace wren
