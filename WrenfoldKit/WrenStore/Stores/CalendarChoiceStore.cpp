/*
 * Writes calendar choices through upserts, either one given whole or a set that only has its
 * lecture flag raised.
 */
#include "WrenStore/Stores/CalendarChoiceStore.h"

#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <optional>

namespace wren {

void CalendarChoiceStore::setCalendarChoice(const CalendarChoice& choice)
{
    m_writer.write([&choice](Database& database) { RecordOps::upsert(database, choice); });
}

void CalendarChoiceStore::markLectureCalendars(const QSet<QString>& calendarIDs)
{
    if (calendarIDs.isEmpty())
        return;
    m_writer.write([&calendarIDs](Database& database) {
        for (const QString& calendarID : calendarIDs) {
            // Read and upsert share one write, so no other write can change the row in between.
            // The stored row supplies the values to keep; the defaults serve only a calendar that
            // has none.
            const std::optional<CalendarChoice> stored = RecordOps::fetchOne<CalendarChoice>(database, calendarID);
            CalendarChoice choice = stored ? *stored : CalendarChoice{calendarID, true, true, std::nullopt};
            choice.isLectures = true;
            RecordOps::upsert(database, choice);
        }
    });
}

} // namespace wren
