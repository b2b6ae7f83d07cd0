#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/Stats.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>

namespace wren {

/// Everything the statistics screen shows for one moment and one week offset, computed afresh from the stored
/// sessions: the week, its figures, which cards show, and their texts. Nothing here reads a clock or a model.
struct StatsFigures
{
    qint64 weekOffset = 0;
    Stats::Interval week;
    /// The week's dates in order, for the daily chart's columns.
    QList<Instant> days;
    QList<Stats::DayGroupMinutes> daily;
    QList<Stats::GroupMinutes> totals;
    /// The 8 weeks ending with the selected one, oldest first.
    QList<Stats::WeekMinutes> weekly;
    /// The sum of `totals`, in minutes.
    double total = 0.0;
    /// Active, then archived courses.
    QList<ItemGroup> courses;
    /// This week only: the active courses without a totals entry.
    QList<ItemGroup> untouched;

    /// "This week", "Last week" or the dates, "Mar 3 – Mar 9, 2025".
    QString title;
    /// "1 h 30 min focused".
    QString totalText;

    /// The per-day card's chart, or its empty state when the total is exactly 0.
    bool showsDailyChart = false;
    QString emptyTitle;
    bool showsBreakdown = false;
    /// "Study balance" on this week, else empty.
    QString breakdownDetail;
    bool showsBackToThisWeek = false;
    bool canGoForward = false;

    static constexpr qint64 trendWeeks = 8;

    /// The figures of the week `weekOffset` weeks from the one holding `now` (0 or negative).
    static StatsFigures compute(const QList<FocusSession>& sessions, const QList<ItemGroup>& active,
                                const QList<ItemGroup>& archived, Instant now, qint64 weekOffset,
                                const Calendar& calendar);

    /// The title of `week` at `weekOffset`.
    static QString weekTitle(const Stats::Interval& week, qint64 weekOffset, const Calendar& calendar);
};

} // namespace wren
