/*
 * Turns each asynchronous call into a logged name, an unfinished future and a queued completion,
 * which the test runs oldest first. `defer` is the one path for this; the public calls differ only
 * in the closure they pass. Closures read the members when they run, so access or data changed
 * between a call and its completion shows in the answer.
 */
#include "support/FakeCalendarService.h"

namespace wren::test {

FakeCalendarService::~FakeCalendarService()
{
    // Waiting callers see a cancelled future rather than one that never ends.
    for (const auto& cancel : m_cancels)
        cancel();
}

template<class T>
QFuture<T> FakeCalendarService::defer(const QString& call, std::function<T()> answer)
{
    m_calls.append(call);
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    // The closure shares the promise, keeping it alive until completion or destruction. A void
    // call still runs its closure but has no result to add.
    m_pending.push_back([promise, answer] {
        if constexpr (std::is_void_v<T>)
            answer();
        else
            promise->addResult(answer());
        promise->finish();
    });
    m_cancels.push_back([promise] {
        // Entries stay in `m_cancels` after their call completes, so the destructor meets finished
        // futures here and must skip them.
        if (!promise->future().isFinished()) {
            promise->future().cancel();
            promise->finish();
        }
    });
    return promise->future();
}

QFuture<CalendarAccess> FakeCalendarService::requestAccess()
{
    return defer<CalendarAccess>(QStringLiteral("requestAccess"), [this] {
        // Only the `notAsked` state prompts: of two queued requests, the second finds the first
        // one's answer and leaves `m_prompts` at 1.
        if (m_access == CalendarAccess::notAsked) {
            ++m_prompts;
            m_access = m_answer;
        }
        return m_access;
    });
}

QFuture<QList<CalendarInfo>> FakeCalendarService::calendars()
{
    return defer<QList<CalendarInfo>>(QStringLiteral("calendars"), [this] {
        return m_access == CalendarAccess::granted ? m_calendars : QList<CalendarInfo>();
    });
}

QFuture<QList<ScheduleEvent>> FakeCalendarService::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    return defer<QList<ScheduleEvent>>(QStringLiteral("events"), [this, from, to, calendarIDs] {
        QList<ScheduleEvent> result;
        if (m_access != CalendarAccess::granted)
            return result;
        for (const ScheduleEvent& event : m_events) {
            // The range is half open. For 100 to 200, an event from 50 to 100 is outside; a
            // zero-length one is inside at 100 but outside at 200. The plain overlap test would
            // lose the one at 100.
            const bool inside = event.end == event.start ? (from <= event.start && event.start < to)
                                                         : (event.start < to && event.end > from);
            if (inside && calendarIDs.contains(event.calendarID))
                result.append(event);
        }
        return result;
    });
}

QFuture<CalendarAccess> FakeCalendarService::chooseFolder()
{
    return defer<CalendarAccess>(QStringLiteral("chooseFolder"), [this] {
        if (m_chosenAccess)
            m_access = *m_chosenAccess;
        return m_access;
    });
}

QFuture<void> FakeCalendarService::refresh()
{
    return defer<void>(QStringLiteral("refresh"), [] {});
}

bool FakeCalendarService::completeNext()
{
    if (m_pending.empty())
        return false;
    // Taken out of the queue before it runs, because finishing a future can run a continuation
    // that calls the service again and grows `m_pending`. `completeAll` completes such added calls
    // too.
    const std::function<void()> next = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    next();
    return true;
}

void FakeCalendarService::completeAll()
{
    while (completeNext()) {
    }
}

} // namespace wren::test
