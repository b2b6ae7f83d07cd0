#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Focus/WeekSummary.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/LectureStatus.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>
#include <QString>

/// The home page's texts and lists, worked out from the models' values, the page's `now` and the user's calendar.
namespace wren::HomeText {

/// The colour a lecture row's label takes.
enum class LectureTint { green, red, orange, accent };

/// One row of the "Next up" card: the lecture, its label and the label's tint.
struct LectureLine
{
    ScheduleEvent event;
    QString label;
    LectureTint tint = LectureTint::accent;
    bool operator==(const LectureLine&) const = default;
};

/// The time of day in the locale's short style ("14:00"), in the calendar's zone.
QString shortTime(Instant instant, const Calendar& calendar);
/// The full weekday, day and month of `now` ("Wednesday 12 March").
QString dateLine(Instant now, const Calendar& calendar);

/// Red up to 10 minutes, orange up to 30, the accent beyond.
LectureTint tintForMinutes(qint64 minutes);
/// The current lecture ("Now · until 11:30", green), then the next one ("Next · 14:00 · in 3 h 45 min", tinted by
/// the minutes left; a start on another day reads "Next · 09:00 · Thursday 09:00").
QList<LectureLine> lectureLines(const LectureStatus& status, Instant now, const Calendar& calendar);

/// Today's agenda as the "Today" card lists it.
struct TodayEvents
{
    QList<ScheduleEvent> allDay;
    /// Timed events that have not ended at `now`, by start, at most the limit.
    QList<ScheduleEvent> upcoming;
    bool isEmpty() const { return allDay.isEmpty() && upcoming.isEmpty(); }
};
TodayEvents todayEvents(const QList<ScheduleEvent>& events, Instant now, const Calendar& calendar, int limit = 6);

/// Focused minutes of every session that started on `now`'s day, whatever its outcome, truncated.
qint64 todayMinutes(const QList<FocusSession>& sessions, Instant now, const Calendar& calendar);
/// "This week: 1 h · 2 grown · 1 lost".
QString weekLine(const WeekSummary& summary);
/// "3 more…".
QString moreText(qsizetype extra);
/// "2 of 3 done today".
QString doneTodayText(int done, int count);
/// "Start by " and the abbreviated weekday, day and month.
QString startByText(Instant date, const Calendar& calendar);

} // namespace wren::HomeText
