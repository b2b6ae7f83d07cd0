#pragma once

#include "Models/HabitsModelFixture.h"
#include "support/EventLoop.h"

#include <QCoreApplication>

namespace wren::test {

/// The habits-model fixture with the few steps the habit screens' tests share.
class HabitsScreenFixture : public HabitsModelFixture
{
protected:
    static Instant berlinTime(const char* text) { return at(QString::fromLatin1(text), berlin()); }

    /// Moves the clock to `text` (Berlin) and lets the model's minute clock read it.
    void setTime(const char* text)
    {
        m_clock.set(berlinTime(text));
        m_scheduler.advance(HabitsModel::clockIntervalMilliseconds);
    }

    Instant today() const { return HabitDays::logicalDay(m_model->now(), berlin()); }
    Instant yesterday() const { return HabitDays::addDays(today(), -1, berlin()); }

    /// Stores a habit made at `createdAt` (Berlin) with `target`, and waits until the model lists it.
    Habit addHabitMadeAt(const QString& name, const char* createdAt, qint64 target = 3)
    {
        const Habit habit = m_database.addHabit(
            HabitDraft(name, QString(), target, QStringLiteral("One minute"), QString()), berlinTime(createdAt));
        EXPECT_TRUE(waitUntil([&] { return m_model->habit(habit.id).has_value(); }));
        return habit;
    }

    /// Toggles through the model and waits until the stored ticks change.
    void toggleAndWait(const Habit& habit, Instant day, HabitTick::Kind kind)
    {
        const QList<HabitTick> before = m_model->savedTicks();
        m_model->toggle(habit, day, kind);
        ASSERT_TRUE(waitUntil([&] { return m_model->savedTicks() != before; }));
    }

    /// A completed focus session of `minutes` that started at `start` (Berlin).
    static FocusSession completedSession(const char* start, double minutes)
    {
        FocusSession session;
        session.id = QUuid::createUuid();
        session.startedAt = berlinTime(start);
        session.endedAt = session.startedAt + minutes * 60;
        session.plannedSeconds = minutes * 60;
        session.focusedSeconds = minutes * 60;
        return session;
    }

    static ScheduleEvent calendarEvent(const QString& title, const char* start, double minutes)
    {
        ScheduleEvent event;
        event.id = QUuid::createUuid().toString();
        event.title = title;
        event.start = berlinTime(start);
        event.end = event.start + minutes * 60;
        event.calendarID = QStringLiteral("mine");
        return event;
    }

    /// A granted calendar holding `events`, loaded into the calendar model, with the habits model over it.
    void makeModelWithEvents(const QList<ScheduleEvent>& events)
    {
        makeCalendar(CalendarAccess::granted);
        m_service->setCalendars({CalendarInfo{QStringLiteral("mine"), QStringLiteral("Mine"), QString(), EventColor()}});
        m_service->setEvents(events);
        settleFirstLoad();
        makeModel();
    }
};

} // namespace wren::test
