/*
 * Turns the stored sessions and courses into the values the statistics screen shows. compute picks
 * the week from `now` and the offset, derives the daily, total and trend figures from the same
 * entries, and sets texts and flags last because they depend on the sum. It returns a new value
 * each time and keeps no state.
 */
#include "Features/Focus/Stats/StatsFigures.h"

#include "Features/Shared/DateText.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <limits>

namespace wren {

namespace {

/// `now` moved by whole weeks; `now` itself when the calendar cannot move it that far.
Instant statsReferenceDate(Instant now, qint64 weekOffset, const Calendar& calendar)
{
    // Checked before the cast below: an offset such as 3,000,000,000 does not fit in an int and
    // would turn into a different week.
    if (weekOffset < std::numeric_limits<int>::min() || weekOffset > std::numeric_limits<int>::max())
        return now;
    return calendar.addWeeks(now, static_cast<int>(weekOffset)).value_or(now);
}

} // namespace

QString StatsFigures::weekTitle(const Stats::Interval& week, qint64 weekOffset, const Calendar& calendar)
{
    if (weekOffset == 0)
        return QStringLiteral("This week");
    if (weekOffset == -1)
        return QStringLiteral("Last week");
    // Six days after the start is the week's seventh day: Mar 3 gives Mar 9. The year is written
    // once, with the last date.
    const Instant last = calendar.addDays(week.start, 6).value_or(week.end);
    return DateText::text(u"MMMd", week.start, calendar) + QStringLiteral(" \u2013 ") +
           DateText::text(u"yMMMd", last, calendar);
}

StatsFigures StatsFigures::compute(const QList<FocusSession>& sessions, const QList<ItemGroup>& active,
                                   const QList<ItemGroup>& archived, Instant now, qint64 weekOffset,
                                   const Calendar& calendar)
{
    StatsFigures figures;
    figures.weekOffset = weekOffset;

    QList<Stats::Entry> entries;
    entries.reserve(sessions.size());
    for (const FocusSession& session : sessions)
        entries.append(Stats::statsEntry(session));

    figures.week = Stats::week(statsReferenceDate(now, weekOffset, calendar), calendar);
    figures.days = Stats::days(figures.week, calendar);
    figures.daily = Stats::dailyByGroup(entries, figures.week, calendar);
    figures.totals = Stats::totalsByGroup(entries, figures.week);
    figures.weekly = Stats::weeklyTotals(entries, figures.week.start, trendWeeks, calendar);
    // as_const keeps the loop on const iterators, so the list is not detached for a mere read.
    for (const Stats::GroupMinutes& course : std::as_const(figures.totals))
        figures.total += course.minutes;

    figures.courses = active + archived;
    if (weekOffset == 0) {
        for (const ItemGroup& course : active) {
            // Matched by id alone, so a course whose totals row holds 0 minutes still counts as
            // touched.
            const bool touched = std::any_of(figures.totals.cbegin(), figures.totals.cend(),
                                             [&](const Stats::GroupMinutes& row) { return row.groupID == course.id; });
            if (!touched)
                figures.untouched.append(course);
        }
    }

    figures.title = weekTitle(figures.week, weekOffset, calendar);
    figures.totalText = TimeFormatting::roundedDurationLabel(figures.total) + QStringLiteral(" focused");
    // Exactly 0: sessions of 0 focused seconds leave the card empty. Damaged data (NaN) still shows its chart.
    figures.showsDailyChart = figures.total != 0.0;
    figures.emptyTitle = weekOffset == 0 ? QStringLiteral("No Focus Yet This Week") : QStringLiteral("No Focus That Week");
    // A week without minutes still shows the breakdown when there are untouched courses to list,
    // which can happen at offset 0 alone. A NaN total fails the comparison and also depends on
    // that list.
    figures.showsBreakdown = figures.total > 0.0 || !figures.untouched.isEmpty();
    figures.breakdownDetail = weekOffset == 0 ? QStringLiteral("Study balance") : QString();
    // At 0 neither way forward is offered; at -2 both the link back and the next week button are.
    figures.showsBackToThisWeek = weekOffset != 0;
    figures.canGoForward = weekOffset < 0;
    return figures;
}

} // namespace wren
