#pragma once

#include "WrenCore/CalendarChoice.h"

#include <QSet>
#include <QString>

namespace wren {

class DatabaseWriter;

/// The student's choices per calendar, one row per calendar id. Rows are updated in place, never replaced, so
/// the change is reported as an update and the row keeps its identity.
class CalendarChoiceStore
{
public:
    explicit CalendarChoiceStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// Inserts the choice, or overwrites all three values of the calendar's row. Throws the database's error (a
    /// course id naming no course); nothing changes then.
    void setCalendarChoice(const CalendarChoice& choice);
    /// Makes each calendar a lecture calendar, keeping whether it is shown and its course; a calendar without a
    /// row becomes shown, lectures, no course. One write for the whole set; an empty set writes nothing.
    void markLectureCalendars(const QSet<QString>& calendarIDs);

private:
    DatabaseWriter& m_writer;
};

} // namespace wren
