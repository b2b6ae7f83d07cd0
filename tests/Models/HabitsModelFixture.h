#pragma once

#include "Models/FeatureModelFixture.h"
#include "Models/HabitsModel.h"
#include "support/EventLoop.h"

#include <memory>

namespace wren::test {

/// The feature-model fixture plus a habits model over a calendar the student never connected, fed the focus
/// sessions in `m_sessions`.
class HabitsModelFixture : public FeatureModelFixture
{
protected:
    void makeModel()
    {
        if (!m_calendar)
            makeCalendar(CalendarAccess::notAsked);
        m_model = std::make_unique<HabitsModel>(
            m_database, *m_library, [this] { return m_sessions; }, *m_calendar, m_environment);
    }

    /// Stores a habit and waits until the model lists it.
    Habit addHabit(const QString& name, std::optional<qint64> focusMinutes = std::nullopt,
                   const QString& keyword = QString())
    {
        const Habit habit = m_database.addHabit(
            HabitDraft(name, QString(), 3, QStringLiteral("One minute"), keyword, focusMinutes), m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return m_model->habit(habit.id).has_value(); }));
        return habit;
    }

    QList<FocusSession> m_sessions;
    std::unique_ptr<HabitsModel> m_model;
};

} // namespace wren::test
