/*
 * Joins stored habits and ticks with focus sessions and calendar events, and answers questions
 * about them for the moment held in m_now. Four database watches and a repeating timer feed the
 * private setters, which signal a value only when it differs. Answers about ticks go through
 * effective(), which keeps its results in two caches, so whatever changes its inputs must clear
 * them before views hear of it. Writes go to the database alone; the watches bring the result back
 * into the lists.
 */
#include "Models/HabitsModel.h"

#include "Models/AssignIfChanged.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

#include <algorithm>

namespace wren {

namespace {

// Reduces the stored answers to their IDs. Several answers with one ID count once, and a changed
// answer under a known ID leaves the set equal.
QSet<QString> promptIDs(Database& database)
{
    QSet<QString> ids;
    for (const HabitPromptAnswer& answer : Queries::habitPromptAnswers(database))
        ids.insert(answer.promptID());
    return ids;
}

} // namespace

HabitsModel::HabitsModel(AppDatabase& database, LibraryModel& library, FocusSessions focusSessions,
                         CalendarModel& calendar, AppEnvironment environment, QObject* parent)
    : QObject(parent), m_database(database), m_library(library), m_focusSessions(std::move(focusSessions)),
      m_calendar(calendar), m_environment(std::move(environment)), m_now(m_environment.clock.now())
{
    // Set before the first watch starts, so it is in place whenever the last first delivery comes.
    m_firstDeliveries.onComplete = [this] { Q_EMIT isLoadedChanged(); };
    // First of all connections, so the cache is gone before any view re-reads.
    connect(this, &HabitsModel::inputsChanged, this, [this] { clearDerived(); });
    watch<QList<Habit>>(&Queries::activeHabits, &HabitsModel::setHabits);
    watch<QList<Habit>>(&Queries::archivedHabits, &HabitsModel::setArchivedHabits);
    watch<QList<HabitTick>>(&Queries::habitTicks, &HabitsModel::setSavedTicks);
    watch<QSet<QString>>(&promptIDs, &HabitsModel::setAnswered);
    // Only calendar changes are wired up here. The focus sessions come as a plain function with no
    // signal to connect to, so whoever changes them has to emit inputsChanged, or cached focus
    // ticks stay until something else clears them.
    connect(&m_calendar, &CalendarModel::eventsChanged, this, &HabitsModel::inputsChanged);
    scheduleClock();
}

HabitsModel::~HabitsModel() = default;

template<class T>
void HabitsModel::watch(std::function<T(Database&)> fetch, void (HabitsModel::*assign)(const T&))
{
    m_watches.push_back(QueryWatch::start<T, HabitsModel>(
        m_database, this, std::move(fetch), [assign](HabitsModel& model, T value) { (model.*assign)(value); },
        QueryWatch::FailureReport{QStringLiteral("habit updates"), &m_library}, m_firstDeliveries.expect()));
}

// Each run books the next one, 60 seconds after its own work. The ticks are therefore not aligned
// to full minutes, and m_now can trail the real time by about a minute.
void HabitsModel::scheduleClock()
{
    // The scheduler drops the action once the model is gone.
    m_environment.scheduler.after(clockIntervalMilliseconds, this, [this] {
        setNow(m_environment.clock.now());
        scheduleClock();
    });
}

void HabitsModel::clearDerived() const
{
    m_effectiveCache.clear();
    m_focusDaysCache.clear();
}

HabitDays::TickMap HabitsModel::effective(const Habit& habit) const
{
    // An entry counts only for the focus minutes it was worked out for. If the entry holds 25 and
    // the habit passed in says 50, the ticks are worked out again and replace the entry.
    if (const auto found = m_effectiveCache.constFind(habit.id);
        found != m_effectiveCache.cend() && found->first == habit.focusMinutes)
        return found->second;
    // As HabitTicks::effective: focus days first, then the stored ticks, which win.
    HabitDays::TickMap ticks;
    if (habit.focusMinutes) {
        auto days = m_focusDaysCache.constFind(*habit.focusMinutes);
        // An empty m_focusSessions means no sessions; calling it would throw
        // std::bad_function_call. An empty set of days is cached as well.
        if (days == m_focusDaysCache.cend())
            days = m_focusDaysCache.insert(
                *habit.focusMinutes,
                HabitTicks::focusDays(m_focusSessions ? m_focusSessions() : QList<FocusSession>(),
                                      *habit.focusMinutes, habitCalendar()));
        for (const QString& day : *days)
            ticks.insert(day, HabitTick::Kind::full);
    }
    // insert overwrites the value under an existing key, so a stored tick puts its own kind in
    // place of the full one from focus minutes. Swapping the two steps would let focus minutes
    // win.
    for (const HabitTick& tick : m_savedTicks) {
        if (tick.habitID == habit.id)
            ticks.insert(tick.day, tick.kind);
    }
    m_effectiveCache.insert(habit.id, {habit.focusMinutes, ticks});
    return ticks;
}

HabitTicks::ByHabit HabitsModel::allTicks() const
{
    HabitTicks::ByHabit ticks;
    for (const Habit& habit : m_habits)
        ticks.insert(habit.id, effective(habit));
    return ticks;
}

// Judged at m_now and not cached as a whole; only the ticks inside it come from the cache.
QList<HabitPrompt> HabitsModel::prompts() const
{
    return HabitPrompt::make(m_habits, m_calendar.events(), allTicks(), m_answered, m_now, habitCalendar());
}

int HabitsModel::doneToday() const
{
    const Calendar calendar = habitCalendar();
    // logicalDay finds the habit day a moment counts for, and key turns it into the string the
    // tick maps use. Both steps need the same calendar.
    const QString today = HabitDays::key(HabitDays::logicalDay(m_now, calendar), calendar);
    int count = 0;
    for (const Habit& habit : m_habits) {
        if (effective(habit).contains(today))
            ++count;
    }
    return count;
}

// Uses `day` as it is, without the logicalDay step of doneToday, so a raw clock time could name a
// different day.
std::optional<HabitTick::Kind> HabitsModel::kind(const Habit& habit, Instant day) const
{
    const HabitDays::TickMap ticks = effective(habit);
    const auto found = ticks.constFind(HabitDays::key(day, habitCalendar()));
    if (found == ticks.cend())
        return std::nullopt;
    return *found;
}

// A day without a tick is false at once. If there is a tick but no stored one for this habit and
// day, it can only come from focus minutes. A day with both is false.
bool HabitsModel::isFocusTick(const Habit& habit, Instant day) const
{
    const QString key = HabitDays::key(day, habitCalendar());
    if (!effective(habit).contains(key))
        return false;
    return std::none_of(m_savedTicks.begin(), m_savedTicks.end(),
                        [&](const HabitTick& tick) { return tick.habitID == habit.id && tick.day == key; });
}

HabitProgress HabitsModel::progress(const Habit& habit) const
{
    const Calendar calendar = habitCalendar();
    // The creation time goes through logicalDay just as the current time does, so the start and
    // the ticks name days by one rule.
    const QString startKey = HabitDays::key(HabitDays::logicalDay(habit.createdAt, calendar), calendar);
    return HabitDays::progress(habit.weeklyTarget, effective(habit), HabitDays::logicalDay(m_now, calendar), startKey,
                               calendar);
}

std::array<std::optional<HabitTick::Kind>, 7> HabitsModel::weekMarks(const Habit& habit) const
{
    const Calendar calendar = habitCalendar();
    const HabitDays::TickMap ticks = effective(habit);
    // Stepping the local date names the same days as stepping the week start itself, without a time zone
    // conversion per day.
    const QDate monday = calendar.dateOf(HabitDays::weekStart(HabitDays::logicalDay(m_now, calendar), calendar));
    // Index 0 is Monday and 6 is Sunday: if Monday is the 3rd, index 2 looks up the 5th. Days
    // without a tick, later days of the week included, stay empty.
    std::array<std::optional<HabitTick::Kind>, 7> marks;
    for (int index = 0; index < 7; ++index) {
        const auto found = ticks.constFind(HabitDays::key(monday.addDays(index)));
        if (found != ticks.cend())
            marks[static_cast<size_t>(index)] = *found;
    }
    return marks;
}

// Returns a copy, which stays valid when the next delivery replaces m_habits.
std::optional<Habit> HabitsModel::habit(const QUuid& id) const
{
    for (const Habit& habit : m_habits) {
        if (habit.id == id)
            return habit;
    }
    return std::nullopt;
}

void HabitsModel::toggle(const Habit& habit, Instant day, HabitTick::Kind kind)
{
    // Read once, so the key and the store's own check use the same calendar even if the zone
    // changes in between.
    const Calendar calendar = habitCalendar();
    try {
        // The real current time, not the minute clock: the store decides which days may change.
        m_database.toggleHabit(habit.id, HabitDays::key(day, calendar), kind, m_environment.clock.now(), calendar);
    } catch (const std::exception& error) {
        m_library.setErrorMessage(LibraryModel::describe(error));
    }
}

// The error goes back to the caller and is not put in the library's error message, so a caller
// that ignores the result loses the failure. Of `editing` only the id is used; the new values come
// from the draft.
std::optional<QString> HabitsModel::save(const HabitDraft& draft, const std::optional<Habit>& editing)
{
    try {
        if (editing)
            m_database.updateHabit(editing->id, draft);
        else
            m_database.addHabit(draft, m_environment.clock.now());
    } catch (const std::exception& error) {
        return LibraryModel::describe(error);
    }
    return std::nullopt;
}

// The active and archived lists arrive through separate watches, so don't count on both changing
// at the same moment.
void HabitsModel::setArchived(const Habit& habit, bool archived)
{
    try {
        m_database.setHabitArchived(habit.id, archived, m_environment.clock.now());
    } catch (const std::exception& error) {
        m_library.setErrorMessage(LibraryModel::describe(error));
    }
}

void HabitsModel::setHabits(const QList<Habit>& habits)
{
    if (assignIfChanged(m_habits, habits)) {
        // Cleared before the signal, because a slot that re-reads at once would otherwise get
        // ticks from the old cache.
        clearDerived();
        Q_EMIT habitsChanged();
    }
}

// The caches do not depend on this list, so nothing is cleared.
void HabitsModel::setArchivedHabits(const QList<Habit>& habits)
{
    if (assignIfChanged(m_archived, habits))
        Q_EMIT archivedChanged();
}

void HabitsModel::setSavedTicks(const QList<HabitTick>& ticks)
{
    if (assignIfChanged(m_savedTicks, ticks)) {
        clearDerived();
        Q_EMIT savedTicksChanged();
    }
}

// prompts() reads m_answered directly on each call, so no cache needs clearing.
void HabitsModel::setAnswered(const QSet<QString>& answered)
{
    if (assignIfChanged(m_answered, answered))
        Q_EMIT answeredChanged();
}

void HabitsModel::setNow(Instant now)
{
    if (assignIfChanged(m_now, now)) {
        // The habit calendar is read anew at each call; a zone change shows within the minute.
        clearDerived();
        Q_EMIT nowChanged();
    }
}

} // namespace wren
