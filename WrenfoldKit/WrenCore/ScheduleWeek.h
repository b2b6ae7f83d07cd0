#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/DayAgenda.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>

/// The calendar page's week and the events of each of its days.
namespace wren::ScheduleWeek {

/// The day starts of the calendar's week that holds `around`, from the calendar's first weekday; a day the
/// calendar cannot compute is left out. Without a week interval, only the start of `around`'s day.
QList<Instant> days(Instant around, const Calendar& calendar);

/// One agenda per day of `days`, in that order; a day whose end the calendar cannot compute gets none. A day
/// start ends at the next day's start, any other moment a calendar day later at the same wall-clock time. An event
/// is on day d when it starts before the day's end and ends after d, or has zero length and starts at or after d.
QList<DayAgenda> build(const QList<ScheduleEvent>& events, const QList<Instant>& days, const Calendar& calendar);

/// By title, then id, in code-point order.
bool titleOrder(const ScheduleEvent& a, const ScheduleEvent& b);
/// By start, then end (shorter first), then id in code-point order.
bool timeOrder(const ScheduleEvent& a, const ScheduleEvent& b);

} // namespace wren::ScheduleWeek
