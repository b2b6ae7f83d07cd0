/*
 * Drives SetupModel on top of the database, library and calendar that the fixture provides, and
 * checks when its sheet shows, how its steps move, which flags it stores and what its checklist
 * offers. The models are built in order, the calendar first, then the habits, then the setup model
 * that is handed both. The launch check answers some time after construction, so tests wait for
 * isLoaded() before they judge the result. A flag written to m_defaults before construction acts
 * as one left by an earlier launch.
 */
#include "support/WrenTest.h"

#include "Models/FeatureModelFixture.h"
#include "Models/HabitsModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/Focus/PlannedSession.h"
#include "WrenCore/Focus/TimerState.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace wren;
using test::waitUntil;

namespace {

class SetupModelTest : public test::FeatureModelFixture
{
protected:
    // Returns after the launch check has answered, so data or flags that should influence that
    // check have to be stored before this call.
    void makeModels(CalendarAccess access = CalendarAccess::notAsked)
    {
        makeCalendar(access);
        m_habits = std::make_unique<HabitsModel>(
            m_database, *m_library, [] { return QList<FocusSession>(); }, *m_calendar, m_environment);
        makeSetup();
    }

    /// The model with both first answers in: the data check (asked off the main thread) and has-captured.
    void makeSetup()
    {
        makeSetupUnloaded();
        // A failed wait leaves only this function; the calling test goes on, because ASSERT
        // returns from the function it is written in.
        ASSERT_TRUE(waitUntil([&] { return m_setup->isLoaded(); }));
    }

    void makeSetupUnloaded()
    {
        // On a repeated call the new model is built before the old one is destroyed, so for a
        // moment both exist on the same database.
        m_setup = std::make_unique<SetupModel>(m_database, *m_library, *m_calendar, *m_habits, m_environment);
    }

    // Declared before m_setup so that it outlives it: members are destroyed in reverse order, and
    // the setup model is built on this one.
    std::unique_ptr<HabitsModel> m_habits;
    std::unique_ptr<SetupModel> m_setup;
};

TEST_F(SetupModelTest, emptyDatabaseShowsTheSheetAtWelcome)
{
    makeModels();
    EXPECT_TRUE(m_setup->isShowing());
    EXPECT_EQ(m_setup->step(), SetupStep::welcome);
    EXPECT_FALSE(m_setup->hasCaptured());
}

TEST_F(SetupModelTest, launchCheckAnswersLaterAndNeverOverrulesTheStudent)
{
    makeCalendar(CalendarAccess::notAsked);
    m_habits = std::make_unique<HabitsModel>(
        m_database, *m_library, [] { return QList<FocusSession>(); }, *m_calendar, m_environment);

    // Nothing waits for the data: the sheet opens when the answer comes.
    makeSetupUnloaded();
    EXPECT_FALSE(m_setup->isShowing());
    EXPECT_FALSE(m_setup->isLoaded());
    // Attached after construction and before the wait, so the count of 1 is the opening that the
    // answer causes.
    QSignalSpy showing(m_setup.get(), &SetupModel::isShowingChanged);
    ASSERT_TRUE(waitUntil([&] { return m_setup->isLoaded(); }));
    EXPECT_TRUE(m_setup->isShowing());
    EXPECT_EQ(showing.count(), 1);

    // Closed (or opened) before the answer came: the answer changes nothing.
    makeSetupUnloaded();
    // The sheet is already closed here, so the value does not change. The call alone must count as
    // the student's choice, or the answer would open the sheet for this empty database.
    m_setup->setShowing(false);
    ASSERT_TRUE(waitUntil([&] { return m_setup->isLoaded(); }));
    EXPECT_FALSE(m_setup->isShowing());

    // Finished before: nothing is asked, and the model is loaded with its has-captured answer.
    m_defaults.set(SetupModel::finishedKey, true);
    makeSetup();
    EXPECT_FALSE(m_setup->isShowing());
}

struct DataCase
{
    const char* name;
    // Writes the data straight into the database, before any model exists.
    std::function<void(AppDatabase&, Instant)> store;
};

class SetupDataTest : public SetupModelTest, public ::testing::WithParamInterface<DataCase>
{
};

TEST_P(SetupDataTest, anyDataKeepsTheSheetClosed)
{
    GetParam().store(m_database, m_clock.now());
    makeModels();
    EXPECT_FALSE(m_setup->isShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SetupDataTest,
    ::testing::Values(
        DataCase{"archivedCourse",
                 [](AppDatabase& db, Instant now) {
                     const ItemGroup group = db.addGroup(GroupDraft(QStringLiteral("Old"), QString(), {}), now);
                     // No active course is left after this; the archived one alone has to count as
                     // data.
                     db.setGroupArchived(group.id, true, now);
                 }},
        DataCase{"deletedItem",
                 [](AppDatabase& db, Instant now) {
                     ItemDraft draft;
                     draft.title = QStringLiteral("Gone");
                     // The item is deleted as soon as it is added, so a deleted item alone has to
                     // keep the sheet closed.
                     db.deleteItem(db.addItem(draft, std::nullopt, now).id, now);
                 }},
        DataCase{"session",
                 [](AppDatabase& db, Instant now) {
                     // Starts 1500 seconds ago and lasts 1500 seconds, so it is complete exactly
                     // at now.
                     const PlannedSession session(QUuid::createUuid(), now - 1500.0, 1500.0);
                     ASSERT_TRUE(db.recordSession(TimerState::completed(session, now)));
                 }},
        DataCase{"habit",
                 [](AppDatabase& db, Instant now) {
                     db.addHabit(HabitDraft(QStringLiteral("Read"), QString(), 3, QStringLiteral("x"), QString()),
                                 now);
                 }}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST_F(SetupModelTest, stepsMoveOneAtATimeAndFinishAtDone)
{
    makeModels();
    m_setup->back();
    EXPECT_EQ(m_setup->step(), SetupStep::welcome);
    // Skips ahead to the step just before done. Arriving at done stores nothing yet, as the flag
    // check below shows.
    m_setup->open(SetupStep::capture);
    m_setup->next();
    EXPECT_EQ(m_setup->step(), SetupStep::done);
    EXPECT_FALSE(m_defaults.boolValue(SetupModel::finishedKey));

    // Calling next() on the last step is what finishes: the step stays, the sheet closes and the
    // flag is stored.
    m_setup->next();
    EXPECT_EQ(m_setup->step(), SetupStep::done);
    EXPECT_FALSE(m_setup->isShowing());
    EXPECT_TRUE(m_defaults.boolValue(SetupModel::finishedKey));

    m_setup->back();
    EXPECT_EQ(m_setup->step(), SetupStep::capture);
}

TEST_F(SetupModelTest, openAfterFinishShowsTheStep)
{
    m_defaults.set(SetupModel::finishedKey, true);
    makeModels();
    EXPECT_FALSE(m_setup->isShowing());
    // The finished flag only holds back the automatic opening; an explicit open() still shows the
    // sheet.
    m_setup->open(SetupStep::calendars);
    EXPECT_TRUE(m_setup->isShowing());
    EXPECT_EQ(m_setup->step(), SetupStep::calendars);
}

TEST_F(SetupModelTest, cardDismissedPersistsAcrossLaunches)
{
    makeModels();
    EXPECT_FALSE(m_setup->cardDismissed());
    m_setup->setCardDismissed(true);
    EXPECT_TRUE(m_defaults.boolValue(SetupModel::cardDismissedKey));
    // The second model shares nothing with the first but what was stored, so the value read below
    // must come from there.
    m_setup.reset();
    makeSetup();
    EXPECT_TRUE(m_setup->cardDismissed());
}

TEST_F(SetupModelTest, checklistOffersLecturesOnlyOnceCalendarsAreConnected)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    makeModels(CalendarAccess::granted);
    settleFirstLoad();
    QList<SetupChecklist::Task> open = m_setup->checklist().open;
    EXPECT_TRUE(open.contains(SetupChecklist::Task::chooseLectures));
    EXPECT_FALSE(open.contains(SetupChecklist::Task::connectCalendars));

    m_service->setAccess(CalendarAccess::denied);
    // The changed access reaches the checklist through the calendar model, so that has to reload
    // and settle first. The two tasks then trade places.
    m_calendar->reload();
    settle();
    open = m_setup->checklist().open;
    EXPECT_TRUE(open.contains(SetupChecklist::Task::connectCalendars));
    EXPECT_FALSE(open.contains(SetupChecklist::Task::chooseLectures));
}

TEST_F(SetupModelTest, firstCaptureSetsHasCaptured)
{
    makeModels();
    EXPECT_TRUE(m_setup->checklist().open.contains(SetupChecklist::Task::captureTask));
    ASSERT_FALSE(m_library->capture(QStringLiteral("essay draft"), Item::Kind::task).failure.has_value());
    // The capture itself succeeds at once, but the model learns of it later, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return m_setup->hasCaptured(); }));
    EXPECT_FALSE(m_setup->checklist().open.contains(SetupChecklist::Task::captureTask));
}

} // namespace
