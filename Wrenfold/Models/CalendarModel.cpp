#include "Models/CalendarModel.h"

#include "Models/AssignIfChanged.h"
#include "Models/LibraryModel.h"
#include "Platform/Calendar/CalendarService.h"
#include "Platform/WhenFinished.h"
#include "WrenCore/Clock.h"
#include "WrenCore/CourseMatching.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

#include <QFutureWatcher>
#include <QPromise>

#include <algorithm>
#include <utility>

namespace wren {

const QString CalendarModel::suggestionsAppliedKey = QStringLiteral("lectureSuggestionsApplied");

namespace {

using Promise = std::shared_ptr<QPromise<void>>;

Promise startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

QFuture<void> finished()
{
    const Promise promise = startedPromise();
    promise->finish();
    return promise->future();
}

/// A step that ends cancelled (the service dropped the call, or the model went) still finishes the whole.
void finishWhenCancelled(const QFuture<void>& step, const Promise& promise)
{
    // Runs on whichever thread cancels, touching only the promise.
    QFuture<void>(step).onCanceled([promise] { promise->finish(); });
}

/// Runs `step` on `context`'s thread once `future` is over, finished or cancelled; nothing when `context` went.
void finishedOrCancelled(const QFuture<void>& future, QObject* context, const std::function<void()>& step)
{
    auto* watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, step] {
        watcher->deleteLater();
        step();
    });
    watcher->setFuture(future);
}

} // namespace

CalendarModel::CalendarModel(AppDatabase& database, LibraryModel& library, std::unique_ptr<CalendarService> service,
                             AppEnvironment environment, QObject* parent)
    : QObject(parent), m_database(database), m_library(library), m_service(std::move(service)),
      m_environment(std::move(environment)), m_access(m_service->access()),
      m_window(defaultWindow(m_environment.clock.now(), m_environment.currentCalendar()))
{
    // Every delivered set of choices reloads, the first one included: that is the first load. It counts as
    // loaded when that reload is over, or at once when the choices fail before any arrived.
    m_firstDeliveries.onComplete = [this] { Q_EMIT isLoadedChanged(); };
    const std::function<void()> loaded = m_firstDeliveries.expect();
    const auto choicesArrived = std::make_shared<bool>(false);
    m_choicesWatch = QueryWatch::start<QList<CalendarChoice>, CalendarModel>(
        m_database, this, &Queries::calendarChoices,
        [loaded, choicesArrived](CalendarModel& model, QList<CalendarChoice> rows) {
            model.setChoices(rows);
            // Today and Next up wait for the first load: it is over once every calendar told its events, so
            // that slow events, which the read works out after them, keep no one waiting.
            if (!*choicesArrived)
                model.m_loadedWhenAllTold = loaded;
            QFuture<void> reloaded = model.reload();
            // The first reload may end cancelled (the service dropped it): the model has still heard once.
            if (!std::exchange(*choicesArrived, true))
                finishedOrCancelled(reloaded, &model, loaded);
        },
        QueryWatch::FailureReport{QStringLiteral("calendar choices"), &m_library},
        [loaded, choicesArrived] {
            if (!*choicesArrived)
                loaded();
        });
    // The service signals on its own thread; the reload runs here.
    connect(m_service.get(), &CalendarService::changed, this, &CalendarModel::calendarsChangedOutside,
            Qt::QueuedConnection);
}

CalendarModel::~CalendarModel() = default;

bool CalendarModel::isIncluded(const CalendarInfo& calendar) const
{
    const auto found = m_choices.constFind(calendar.id);
    return found == m_choices.cend() || found->isIncluded;
}

bool CalendarModel::isLectures(const CalendarInfo& calendar) const
{
    const auto found = m_choices.constFind(calendar.id);
    return found != m_choices.cend() && found->isLectures;
}

QSet<QString> CalendarModel::includedIDs() const
{
    QSet<QString> ids;
    for (const CalendarInfo& calendar : m_calendars) {
        if (isIncluded(calendar))
            ids.insert(calendar.id);
    }
    return ids;
}

QSet<QString> CalendarModel::lectureIDs() const
{
    const QSet<QString> included = includedIDs();
    QSet<QString> ids;
    for (const CalendarChoice& choice : m_choices) {
        if (choice.isLectures && included.contains(choice.calendarID))
            ids.insert(choice.calendarID);
    }
    return ids;
}

QFuture<void> CalendarModel::reload()
{
    const quint64 generation = ++m_reloadGeneration;
    setAccess(m_service->access());
    if (m_access != CalendarAccess::granted) {
        setCalendars({});
        setEvents({});
        return finished();
    }

    // Continuations go through watchers owned by this model, so a model destroyed mid-read simply drops them.
    const Promise promise = startedPromise();
    const auto superseded = [this, generation] { return generation != m_reloadGeneration; };
    const QFuture<void> listed =
        whenFinished(m_service->calendars(), this, [this, promise, superseded](const QList<CalendarInfo>& calendars) {
            if (superseded()) {
                promise->finish();
                return;
            }
            setCalendars(calendars);
            const QSet<QString> included = includedIDs();
            // Each calendar shows as soon as it is read; the others keep what they showed, also from the window
            // before, until their own events arrive.
            auto told = std::make_shared<QSet<QString>>();
            const QFuture<QList<ScheduleEvent>> events = m_service->readEvents(
                m_window.start, m_window.end, included, this,
                [this, superseded, included, told](const CalendarService::CalendarEvents& read) {
                    if (superseded())
                        return;
                    showCalendarEvents(read, included);
                    told->insert(read.calendarID);
                    if (told->size() == included.size() && m_loadedWhenAllTold)
                        std::exchange(m_loadedWhenAllTold, {})();
                });
            const QFuture<void> read = whenFinished(
                events, this, [this, promise, superseded](const QList<ScheduleEvent>& events) {
                    if (!superseded()) {
                        setEvents(events);
                        setSuggestedLectureIDs(
                            CourseMatching::suggestedLectureCalendars(m_events, m_library.activeGroups()));
                        applySuggestionsOnce();
                    }
                    promise->finish();
                });
            finishWhenCancelled(read, promise);
        });
    finishWhenCancelled(listed, promise);
    return promise->future();
}

QFuture<void> CalendarModel::connectCalendars()
{
    const Promise promise = startedPromise();
    const QFuture<void> asked = whenFinished(m_service->requestAccess(), this, [this, promise](CalendarAccess access) {
        setAccess(access);
        // Touches only the promise, so it may run on whichever thread finishes the reload.
        reload().then([promise] { promise->finish(); }).onCanceled([promise] { promise->finish(); });
    });
    finishWhenCancelled(asked, promise);
    return promise->future();
}

QFuture<void> CalendarModel::chooseFolder()
{
    const Promise promise = startedPromise();
    const QFuture<void> chosen = whenFinished(m_service->chooseFolder(), this, [this, promise](CalendarAccess access) {
        setAccess(access);
        reload().then([promise] { promise->finish(); }).onCanceled([promise] { promise->finish(); });
    });
    finishWhenCancelled(chosen, promise);
    return promise->future();
}

QFuture<void> CalendarModel::show(const QList<Instant>& days, const Calendar& calendar)
{
    if (days.isEmpty())
        return finished();
    const std::optional<Instant> end = calendar.addDays(days.last(), 1);
    if (!end)
        return finished();
    const Instant first = days.first();
    if (first >= m_window.start && *end <= m_window.end)
        return finished();
    // Joined with the default window of now, not the old window, so it shrinks again after a far jump.
    const DateInterval base = defaultWindow(m_environment.clock.now(), m_environment.currentCalendar());
    m_window = DateInterval{std::min(first, base.start), std::max(*end, base.end)};
    return reload();
}

void CalendarModel::setIncluded(const CalendarInfo& calendar, bool included)
{
    CalendarChoice choice = m_choices.value(calendar.id, CalendarChoice{calendar.id, true, false, std::nullopt});
    choice.isIncluded = included;
    storeChoice(choice);
}

void CalendarModel::setLectures(const CalendarInfo& calendar, bool lectures)
{
    CalendarChoice choice = m_choices.value(calendar.id, CalendarChoice{calendar.id, true, false, std::nullopt});
    choice.isLectures = lectures;
    if (lectures)
        choice.isIncluded = true; // a lecture calendar is shown
    storeChoice(choice);
}

void CalendarModel::storeChoice(const CalendarChoice& choice)
{
    try {
        m_database.setCalendarChoice(choice);
    } catch (const std::exception& error) {
        m_library.setErrorMessage(LibraryModel::describe(error));
    }
}

std::optional<ItemGroup> CalendarModel::course(const ScheduleEvent& event) const
{
    const auto found = m_choices.constFind(event.calendarID);
    if (found != m_choices.cend() && found->groupID) {
        if (std::optional<ItemGroup> linked = m_library.group(found->groupID))
            return linked;
    }
    return CourseMatching::groupForEvent(event, m_library.activeGroups());
}

DateInterval CalendarModel::defaultWindow(Instant now, const Calendar& calendar)
{
    const std::optional<DateInterval> week = calendar.weekInterval(now);
    const Instant start = week ? week->start : calendar.startOfDay(now);
    return DateInterval{start, calendar.addDays(start, 21).value_or(now)};
}

void CalendarModel::applySuggestionsOnce()
{
    UserDefaults& defaults = m_environment.defaults;
    if (defaults.boolValue(suggestionsAppliedKey) || !lectureIDs().isEmpty() || m_suggestedLectureIDs.isEmpty())
        return;
    // Set before the write, so a failing write is not tried again on every reload.
    defaults.set(suggestionsAppliedKey, true);
    try {
        m_database.markLectureCalendars(m_suggestedLectureIDs);
    } catch (const std::exception& error) {
        m_library.setErrorMessage(LibraryModel::describe(error));
    }
}

void CalendarModel::calendarsChangedOutside()
{
    whenFinished(m_service->refresh(), this, [this] { reload(); });
}

void CalendarModel::setAccess(CalendarAccess access)
{
    if (assignIfChanged(m_access, access))
        Q_EMIT accessChanged();
}

void CalendarModel::setCalendars(const QList<CalendarInfo>& calendars)
{
    if (assignIfChanged(m_calendars, calendars))
        Q_EMIT calendarsChanged();
}

void CalendarModel::setChoices(const QList<CalendarChoice>& rows)
{
    QHash<QString, CalendarChoice> choices;
    for (const CalendarChoice& row : rows)
        choices.insert(row.calendarID, row);
    if (assignIfChanged(m_choices, choices))
        Q_EMIT choicesChanged();
}

void CalendarModel::setEvents(const QList<ScheduleEvent>& events)
{
    if (assignIfChanged(m_events, events))
        Q_EMIT eventsChanged();
}

void CalendarModel::showCalendarEvents(const CalendarService::CalendarEvents& read, const QSet<QString>& included)
{
    QList<ScheduleEvent> events;
    QList<ScheduleEvent> shown; // of this calendar
    for (const ScheduleEvent& event : std::as_const(m_events)) {
        if (event.calendarID == read.calendarID)
            shown.append(event);
        else if (included.contains(event.calendarID))
            events.append(event);
    }
    // A reload of unchanged calendars changes nothing on screen.
    if (shown == read.events && events.size() + shown.size() == m_events.size())
        return;
    events += read.events;
    setEvents(events);
}

void CalendarModel::setSuggestedLectureIDs(const QSet<QString>& ids)
{
    if (assignIfChanged(m_suggestedLectureIDs, ids))
        Q_EMIT suggestedLectureIDsChanged();
}

} // namespace wren
