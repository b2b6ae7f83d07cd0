/*
 * Fallbacks for services with no folder picker or piecemeal reading, both resting on the
 * subclass's own access() and events().
 */
#include "Platform/Calendar/CalendarService.h"

#include <QPromise>

namespace wren {

CalendarService::~CalendarService() = default;

QFuture<CalendarAccess> CalendarService::chooseFolder()
{
    QPromise<CalendarAccess> promise;
    promise.start();
    promise.addResult(access());
    // Finished before the future is returned, so callers never wait on it.
    promise.finish();
    return promise.future();
}

QFuture<QList<ScheduleEvent>> CalendarService::readEvents(Instant from, Instant to, const QSet<QString>& calendarIDs,
                                                          QObject*, CalendarEventsRead)
{
    return events(from, to, calendarIDs);
}

} // namespace wren
