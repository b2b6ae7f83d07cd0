/*
 * Checks one habit's tick row over a habits model and a database: what it shows for a day, the
 * alert after missed days, and what clicks, key presses and new focus sessions change. A test sets
 * clock or sessions first where it needs them, then builds the model, stores habits and ticks
 * through the fixture's helpers, and reads the row through its accessors. The model must exist
 * before today() is called, because that asks the model for the time. Stored ticks come back with
 * a delay, so steps that change them wait on savedTicks(). One test paints the week dots straight
 * into an image, without a model.
 */
#include "support/WrenTest.h"

#include "Features/Habits/HabitTickRow.h"
#include "Features/Habits/HabitsScreenFixture.h"
#include "Features/Habits/WeekDots.h"
#include "Features/Shared/UiColor.h"
#include "support/ShownNotifications.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

// focusTick stands apart: no toggle stores it, it follows from a completed focus session.
enum class DayState { none, full, minimum, focusTick };

// The texts are read as UTF-8 because "Min ✓" is not plain ASCII.
struct TickRowCase
{
    const char* name;
    DayState state;
    const char* glyph;
    bool accent; // else secondary
    const char* help;
    const char* min;
    bool enabled;
};

class HabitTickRowTable : public test::HabitsScreenFixture, public ::testing::WithParamInterface<TickRowCase>
{
};

TEST_P(HabitTickRowTable, ShowsTheDaysTickInBothSizes)
{
    const TickRowCase& row = GetParam();
    // Has to come before makeModel(), so that the model starts with the session. Its 30 minutes
    // meet the 25 the habit asks for, so the day counts as done although nothing is toggled.
    if (row.state == DayState::focusTick)
        m_sessions = {completedSession("2025-03-12 09:00", 30)};
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Read"), row.state == DayState::focusTick ? std::optional<qint64>(25)
                                                                                          : std::nullopt);
    if (row.state == DayState::full)
        toggleAndWait(habit, today(), HabitTick::Kind::full);
    if (row.state == DayState::minimum)
        toggleAndWait(habit, today(), HabitTick::Kind::minimum);

    // The row is built after the tick is stored, so this covers the first rendering; the click
    // tests cover later changes.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        HabitTickRow view(*m_model, habit, today(), compact);
        EXPECT_EQ(view.tickGlyph(), QString::fromUtf8(row.glyph));
        EXPECT_EQ(view.tickColor(), row.accent ? UiColor::accent(view.palette()) : UiColor::secondary(view.palette()));
        EXPECT_EQ(view.tickButton()->toolTip(), QString::fromUtf8(row.help));
        EXPECT_EQ(view.minButton()->text(), QString::fromUtf8(row.min));
        EXPECT_EQ(view.tickButton()->isEnabled(), row.enabled);
        EXPECT_EQ(view.minButton()->isEnabled(), row.enabled);
        // An empty tooltip and an invalid colour are how the row says "no alert", and that holds
        // here even for the unticked day.
        EXPECT_EQ(view.toolTip(), QString());
        EXPECT_FALSE(view.alertColor().isValid());
        EXPECT_EQ(view.tickButton()->accessibleName(),
                  row.state == DayState::none ? QStringLiteral("Read, not done") : QStringLiteral("Read, done"));
    }
}

// The lambda supplies the test name's suffix, so each `name` has to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    States, HabitTickRowTable,
    ::testing::Values(TickRowCase{"none", DayState::none, "circle", false, "Done", "Min", true},
                      TickRowCase{"full", DayState::full, "checkmark.circle.fill", true, "Undo", "Min", true},
                      TickRowCase{"minimum", DayState::minimum, "circle.lefthalf.filled", true, "Done", "Min ✓", true},
                      TickRowCase{"focusTick", DayState::focusTick, "checkmark.circle.fill", true,
                                  "Ticked by your focus sessions", "Min", false}),
    [](const auto& info) { return std::string(info.param.name); });

class HabitTickRowTest : public test::HabitsScreenFixture
{
};

// Today is 12 March. A habit made on the 11th has missed one day and turns orange; one made on the
// 9th has missed the 9th, 10th and 11th and turns red. The alert colour also replaces the tick's
// usual one.
TEST_F(HabitTickRowTest, MissedDaysColourTheRowUntilTheTargetIsReached)
{
    struct AlertCase
    {
        const char* createdAt;
        qint64 target;
        const char* message; // none: no alert
        bool red;
    };
    const AlertCase cases[] = {
        {"2025-03-11 09:00", 3, "Missed yesterday. Don't miss twice.", false},
        {"2025-03-09 09:00", 3, "Missed 3 days in a row. Do the minimum today.", true},
    };
    makeModel();
    int index = 0;
    for (const AlertCase& alert : cases) {
        SCOPED_TRACE(alert.message);
        // Both habits stay active in one store, which refuses a second active habit of the same
        // name, hence the running number.
        const Habit habit = addHabitMadeAt(QStringLiteral("Habit %1").arg(++index), alert.createdAt, alert.target);
        HabitTickRow view(*m_model, habit, today(), false);
        const QColor expected = (alert.red ? UiColor::red() : UiColor::orange()).resolve(view.palette());
        EXPECT_EQ(view.alertColor(), expected);
        EXPECT_EQ(view.tickColor(), expected);
        EXPECT_EQ(view.nameLabel()->palette().color(QPalette::WindowText), expected);
        EXPECT_EQ(view.noteLabel()->text(), QString::fromUtf8(alert.message));
        EXPECT_EQ(view.toolTip(), QString::fromUtf8(alert.message));
    }
}

TEST_F(HabitTickRowTest, ReachingTheTargetClearsTheAlertAndGreensTheCompactCount)
{
    // A Monday, so the tick below lands on the first dot of the week.
    setTime("2025-03-10 11:00");
    makeModel();
    const Habit habit = addHabitMadeAt(QStringLiteral("Walk"), "2025-03-09 09:00", 1);
    toggleAndWait(habit, today(), HabitTick::Kind::full);
    // Two days missed since, but the week's one day is done.
    setTime("2025-03-13 11:00");
    HabitTickRow full(*m_model, habit, today(), false);
    HabitTickRow compact(*m_model, habit, today(), true);
    EXPECT_FALSE(full.alertColor().isValid());
    EXPECT_EQ(full.noteLabel()->text(), QStringLiteral("Bad day: One minute"));
    EXPECT_EQ(full.weekLabel()->text(), QStringLiteral("1 of 1 this week"));
    EXPECT_EQ(compact.countLabel()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(compact.countLabel()->palette().color(QPalette::WindowText), UiColor::green().resolve(compact.palette()));
    // Index 0 is Monday 10 March, the day that was ticked.
    EXPECT_EQ(compact.dots()->marks()[0], HabitTick::Kind::full);
    EXPECT_EQ(compact.nameLabel()->text(), QStringLiteral("Walk"));
    // The compact row has no week or note line at all: the accessors return null, so a caller must
    // know the row's size before using them.
    EXPECT_EQ(compact.weekLabel(), nullptr);
    EXPECT_EQ(compact.noteLabel(), nullptr);
}

TEST_F(HabitTickRowTest, ClicksCycleTheTickAndYesterdayChangesOnlyItsOwnDay)
{
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Read"));
    HabitTickRow view(*m_model, habit, today(), false);
    // Compares with a copy of the ticks taken before the click, so adding and removing a tick both
    // end the wait, while a click that changes nothing fails it.
    const auto clickAndWait = [&](QAbstractButton* button) {
        const QList<HabitTick> before = m_model->savedTicks();
        button->click();
        ASSERT_TRUE(test::waitUntil([&] { return m_model->savedTicks() != before; }));
    };

    clickAndWait(view.tickButton());
    EXPECT_EQ(view.tickGlyph(), QStringLiteral("checkmark.circle.fill"));
    clickAndWait(view.tickButton());
    EXPECT_EQ(view.tickGlyph(), QStringLiteral("circle"));
    // The day is empty again at this point. A second click on the same button takes its own tick
    // back, which is why no saved tick is left afterwards.
    clickAndWait(view.minButton());
    EXPECT_EQ(view.minButton()->text(), QStringLiteral("Min ✓"));
    clickAndWait(view.minButton());
    EXPECT_EQ(view.minButton()->text(), QStringLiteral("Min"));
    EXPECT_TRUE(m_model->savedTicks().isEmpty());

    // Moves the living row to another day instead of building a new one, so the buttons must act
    // on the new day from here on.
    view.setDay(yesterday());
    clickAndWait(view.tickButton());
    EXPECT_EQ(m_model->kind(habit, yesterday()), HabitTick::Kind::full);
    EXPECT_EQ(m_model->kind(habit, today()), std::nullopt);
    // The week line still counts the current week: yesterday is in it.
    EXPECT_EQ(view.weekLabel()->text(), QStringLiteral("1 of 3 this week"));
}

TEST_F(HabitTickRowTest, NewInputsReRenderTheFocusTickWithoutAClockStep)
{
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Study"), 25);
    HabitTickRow view(*m_model, habit, today(), false);
    EXPECT_EQ(view.tickGlyph(), QStringLiteral("circle"));
    // The sessions are swapped under a living model and the signal is sent by hand. The checks
    // follow without a turn of the event loop, so the row has to be up to date when the emit
    // returns.
    m_sessions = {completedSession("2025-03-12 09:00", 30)};
    Q_EMIT m_model->inputsChanged();
    EXPECT_EQ(view.tickGlyph(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(view.tickButton()->isEnabled());
}

TEST(WeekDotsPaint, FillsEachDayByItsKind)
{
    QImage image(80, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const DotColors colors{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    // Marks 2 to 6 stay as constructed and must be painted as days without a tick.
    WeekMarks marks;
    marks[0] = HabitTick::Kind::full;
    marks[1] = HabitTick::Kind::minimum;
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        paintWeekDots(painter, QRectF(0, 0, 80, 10), marks, colors);
    }
    // Dots lie 9 pixels apart with the first centred at x = 3, so the seventh (index 6) is at 3 +
    // 54 = 57.
    const auto centre = [&](int index) { return image.pixelColor(3 + index * 9, 5); };
    EXPECT_EQ(centre(0), colors.full);
    EXPECT_EQ(centre(1), colors.minimum);
    for (int index = 2; index < 7; ++index)
        EXPECT_EQ(centre(index), colors.none) << index;
    // Nothing past the seventh dot.
    EXPECT_EQ(image.pixelColor(70, 5), QColor(Qt::white));

    // A second painting with the same input must match pixel for pixel, so nothing kept from the
    // first call may alter the result.
    QImage again(image.size(), image.format());
    again.fill(Qt::white);
    {
        QPainter painter(&again);
        paintWeekDots(painter, QRectF(0, 0, 80, 10), marks, colors);
    }
    EXPECT_EQ(again, image);
}

// Space on a focused tick renames it ("Meditate, done"), which readers do not speak: the new name is told as a
// notice, and only to the keyboard that ticked.
TEST_F(HabitTickRowTest, ATickFromTheKeyboardIsTold)
{
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Meditate"));
    HabitTickRow view(*m_model, habit, today(), false);
    view.show();
    // A widget gets the application's focus only in the active window; without this the check on
    // focusWidget() below would stop the test.
    QApplication::setActiveWindow(&view);
    view.tickButton()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view.tickButton());
    // Created after the focus has moved, so that only what the key presses cause is recorded.
    test::ShownNotifications told;
    const auto pressAndWait = [&](QWidget* button) {
        const QList<HabitTick> before = m_model->savedTicks();
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(test::waitUntil([&] { return m_model->savedTicks() != before; }));
    };

    pressAndWait(view.tickButton());
    pressAndWait(view.tickButton());
    view.minButton()->setFocus(Qt::TabFocusReason);
    pressAndWait(view.minButton());
    EXPECT_EQ(told.names(), (QStringList{QStringLiteral("Meditate, done"), QStringLiteral("Meditate, not done"),
                                         QStringLiteral("Meditate, done")}));

    // Ticked elsewhere (the home card's row) while the keyboard is not on this row: nothing.
    view.minButton()->clearFocus();
    // Takes back the minimum set by the last key press, so the row's state does change; the count
    // staying at 3 shows that the change went untold.
    toggleAndWait(habit, today(), HabitTick::Kind::minimum);
    EXPECT_EQ(told.names().size(), 3);
}

} // namespace
} // namespace wren
