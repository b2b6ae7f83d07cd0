#pragma once

#include "Platform/Calendar/CalendarService.h"

#include <QPromise>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wren::test {

/// A calendar service whose calls complete only when the test says so. Answers follow the service's rules
/// (empty lists without access or for unknown calendars, an overlap test for events) over the data set here.
class FakeCalendarService final : public CalendarService
{
public:
    explicit FakeCalendarService(CalendarAccess access = CalendarAccess::notAsked) : m_access(access) {}
    ~FakeCalendarService() override;

    CalendarAccess access() const override { return m_access; }
    QFuture<CalendarAccess> requestAccess() override;
    QFuture<QList<CalendarInfo>> calendars() override;
    QFuture<QList<ScheduleEvent>> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    QFuture<void> refresh() override;
    /// Records "chooseFolder" and answers the access after `setChosenAccess` (unchanged when not set).
    QFuture<CalendarAccess> chooseFolder() override;

    void setAccess(CalendarAccess access) { m_access = access; }
    /// What `requestAccess()` turns a `notAsked` state into when it completes (the student's answer).
    void setAnswer(CalendarAccess answer) { m_answer = answer; }
    /// What `chooseFolder()` turns any state into when it completes; nothing keeps the state.
    void setChosenAccess(std::optional<CalendarAccess> access) { m_chosenAccess = access; }
    void setCalendars(QList<CalendarInfo> calendars) { m_calendars = std::move(calendars); }
    void setEvents(QList<ScheduleEvent> events) { m_events = std::move(events); }
    void emitChanged() { Q_EMIT changed(); }

    /// Calls made so far, as "requestAccess", "chooseFolder", "calendars", "events", "refresh".
    const QStringList& calls() const { return m_calls; }
    /// How often the student was asked.
    int prompts() const { return m_prompts; }
    int pendingCount() const { return static_cast<int>(m_pending.size()); }
    /// Completes the oldest waiting call with the data set at this moment; false when none waits.
    bool completeNext();
    void completeAll();

private:
    template<class T>
    QFuture<T> defer(const QString& call, std::function<T()> answer);

    CalendarAccess m_access;
    CalendarAccess m_answer = CalendarAccess::granted;
    std::optional<CalendarAccess> m_chosenAccess;
    QList<CalendarInfo> m_calendars;
    QList<ScheduleEvent> m_events;
    QStringList m_calls;
    int m_prompts = 0;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_cancels;
};

} // namespace wren::test
