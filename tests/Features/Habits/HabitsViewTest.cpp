/*
 * Drives the habits page as a whole: add menu, tick rows, week review, archived group, empty state
 * and editor. Tests build the model, mostly store some habits, then call makeView() and keep that
 * one view while the data or the clock changes, so they check its updates as well as its first
 * rendering. Changes go through the model or through the view's own buttons and signals, and the
 * result is read back from the widgets. Archiving is waited for in the model, because its two
 * lists change separately.
 */
#include "support/WrenTest.h"

#include "Features/Habits/AddHabitMenu.h"
#include "Features/Habits/ArchivedHabitsGroup.h"
#include "Features/Habits/HabitEditor.h"
#include "Features/Habits/HabitTickRow.h"
#include "Features/Habits/HabitsEmptyState.h"
#include "Features/Habits/HabitsHeader.h"
#include "Features/Habits/HabitsScreenFixture.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Habits/WeekReviewCard.h"
#include "Features/Shared/DisclosureButton.h"
#include "Features/Shared/SegmentedControl.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace wren {
namespace {

class HabitsViewTest : public test::HabitsScreenFixture
{
protected:
    // Needs makeModel() to have run, as it dereferences m_model. The view is not shown; tests that
    // need a window call show() themselves.
    HabitsView& makeView()
    {
        m_view = std::make_unique<HabitsView>(*m_model, m_environment);
        m_view->resize(900, 700);
        return *m_view;
    }

    /// Until both lists have it moved: the active and the archived habits come in deliveries of their own.
    void archiveAndWait(const Habit& habit)
    {
        m_model->setArchived(habit, true);
        // Matches by id, since an archived habit and an active one may bear the same name.
        const auto holds = [&](const QList<Habit>& habits) {
            return std::any_of(habits.cbegin(), habits.cend(), [&](const Habit& held) { return held.id == habit.id; });
        };
        ASSERT_TRUE(test::waitUntil([&] { return holds(m_model->archived()) && !holds(m_model->habits()); }));
    }

    // Reads the view's menu as it is now, so makeView() has to come first. Entries without a text,
    // such as plain separators, are left out in both modes.
    QStringList menuTexts(bool enabledOnly) const
    {
        QStringList texts;
        for (QAction* action : m_view->addMenu()->suggestionsMenu()->actions()) {
            // The section heading is a separator with a text; it counts as an enabled entry only in the full list.
            if (!action->text().isEmpty() && (!enabledOnly || (action->isEnabled() && !action->isSeparator())))
                texts.append(action->text());
        }
        return texts;
    }

    // As a member of the derived fixture it is destroyed before the base's members, so the view
    // does not outlive the model it refers to.
    std::unique_ptr<HabitsView> m_view;
};

// Archived habits don't count towards the cap: one archived and nine active make ten in the store,
// yet adding and restoring are still open. The tenth active habit closes both.
TEST_F(HabitsViewTest, TheCapDisablesTheMenuAndEveryRestore)
{
    makeModel();
    const Habit spare = addHabit(QStringLiteral("Spare"));
    archiveAndWait(spare);
    for (int index = 0; index < 9; ++index)
        addHabit(QStringLiteral("Habit %1").arg(index));
    HabitsView& view = makeView();
    ASSERT_EQ(view.archivedGroup()->restoreButtons().size(), 1);
    EXPECT_TRUE(view.addMenu()->isEnabled());
    EXPECT_EQ(view.addMenu()->toolTip(), QStringLiteral("Add a habit"));
    EXPECT_TRUE(view.archivedGroup()->restoreButtons().first()->isEnabled());

    addHabit(QStringLiteral("Tenth"));
    EXPECT_FALSE(view.addMenu()->isEnabled());
    EXPECT_EQ(view.addMenu()->toolTip(), QStringLiteral("You can have at most 10 habits"));
    EXPECT_FALSE(view.archivedGroup()->restoreButtons().first()->isEnabled());
}

// Both habits are stored in lower case. The archived "exercise" leaves its suggestion enabled,
// while the active "reading" disables "Reading", so letter case makes no difference.
TEST_F(HabitsViewTest, ASuggestionIsDisabledOnlyBesideAnActiveHabitOfItsName)
{
    makeModel();
    const Habit old = addHabit(QStringLiteral("exercise"));
    archiveAndWait(old);
    addHabit(QStringLiteral("reading"));
    makeView();
    EXPECT_EQ(menuTexts(false), (QStringList{"Suggestions", "Study / deep work", "Exercise", "Reading",
                                             "Sleep / wind-down", "Custom Habit…"}));
    EXPECT_EQ(menuTexts(true),
              (QStringList{"Study / deep work", "Exercise", "Sleep / wind-down", "Custom Habit…"}));
}

TEST_F(HabitsViewTest, ASuggestionIsAddedAsItIs)
{
    makeModel();
    makeView();
    for (QAction* action : m_view->addMenu()->suggestionsMenu()->actions()) {
        if (action->text() == QStringLiteral("Exercise"))
            action->trigger();
    }
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits().size() == 1; }));
    // The keyword shows that the suggestion's other fields are stored too, not just its name.
    EXPECT_EQ(m_model->habits().first().calendarKeyword, QStringLiteral("gym"));
    // The model and the view are waited for separately: the menu is read only once the page has
    // its row.
    ASSERT_TRUE(test::waitUntil([&] { return m_view->tickRows().size() == 1; }));
    EXPECT_FALSE(menuTexts(true).contains(QStringLiteral("Exercise")));
}

TEST_F(HabitsViewTest, ASuggestionTheStoreWouldRefuseIsDisabledAndNothingIsSaid)
{
    struct NameCase
    {
        const char* habit;
        bool readingEnabled;
    };
    // The store's own rule: case, accents and the ends' spaces don't make another name.
    const NameCase cases[] = {{"Réading", false}, {"READING", false}, {" reading ", false}, {"Reading list", true}};
    makeModel();
    makeView();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.habit);
        const Habit habit = addHabit(QString::fromUtf8(c.habit));
        QAction* reading = nullptr;
        for (QAction* action : m_view->addMenu()->suggestionsMenu()->actions()) {
            if (action->text() == QStringLiteral("Reading"))
                reading = action;
        }
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->isEnabled(), c.readingEnabled);
        // Clears the way for the next case: "Réading" and "READING" count as one name, so the
        // second could not be added while the first is active.
        archiveAndWait(habit);
        EXPECT_EQ(menuTexts(true).contains(QStringLiteral("Reading")), true) << "an archived habit takes no name";
    }

    // Should the store refuse anyway, nothing is added and no alert is raised.
    addHabit(QStringLiteral("Réading"));
    // Calls the action directly, since the disabled menu entry would not trigger. Index 2 is
    // "Reading", the third suggestion, which clashes with the active "Réading".
    AddHabitMenu::addSuggestion(*m_model, HabitDraft::suggestions().at(2));
    // Gives an alert or a late delivery the chance to arrive before the checks that nothing
    // happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_model->library().errorMessage(), std::nullopt);
    EXPECT_EQ(m_model->habits().size(), 1);
}

TEST_F(HabitsViewTest, TheReviewNamesTheWeekAndCountsMinimums)
{
    struct DayCase
    {
        const char* now;
        const char* title;
        const char* second;
    };
    // The week runs from Monday 10 to Sunday 16 March. At 03:30 on Monday the 17th the review
    // still shows it, because the logical day has not yet moved on from Sunday.
    const DayCase days[] = {{"2025-03-12 11:00", "Week so far", "Still to do"},
                            {"2025-03-16 23:00", "Week in review", "Slipped"},
                            {"2025-03-17 03:30", "Week in review", "Slipped"}};
    setTime("2025-03-10 11:00");
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read"));
    toggleAndWait(read, today(), HabitTick::Kind::minimum);
    setTime("2025-03-11 11:00");
    toggleAndWait(read, today(), HabitTick::Kind::minimum);
    const Habit walk = addHabitMadeAt(QStringLiteral("Walk"), "2025-03-11 09:00", 1);
    toggleAndWait(walk, today(), HabitTick::Kind::full);
    HabitsView& view = makeView();
    // One view lives through all three times, so the titles have to change with the clock alone.
    // The times ascend, as the clock is only moved forward.
    for (const DayCase& day : days) {
        SCOPED_TRACE(day.now);
        setTime(day.now);
        EXPECT_EQ(view.review()->titleLabel()->text(), QString::fromUtf8(day.title));
        EXPECT_EQ(view.review()->secondHeading()->text(), QString::fromUtf8(day.second));
        EXPECT_EQ(view.review()->rangeLabel()->text(), QStringLiteral("10 Mar to 16 Mar"));
        // Walk reached its target of 1 and is listed as held. Read has two minimum ticks of 3:
        // they count as done days, but are also named separately.
        EXPECT_EQ(view.review()->heldRows(), QStringList{QStringLiteral("Walk|1 of 1|")});
        EXPECT_EQ(view.review()->otherRows(), QStringList{QStringLiteral("Read|2 of 3|2 minimum")});
        EXPECT_FALSE(view.review()->adviceLabel()->text().isEmpty());
    }
}

TEST_F(HabitsViewTest, YesterdayMovesTheHeaderAndTheTicksOnly)
{
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read"));
    HabitsView& view = makeView();
    EXPECT_EQ(view.header()->dateLabel()->text(), QStringLiteral("Wednesday, 12 March"));
    // Button 1 is "Yesterday". The rows must take over the new day, while the review keeps to the
    // current week.
    view.header()->dayPicker()->button(1)->click();
    EXPECT_TRUE(view.showsYesterday());
    EXPECT_EQ(view.header()->dateLabel()->text(), QStringLiteral("Tuesday, 11 March"));
    ASSERT_EQ(view.tickRows().size(), 1);
    EXPECT_EQ(view.tickRows().first()->day(), yesterday());
    EXPECT_EQ(view.review()->titleLabel()->text(), QStringLiteral("Week so far"));
    Q_UNUSED(read);
}

TEST_F(HabitsViewTest, ArchiveMovesARowIntoTheCollapsedGroupAndRowsKeepTheirWidgets)
{
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read"));
    const Habit walk = addHabit(QStringLiteral("Walk"));
    HabitsView& view = makeView();
    // isHidden() is used because the view was never shown: isVisible() would be false for the
    // whole page, whatever the group's own state.
    EXPECT_TRUE(view.archivedGroup()->isHidden());
    ASSERT_EQ(view.tickRows().size(), 2);
    HabitTickRow* walkRow = view.tickRows()[1];

    // Sends the row's signal by hand in place of its menu; the view has to pass the request on to
    // the model.
    Q_EMIT view.tickRows().first()->archiveRequested(read);
    // The active and the archived habits arrive by deliveries of their own.
    ASSERT_TRUE(test::waitUntil([&] { return m_model->archived().size() == 1 && m_model->habits().size() == 1; }));
    // Runs pending deleteLater() calls now, so the checks below also hold once discarded widgets
    // are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(view.tickRows().size(), 1);
    // The same pointer as before: the remaining row is kept, not rebuilt, when another one leaves
    // the list.
    EXPECT_EQ(view.tickRows().first(), walkRow);
    EXPECT_FALSE(view.archivedGroup()->isHidden());
    EXPECT_EQ(view.archivedGroup()->disclosure()->text(), QStringLiteral("Archived habits (1)"));
    EXPECT_FALSE(view.archivedGroup()->disclosure()->isExpanded());
    Q_UNUSED(walk);
}

TEST_F(HabitsViewTest, EditRequestsOpenOneEditor)
{
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read"));
    HabitsView& view = makeView();
    view.show();
    Q_EMIT view.tickRows().first()->editRequested(read);
    ASSERT_NE(view.editor(), nullptr);
    HabitEditor* first = view.editor();
    EXPECT_EQ(first->target(), HabitEditorTarget::existing(read));
    // With an editor already open, a further request must leave that one in place, even though it
    // asks for a new habit.
    view.edit(HabitEditorTarget::makeNew());
    EXPECT_EQ(view.editor(), first);
}

TEST_F(HabitsViewTest, ADoubleClickOnTheRowEditsButOneOnItsButtonsDoesNot)
{
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read"));
    HabitsView& view = makeView();
    view.show();
    HabitTickRow* row = view.tickRows().first();
    // The button goes first, while no editor is open. After the name's double click a wrongly
    // opened editor could no longer be told apart.
    QTest::mouseDClick(row->minButton(), Qt::LeftButton);
    EXPECT_EQ(view.editor(), nullptr);
    QTest::mouseDClick(row->nameLabel(), Qt::LeftButton);
    ASSERT_NE(view.editor(), nullptr);
    EXPECT_EQ(view.editor()->target(), HabitEditorTarget::existing(read));
}

TEST_F(HabitsViewTest, TheEmptyStateStandsInForRowsAndReview)
{
    makeModel();
    HabitsView& view = makeView();
    EXPECT_FALSE(view.emptyState()->isHidden());
    EXPECT_TRUE(view.review()->isHidden());
    QStringList names;
    for (QPushButton* button : view.emptyState()->suggestionButtons())
        names.append(button->text());
    EXPECT_EQ(names, (QStringList{"Study / deep work", "Exercise", "Reading", "Sleep / wind-down"}));
    view.show();
    view.emptyState()->customButton()->click();
    ASSERT_NE(view.editor(), nullptr);
    EXPECT_TRUE(view.editor()->target().isNew());

    // The first habit swaps the empty state for the review in the living view, with the editor
    // still open.
    addHabit(QStringLiteral("Read"));
    EXPECT_TRUE(view.emptyState()->isHidden());
    EXPECT_FALSE(view.review()->isHidden());
}

} // namespace
} // namespace wren
