/*
 * Joins the week's minutes per course, summed by `Stats::totalsByGroup`, with the given course
 * list. The total is taken over all summed rows before courses are matched or skipped, so each
 * fraction refers to the whole week. The part without a course is kept out of the sort and
 * appended afterwards.
 */
#include "WrenCore/Focus/StudyBalance.h"

#include "WrenCore/Focus/Stats.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren::StudyBalance {

namespace {

// Most minutes first. NaN ranks with -inf so the order stays strict and weak.
bool moreMinutes(double a, double b)
{
    auto rank = [](double m) { return std::isnan(m) ? -std::numeric_limits<double>::infinity() : m; };
    return rank(a) > rank(b);
}

} // namespace

QString Part::id() const
{
    return group ? Stats::groupKey(group->id) : QStringLiteral("none");
}

QList<Part> parts(const QList<FocusSession>& sessions, const QList<ItemGroup>& groups, Instant now,
                  const Calendar& calendar)
{
    // Only this week's sessions count: the whole history is not copied to find them.
    const Stats::Interval week = Stats::week(now, calendar);
    QList<Stats::Entry> entries;
    for (const FocusSession& session : sessions) {
        if (week.contains(session.startedAt))
            entries.append(Stats::statsEntry(session));
    }

    double total = 0.0;
    double withoutCourse = 0.0;
    QHash<QUuid, double> byCourse;
    for (const Stats::GroupMinutes& row : Stats::totalsByGroup(entries, week)) {
        total += row.minutes;
        if (row.groupID)
            byCourse.insert(*row.groupID, row.minutes);
        else
            withoutCourse = row.minutes;
    }
    // 30 of 120 minutes give 0.25; a week without minutes gives 0 instead of dividing by zero.
    auto fractionOf = [total](double minutes) { return total > 0.0 ? minutes / total : 0.0; };

    QList<Part> result;
    for (const ItemGroup& group : groups) {
        const double minutes = byCourse.value(group.id, 0.0);
        // Written as a negated comparison so that NaN minutes count as not studied as well.
        if (group.archivedAt && !(minutes > 0.0))
            continue;
        result.append(Part{group, minutes, fractionOf(minutes)});
    }
    // The stable sort keeps the given order when minutes and sort order are both equal.
    // Dereferencing `group` is valid because every part present so far has one; the part without a
    // course must stay after this sort.
    std::stable_sort(result.begin(), result.end(), [](const Part& a, const Part& b) {
        if (moreMinutes(a.minutes, b.minutes))
            return true;
        if (moreMinutes(b.minutes, a.minutes))
            return false;
        return a.group->sortOrder < b.group->sortOrder;
    });
    if (withoutCourse > 0.0)
        result.append(Part{std::nullopt, withoutCourse, fractionOf(withoutCourse)});
    return result;
}

} // namespace wren::StudyBalance
