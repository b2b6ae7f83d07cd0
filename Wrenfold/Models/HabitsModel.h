#pragma once

#include "Models/AppEnvironment.h"
#include "Models/FirstDeliveries.h"
#include "Models/QueryWatch.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Habits/HabitProgress.h"
#include "WrenCore/Habits/HabitPrompt.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Habits/HabitTicks.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wren {

class AppDatabase;
class CalendarModel;
class LibraryModel;

/// The weekly habits: the stored habits, ticks and prompt answers kept current by observation, a clock refreshed
/// once a minute, and everything else derived on each call with the habit rules. Main thread only.
class HabitsModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<wren::Habit> habits READ habits NOTIFY habitsChanged)
    Q_PROPERTY(QList<wren::Habit> archived READ archived NOTIFY archivedChanged)
    Q_PROPERTY(QList<wren::HabitTick> savedTicks READ savedTicks NOTIFY savedTicksChanged)
    Q_PROPERTY(QSet<QString> answered READ answered NOTIFY answeredChanged)
    Q_PROPERTY(wren::Instant now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    /// The focus sessions whose minutes tick habits (the focus model's `sessions`).
    using FocusSessions = std::function<QList<FocusSession>()>;

    static constexpr qint64 clockIntervalMilliseconds = 60'000;

    /// Starts the four watches, then the clock. The database, the models and the environment's objects outlive
    /// this model.
    HabitsModel(AppDatabase& database, LibraryModel& library, FocusSessions focusSessions, CalendarModel& calendar,
                AppEnvironment environment, QObject* parent = nullptr);
    ~HabitsModel() override;

    const QList<Habit>& habits() const { return m_habits; }
    const QList<Habit>& archived() const { return m_archived; }
    const QList<HabitTick>& savedTicks() const { return m_savedTicks; }
    const QSet<QString>& answered() const { return m_answered; }
    Instant now() const { return m_now; }
    AppDatabase& database() const { return m_database; }
    LibraryModel& library() const { return m_library; }
    /// False until each of the four watches has delivered once.
    bool isLoaded() const { return m_firstDeliveries.isComplete(); }
    /// The clock, scheduler and calendars the model reads; the prompt row answers at this clock's time.
    const AppEnvironment& environment() const { return m_environment; }

    /// The effective ticks of every active habit, by id.
    HabitTicks::ByHabit allTicks() const;
    /// The calendar prompts still to answer.
    QList<HabitPrompt> prompts() const;
    /// Active habits with a tick of either kind on the logical day of `now`.
    int doneToday() const;
    /// The effective tick on `day`, a logical day.
    std::optional<HabitTick::Kind> kind(const Habit& habit, Instant day) const;
    /// True when the tick on `day` comes only from focus minutes.
    bool isFocusTick(const Habit& habit, Instant day) const;
    HabitProgress progress(const Habit& habit) const;
    /// The effective ticks of the week of `now`'s logical day, Monday first.
    std::array<std::optional<HabitTick::Kind>, 7> weekMarks(const Habit& habit) const;
    /// The active habit with `id`; archived habits are not found.
    std::optional<Habit> habit(const QUuid& id) const;

    /// Ticks or unticks `day` (a logical day) at the current time. Failures go to the library's error message.
    void toggle(const Habit& habit, Instant day, HabitTick::Kind kind);
    /// Adds, or updates `editing`; the error's sentence, or nothing on success.
    std::optional<QString> save(const HabitDraft& draft, const std::optional<Habit>& editing);
    /// Failures go to the library's error message.
    void setArchived(const Habit& habit, bool archived);

Q_SIGNALS:
    void habitsChanged();
    void archivedChanged();
    void savedTicksChanged();
    void answeredChanged();
    void nowChanged();
    /// Once, when the last watch delivered its first value.
    void isLoadedChanged();
    /// The calendar events or the focus sessions changed, so prompts and focus ticks may have changed.
    void inputsChanged();

private:
    template<class T>
    void watch(std::function<T(Database&)> fetch, void (HabitsModel::*assign)(const T&));

    void setHabits(const QList<Habit>& habits);
    void setArchivedHabits(const QList<Habit>& habits);
    void setSavedTicks(const QList<HabitTick>& ticks);
    void setAnswered(const QSet<QString>& answered);
    void setNow(Instant now);
    void scheduleClock();
    HabitDays::TickMap effective(const Habit& habit) const;
    void clearDerived() const;
    Calendar habitCalendar() const { return m_environment.habitCalendar(); }

    /// Effective ticks by habit id with the focus minutes they were worked out for. Dropped whenever habits,
    /// ticks, inputs or the clock change: rows, review and prompts ask for the same habit many times per render.
    mutable QHash<QUuid, std::pair<std::optional<qint64>, HabitDays::TickMap>> m_effectiveCache;
    /// The days whose completed focus reaches a number of minutes, by that number; dropped with the cache above.
    /// Habits with the same focus minutes share one pass over the sessions.
    mutable QHash<qint64, QSet<QString>> m_focusDaysCache;

    AppDatabase& m_database;
    LibraryModel& m_library;
    FocusSessions m_focusSessions;
    CalendarModel& m_calendar;
    AppEnvironment m_environment;

    QList<Habit> m_habits;
    QList<Habit> m_archived;
    QList<HabitTick> m_savedTicks;
    QSet<QString> m_answered;
    Instant m_now;
    FirstDeliveries m_firstDeliveries;
    std::vector<QueryWatch> m_watches;
};

} // namespace wren
