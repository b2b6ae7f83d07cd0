#pragma once

#include "Platform/Calendar/CalendarAccess.h"
#include "WrenCore/CalendarInfo.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace wren {

/// The one way into the student's calendars, read-only. Operations run one at a time away from the main thread;
/// callers on the main thread chain on the returned futures with `.then(context, …)`. None of them fails: without
/// access, or for unknown calendars, the lists are empty.
class CalendarService : public QObject
{
    Q_OBJECT

public:
    /// One calendar's occurrences in a range, told while the others are still being read.
    struct CalendarEvents
    {
        QString calendarID;
        QList<ScheduleEvent> events;
    };
    using CalendarEventsRead = std::function<void(const CalendarEvents&)>;

    using QObject::QObject;
    ~CalendarService() override;

    /// Whether calendars may be read now. Never asks the student; safe from any thread.
    virtual CalendarAccess access() const = 0;
    /// Asks the student once, and only while access is `notAsked`; then answers `access()`. Call on the main thread.
    virtual QFuture<CalendarAccess> requestAccess() = 0;
    /// Every calendar, sorted by source title, then title (code points after NFC, no locale).
    virtual QFuture<QList<CalendarInfo>> calendars() = 0;
    /// Occurrences of the named calendars' events that overlap [from, to), recurrences expanded, unsorted.
    virtual QFuture<QList<ScheduleEvent>> events(Instant from, Instant to, const QSet<QString>& calendarIDs) = 0;
    /// As `events`, and meanwhile tells `calendarRead`, on `context`'s thread, each calendar's occurrences as soon
    /// as they are read, so that one slow calendar does not hold back the others. The whole list, which may add
    /// events a calendar was told without, comes as ever. Nothing is told once `context` is gone. A service that
    /// reads everything at once tells nothing.
    virtual QFuture<QList<ScheduleEvent>> readEvents(Instant from, Instant to, const QSet<QString>& calendarIDs,
                                                     QObject* context, CalendarEventsRead calendarRead);
    /// Looks at the calendars again; callers await it before reloading after `changed()`.
    virtual QFuture<void> refresh() = 0;
    /// Lets the student choose where the calendars are, whatever the access now; then answers `access()`. A
    /// service that cannot ask answers the access unchanged. Call on the main thread.
    virtual QFuture<CalendarAccess> chooseFolder();

Q_SIGNALS:
    /// The calendars or their events changed. Emitted on the service's thread.
    void changed();
};

} // namespace wren
