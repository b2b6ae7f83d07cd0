#pragma once

#include "Models/AppEnvironment.h"
#include "Models/FirstDeliveries.h"
#include "Models/QueryWatch.h"
#include "Platform/Calendar/CalendarAccess.h"
#include "Platform/Calendar/CalendarService.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/CalendarChoice.h"
#include "WrenCore/CalendarInfo.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/ScheduleEvent.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

class AppDatabase;
class LibraryModel;

/// The student's calendars inside the app: access, the calendars, the stored per-calendar choices, the events of
/// the included calendars inside a date window, and the calendars that look like lecture calendars. Reloads when
/// the choices or the calendars change. Main thread only.
class CalendarModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(wren::CalendarAccess access READ access NOTIFY accessChanged)
    Q_PROPERTY(QList<wren::CalendarInfo> calendars READ calendars NOTIFY calendarsChanged)
    Q_PROPERTY(QList<wren::ScheduleEvent> events READ events NOTIFY eventsChanged)
    Q_PROPERTY(QSet<QString> suggestedLectureIDs READ suggestedLectureIDs NOTIFY suggestedLectureIDsChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    /// "lectureSuggestionsApplied": set once the suggested lecture calendars were stored for the student.
    static const QString suggestionsAppliedKey;

    /// Owns `service`. Starts the choices watch, then listens for calendar changes. The database, the library
    /// and the environment's objects outlive the model.
    CalendarModel(AppDatabase& database, LibraryModel& library, std::unique_ptr<CalendarService> service,
                  AppEnvironment environment, QObject* parent = nullptr);
    ~CalendarModel() override;

    CalendarAccess access() const { return m_access; }
    const QList<CalendarInfo>& calendars() const { return m_calendars; }
    const QHash<QString, CalendarChoice>& choices() const { return m_choices; }
    const QList<ScheduleEvent>& events() const { return m_events; }
    const QSet<QString>& suggestedLectureIDs() const { return m_suggestedLectureIDs; }
    DateInterval window() const { return m_window; }
    CalendarService& service() const { return *m_service; }
    /// False until the first choices have arrived and the reload they started has finished (or the choices
    /// could not be read).
    bool isLoaded() const { return m_firstDeliveries.isComplete(); }

    /// A calendar without a stored choice is included and no lecture calendar.
    bool isIncluded(const CalendarInfo& calendar) const;
    bool isLectures(const CalendarInfo& calendar) const;
    QSet<QString> includedIDs() const;
    /// Lecture choices of calendars that are listed and included.
    QSet<QString> lectureIDs() const;

    /// Reads access, calendars, events and suggestions afresh. Each calendar's events show as soon as the service
    /// has read them; the others keep theirs meanwhile. A reload started later supersedes this one: it then
    /// assigns nothing more. The future finishes either way.
    QFuture<void> reload();
    /// Asks for access, then reloads.
    QFuture<void> connectCalendars();
    /// Lets the student choose the calendars folder again (also after access was refused), then reloads.
    QFuture<void> chooseFolder();
    /// Makes sure `days` (earliest first) lie inside the window, reloading only when it had to move.
    QFuture<void> show(const QList<Instant>& days, const Calendar& calendar);

    /// Store a changed choice; the choices watch brings it back. Failures go to the library's error message.
    void setIncluded(const CalendarInfo& calendar, bool included);
    void setLectures(const CalendarInfo& calendar, bool lectures);

    /// The course linked to the event's calendar, else the active course its title names.
    std::optional<ItemGroup> course(const ScheduleEvent& event) const;

    /// Three whole weeks from the start of the week that holds `now`.
    static DateInterval defaultWindow(Instant now, const Calendar& calendar);

Q_SIGNALS:
    void accessChanged();
    void calendarsChanged();
    void choicesChanged();
    void eventsChanged();
    void suggestedLectureIDsChanged();
    /// Once, when the first load is over.
    void isLoadedChanged();

private:
    void setAccess(CalendarAccess access);
    void setCalendars(const QList<CalendarInfo>& calendars);
    void setChoices(const QList<CalendarChoice>& rows);
    void setEvents(const QList<ScheduleEvent>& events);
    void setSuggestedLectureIDs(const QSet<QString>& ids);
    /// One calendar's events, read while others are still being read, in place of what it showed; calendars no
    /// longer `included` go.
    void showCalendarEvents(const CalendarService::CalendarEvents& read, const QSet<QString>& included);
    void storeChoice(const CalendarChoice& choice);
    void applySuggestionsOnce();
    void calendarsChangedOutside();

    AppDatabase& m_database;
    LibraryModel& m_library;
    std::unique_ptr<CalendarService> m_service;
    AppEnvironment m_environment;

    CalendarAccess m_access;
    QList<CalendarInfo> m_calendars;
    QHash<QString, CalendarChoice> m_choices;
    QList<ScheduleEvent> m_events;
    QSet<QString> m_suggestedLectureIDs;
    DateInterval m_window;
    /// Counts started reloads; a reload whose number is no longer the latest stops at its next step.
    quint64 m_reloadGeneration = 0;
    FirstDeliveries m_firstDeliveries;
    /// Marks the first load over once a reload has told every included calendar's events, ahead of its slow
    /// events: emptied once called.
    std::function<void()> m_loadedWhenAllTold;
    QueryWatch m_choicesWatch;
};

} // namespace wren
