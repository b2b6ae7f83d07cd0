/*
 * Builds prompt rows on a model with one open prompt, checks their wording, then answers through
 * their buttons and checks what the model holds. The prompt comes from an ended calendar event
 * whose title contains a habit's keyword. Other tests make the database refuse the answer, alter
 * the prompt by hand, or bring in a second event through the calendar service.
 */
#include "support/WrenTest.h"

#include "Features/Habits/HabitPromptRow.h"
#include "Features/Habits/HabitsScreenFixture.h"
#include "Features/Shared/ElidedLabel.h"
#include "Models/LibraryModel.h"
#include "WrenStore/Queries.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace wren {
namespace {

class HabitPromptRowTest : public test::HabitsScreenFixture
{
protected:
    void SetUp() override
    {
        // The event runs from 17:00 for 60 minutes, so at 20:00 it has been over for two hours and
        // can be asked about. The keyword "gym" matches "Gym session" despite the capital.
        setTime("2025-03-12 20:00");
        makeModelWithEvents({calendarEvent(QStringLiteral("Gym session"), "2025-03-12 17:00", 60)});
        m_gym = addHabit(QStringLiteral("Exercise"), std::nullopt, QStringLiteral("gym"));
        ASSERT_EQ(m_model->prompts().size(), 1);
    }

    /// Answers through the row's button and waits until the answer is stored.
    void answerAndWait(QPushButton* button)
    {
        // The old set is copied before the click, so any change to it counts as the stored answer.
        const QSet<QString> before = m_model->answered();
        button->click();
        ASSERT_TRUE(test::waitUntil([&] { return m_model->answered() != before; }));
    }

    Habit m_gym;
};

TEST_F(HabitPromptRowTest, AsksAboutTheEndedEvent)
{
    HabitPromptRow row(*m_model, m_model->prompts().first(), false);
    EXPECT_EQ(row.questionLabel()->text(), QStringLiteral("Did “Gym session” happen?"));
    EXPECT_EQ(row.detailLabel()->text(), QStringLiteral("Exercise · ended 18:00"));
}

TEST_F(HabitPromptRowTest, YesStoresACalendarTickAndTheRowsPromptGoes)
{
    HabitPromptRow row(*m_model, m_model->prompts().first(), true);
    answerAndWait(row.yesButton());
    ASSERT_TRUE(test::waitUntil([&] { return !m_model->savedTicks().isEmpty(); }));
    EXPECT_EQ(m_model->savedTicks().first().source, HabitTick::Source::calendar);
    EXPECT_EQ(m_model->kind(m_gym, today()), HabitTick::Kind::full);
    EXPECT_TRUE(m_model->prompts().isEmpty());
}

TEST_F(HabitPromptRowTest, NoStoresNoTickAndThePromptStaysAway)
{
    HabitPromptRow row(*m_model, m_model->prompts().first(), false);
    answerAndWait(row.noButton());
    // No tick exists, so it is the recorded answer alone that keeps the prompt away.
    EXPECT_TRUE(m_model->savedTicks().isEmpty());
    EXPECT_TRUE(m_model->prompts().isEmpty());
}

TEST_F(HabitPromptRowTest, AStoreFailureReachesTheErrorMessageAndKeepsThePrompt)
{
    // SQLite keeps a temporary trigger private to the connection that made it, so it is created
    // through the writer.
    m_database.writer().write([](Database& database) {
        database.execute(QStringLiteral("CREATE TEMP TRIGGER refuseAnswers BEFORE INSERT ON habitPromptAnswer "
                                        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    });
    HabitPromptRow row(*m_model, m_model->prompts().first(), false);
    // Clicked directly, because answerAndWait() would time out: a refused answer never changes the
    // answered set.
    row.yesButton()->click();
    ASSERT_TRUE(m_library->errorMessage().has_value());
    EXPECT_TRUE(m_library->errorMessage()->contains(QStringLiteral("disk says no")));
    EXPECT_TRUE(m_model->savedTicks().isEmpty());
    EXPECT_EQ(m_model->prompts().size(), 1);
}

TEST_F(HabitPromptRowTest, OutsideTextReadsLiterallyAndAMissingHabitLeavesTheNameEmpty)
{
    HabitPrompt prompt = m_model->prompts().first();
    prompt.eventTitle = QStringLiteral("<b>x</b><img src=x>");
    // Filling the text with chained arg() calls would put the time into this name and give "A
    // 09:00 B".
    const Habit odd = addHabit(QStringLiteral("A %2 B"));
    prompt.habitID = odd.id;
    prompt.endedAt = berlinTime("2025-03-12 09:00");
    HabitPromptRow row(*m_model, prompt, false);
    EXPECT_EQ(row.questionLabel()->text(), QStringLiteral("Did “<b>x</b><img src=x>” happen?"));
    EXPECT_EQ(row.detailLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.detailLabel()->text(), QStringLiteral("A %2 B · ended 09:00"));

    // A fresh id matches no habit, so the name part is empty while the separator and the time
    // remain.
    prompt.habitID = QUuid::createUuid();
    HabitPromptRow orphan(*m_model, prompt, false);
    EXPECT_EQ(orphan.detailLabel()->text(), QStringLiteral(" · ended 09:00"));
}

TEST_F(HabitPromptRowTest, AnEventArrivingShowsItsPromptWithoutAClockStep)
{
    const Habit reading = addHabit(QStringLiteral("Reading"), std::nullopt, QStringLiteral("book club"));
    EXPECT_EQ(m_model->prompts().size(), 1);
    QSignalSpy spy(m_model.get(), &HabitsModel::inputsChanged);
    // The book club ends at 19:00, already past at 20:00, so its prompt is due without moving the
    // clock.
    m_service->setEvents({calendarEvent(QStringLiteral("Gym session"), "2025-03-12 17:00", 60),
                          calendarEvent(QStringLiteral("Book club"), "2025-03-12 18:00", 60)});
    m_service->emitChanged();
    settle();
    EXPECT_GE(spy.count(), 1);
    // Fatal, because the next line reads the second entry.
    ASSERT_EQ(m_model->prompts().size(), 2);
    EXPECT_EQ(m_model->prompts()[1].habitID, reading.id);
}

} // namespace
} // namespace wren
