#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

/// Weekly focus figures for the statistics screen. Days and weeks are those of the calendar passed in; a session
/// counts wholly on the day and in the week it started, whatever its outcome.
namespace wren::Stats {

/// One stored session as the statistics see it.
struct Entry
{
    Instant start;
    double minutes = 0.0; // focused, not rounded
    std::optional<QUuid> groupID;

    bool operator==(const Entry&) const = default;
};

struct DayGroupMinutes
{
    Instant day; // start of the calendar day
    std::optional<QUuid> groupID;
    double minutes = 0.0;

    bool operator==(const DayGroupMinutes&) const = default;
};

struct GroupMinutes
{
    std::optional<QUuid> groupID;
    double minutes = 0.0;

    bool operator==(const GroupMinutes&) const = default;
};

struct WeekMinutes
{
    Instant weekStart;
    double minutes = 0.0;

    bool operator==(const WeekMinutes&) const = default;
};

/// Half-open [start, end).
using Interval = DateInterval;

Entry statsEntry(const FocusSession& session);

/// The order of courses everywhere in the statistics: the id's canonical upper-case text, no course as "".
/// (`QUuid::operator<` compares the variant first, which is not the text order.)
QString groupKey(const std::optional<QUuid>& groupID);

/// The calendar's week holding `date`, or 604,800 s from the start of its day when the calendar gives none.
Interval week(Instant date, const Calendar& calendar);
/// The week's days, each added to its start through the calendar; days the calendar cannot compute are left out.
QList<Instant> days(const Interval& week, const Calendar& calendar);

/// Minutes per day and course in the week: days ascending, then courses by `groupKey`.
QList<DayGroupMinutes> dailyByGroup(const QList<Entry>& entries, const Interval& week, const Calendar& calendar);
/// Minutes per course in the week: most minutes first, ties by `groupKey`.
QList<GroupMinutes> totalsByGroup(const QList<Entry>& entries, const Interval& week);
/// The totals of `count` weeks, oldest first, ending with the week holding `date`. A count of 0 or below gives
/// none; weeks the calendar cannot compute are left out.
QList<WeekMinutes> weeklyTotals(const QList<Entry>& entries, Instant date, qint64 count, const Calendar& calendar);

} // namespace wren::Stats
