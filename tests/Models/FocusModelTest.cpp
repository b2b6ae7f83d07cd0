/*
 * Runs FocusModel over a temporary database with recording services that all append to one string
 * list, so a test can compare the order of calls across notifier, feedback, music and monitors.
 * The tests drive sessions through the model's SessionController and read the effects from the
 * log, the stored rows and the model's own lists. Those lists are filled by database watches and
 * arrive later, so tests wait for them, while stored rows can be read at once. Time comes from a
 * wall clock and a tick counter that only the test moves.
 */
#include "support/WrenTest.h"

#include "Models/FeatureModelFixture.h"
#include "Models/FocusModel.h"
#include "Models/FocusServices.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/GroupDraft.h"
#include "WrenStore/Queries.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace wren;
using test::waitUntil;

namespace {

// A warning without a site is logged with a dash, as in "warning 10 -".
QString siteText(const std::optional<QString>& site)
{
    return site.value_or(QStringLiteral("-"));
}

class RecordingNotifier final : public FocusServices::Notifier
{
public:
    explicit RecordingNotifier(QStringList& log) : m_log(log) {}

    void showWarning(int seconds, const std::optional<QString>& site) override
    {
        m_log << QStringLiteral("warning %1 %2").arg(seconds).arg(siteText(site));
    }
    void clearWarning() override { m_log << QStringLiteral("clear warning"); }
    void requestPermission() override { m_log << QStringLiteral("permission"); }

private:
    // Held by reference, so the list must outlive every recorder.
    QStringList& m_log;
};

class RecordingFeedback final : public FocusServices::Feedback
{
public:
    explicit RecordingFeedback(QStringList& log) : m_log(log) {}

    void countdownBeep(int number) override { m_log << QStringLiteral("beep %1").arg(number); }
    void sessionStarted(int minutes, bool announce) override
    {
        m_log << QStringLiteral("started %1 %2").arg(minutes).arg(announce ? "announced" : "quiet");
    }
    void sessionEnded(const TimerState& state) override
    {
        // Empty unless a test sets it, and calling an empty std::function would throw.
        if (onEnded)
            onEnded();
        m_log << QStringLiteral("ended ") + toString(state.kind());
    }

    /// Runs at the start of `sessionEnded`, before the sound would play.
    std::function<void()> onEnded;

private:
    QStringList& m_log;
};

class RecordingMusic final : public FocusServices::Music
{
public:
    explicit RecordingMusic(QStringList& log) : m_log(log) {}

    void setOnExternalAppChanged(std::function<void(const QSet<QString>&)> onExternalAppChanged) override
    {
        // The model passes an empty function when it is destroyed. The fixture shares ownership of
        // this object, which therefore outlives the model and must not keep a hook into it.
        m_hook = std::move(onExternalAppChanged);
        m_log << (m_hook ? QStringLiteral("music hook") : QStringLiteral("music hook cleared"));
    }
    void publishExternalApp() override
    {
        m_log << QStringLiteral("music publish");
        // Repeats the current set, so ids put in `external` before the model exists reach it
        // during construction.
        publish(external);
    }
    void start() override { m_log << QStringLiteral("music start"); }
    void sessionStateChanged(const TimerState& state) override
    {
        m_log << QStringLiteral("music state ") + toString(state.kind());
    }

    /// As the music controller does when the source or the switch changes.
    void publish(const QSet<QString>& ids)
    {
        // When called from publishExternalApp(), `ids` is `external` itself; assigning a QSet to
        // itself changes nothing.
        external = ids;
        if (m_hook)
            m_hook(ids);
    }

    QSet<QString> external;

private:
    QStringList& m_log;
    std::function<void(const QSet<QString>&)> m_hook;
};

class RecordingMonitor final : public FocusServices::Monitor
{
public:
    // The name tells the two monitors apart in the shared log, as in "app monitor start" and "site
    // monitor start".
    RecordingMonitor(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}

    void start() override { m_log << m_name + QStringLiteral(" start"); }
    void sessionRunning() override { m_log << m_name + QStringLiteral(" running"); }

private:
    QStringList& m_log;
    QString m_name;
};

/// The model over the temp-folder database with recording services that share one call log, and a steady clock
/// whose wall time and tick counter the test moves.
class FocusModelTest : public test::FeatureModelFixture
{
protected:
    // The wall clock starts at the fixture clock's time, so times written through either agree at
    // first.
    FocusModelTest() : m_music(std::make_shared<RecordingMusic>(m_log)), m_wall(m_clock.now())
    {
        // Each factory logs when it runs, which makes the order of construction visible.
        m_services.makeNotifier = [this](const QString& identifier) {
            m_log << QStringLiteral("notifier ") + identifier;
            return std::make_unique<RecordingNotifier>(m_log);
        };
        m_services.makeFeedback = [this] {
            m_log << QStringLiteral("feedback");
            auto feedback = std::make_unique<RecordingFeedback>(m_log);
            // The model takes ownership. This pointer is valid only while that model lives and is
            // set again when the next one is made.
            m_feedback = feedback.get();
            return feedback;
        };
        m_services.music = m_music;
        m_services.makeAppMonitor = [this](FocusInputs&) {
            m_log << QStringLiteral("app monitor");
            return std::make_unique<RecordingMonitor>(m_log, QStringLiteral("app monitor"));
        };
        m_services.makeSiteMonitor = [this](FocusInputs&) {
            m_log << QStringLiteral("site monitor");
            return std::make_unique<RecordingMonitor>(m_log, QStringLiteral("site monitor"));
        };
        // Asked only while a session runs: an idle tick reads the steady clock and nothing else.
        m_services.idleSeconds = [] { return 0.0; };
        // Only the first reading is logged; it marks the point in construction where the model
        // first needs the time.
        m_services.wall = [this] {
            if (!m_clockMade) {
                m_clockMade = true;
                m_log << QStringLiteral("clock");
            }
            return m_wall;
        };
        // m_model is still null while the FocusModel constructor runs, because makeModel() assigns
        // it afterwards. Readings made during construction are therefore not taken for a tick.
        m_services.ticks = [this] {
            // The first reading after construction comes from the first tick.
            if (m_model && !m_ticked) {
                m_ticked = true;
                m_log << QStringLiteral("first tick");
            }
            return m_ticks;
        };
    }

    FocusModel& makeModel()
    {
        // The new model is built before the assignment destroys an old one. A test that reopens
        // must reset m_model first, or the old model's destructor would clear the music hook that
        // the new one has just set.
        m_model = std::make_unique<FocusModel>(m_database, *m_library, m_services, m_environment);
        return *m_model;
    }

    SessionController& controller() { return m_model->controller(); }

    /// Moves the steady counter and the wall clock by the same amount.
    void elapse(double seconds)
    {
        // The counter is in nanoseconds: elapse(60) adds 60,000,000,000. Pass no negative value,
        // as its conversion to an unsigned type is undefined. The fixture's m_clock does not move.
        m_ticks += static_cast<std::uint64_t>(seconds * 1e9);
        m_wall += seconds;
    }

    QList<FocusSession> storedSessions()
    {
        // Reads through the writer, so a row just stored is seen without waiting for the model's
        // lists.
        return m_database.writer().read([](Database& database) { return Queries::focusSessions(database); });
    }

    QList<Unlock> storedUnlocks()
    {
        return m_database.writer().read([](Database& database) { return Queries::unlocks(database); });
    }

    bool owns(TreeSpecies species) const
    {
        // Unlocks hold the species as text, and one of them, "welcome-bonus", is no tree at all,
        // so the comparison is made on strings.
        return std::any_of(m_model->unlocks().begin(), m_model->unlocks().end(),
                           [&](const Unlock& unlock) { return unlock.species == toString(species); });
    }

    // Declared before the music, the services and the model. Members are destroyed in reverse
    // order, so the line that the dying model logs still finds a live list.
    QStringList m_log;
    std::shared_ptr<RecordingMusic> m_music;
    FocusServices m_services;
    RecordingFeedback* m_feedback = nullptr;
    Instant m_wall;
    // Five seconds, in the nanoseconds that elapse() adds.
    std::uint64_t m_ticks = 5'000'000'000;
    bool m_clockMade = false;
    bool m_ticked = false;
    std::unique_ptr<FocusModel> m_model;
};

TEST_F(FocusModelTest, ConstructionRunsInOrderAndTicksOnlyAfterEveryHook)
{
    makeModel();
    // The first tick can be logged only after makeModel() has returned, and the unlocks come from
    // a watch, so both need a wait.
    ASSERT_TRUE(waitUntil([&] { return m_ticked && !m_model->unlocks().isEmpty(); }));
    // The whole log is compared: the monitors are made before the music hook is set but started
    // only after the music has its first state, and the tick comes last, when everything it may
    // call is in place.
    EXPECT_EQ(m_log, QStringList({"notifier wrenfold.grace-warning", "feedback", "clock", "app monitor", "site monitor",
                                  "music hook", "music publish", "music start", "music state idle", "app monitor start",
                                  "site monitor start", "first tick"}));
    EXPECT_EQ(m_model->unlocks().size(), 1); // the welcome bonus

    m_model.reset();
    EXPECT_EQ(m_log.last(), "music hook cleared");
}

TEST_F(FocusModelTest, ASessionThatEndedWhileClosedIsStoredOnceWithoutEndFeedback)
{
    const Instant now = m_clock.now();
    // The plan began 3600 seconds ago and lasts 1500, so it ended 2100 seconds ago, the end time
    // saved with it. The app was closed at that moment.
    UserDefaultsTimerStateStore(m_defaults)
        .save(TimerState::running(PlannedSession(QUuid::createUuid(), now - 3600.0, 1500.0), now - 2100.0));

    makeModel();
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Completed);
    // Read without a wait: the row must already be written when the constructor returns.
    EXPECT_EQ(storedSessions().size(), 1);
    EXPECT_FALSE(m_log.filter(QStringLiteral("ended")).size());

    // A second launch over the same defaults and database must add neither another session nor
    // another welcome bonus.
    m_model.reset();
    makeModel();
    EXPECT_EQ(storedSessions().size(), 1);
    const QList<Unlock> unlocks = storedUnlocks();
    EXPECT_EQ(std::count_if(unlocks.begin(), unlocks.end(),
                            [](const Unlock& unlock) { return unlock.species == "welcome-bonus"; }),
              1);
    ASSERT_TRUE(waitUntil([&] { return m_model->sessions().size() == 1; }));
}

TEST_F(FocusModelTest, TheGraceWarningAlwaysSaysTenSeconds)
{
    makeModel();
    controller().start(25, false);
    // An app that is not allowed starts the grace time and gives the first warning.
    controller().frontmostAppChanged(QStringLiteral("com.example.game"));
    // Calls the hook directly with only 3 seconds left; the second warning must still say 10.
    controller().onGraceStarted(controller().now() + 3.0);
    EXPECT_EQ(m_log.filter(QRegularExpression(QStringLiteral("^warning"))),
              QStringList({"warning 10 -", "warning 10 -"}));

    controller().giveUp();
    EXPECT_TRUE(m_log.contains("clear warning"));
}

TEST_F(FocusModelTest, SiteChecksAreWokenEachTimeASessionRuns)
{
    makeModel();
    // Drops the lines from construction, so that only the session's own calls are compared.
    m_log.clear();
    controller().start(25, false);
    controller().pause();
    controller().resume();
    controller().giveUp();
    // Start and resume each wake the site monitor; pause and give up do not. The pattern would
    // match the app monitor as well, so the list also shows that it is not woken.
    EXPECT_EQ(m_log.filter(QRegularExpression(QStringLiteral("monitor running$"))),
              QStringList({"site monitor running", "site monitor running"}));
}

TEST_F(FocusModelTest, PermissionIsAskedAtTheFirstStartOnlyAndBeforeTheStartSound)
{
    makeModel();
    m_log.clear();
    controller().start(25, true);
    controller().giveUp();
    // Giving up leaves a failed result, which is dismissed before the next start.
    controller().dismissResult();
    controller().start(30, false);

    QStringList asked = m_log.filter(QRegularExpression(QStringLiteral("^(permission|started)")));
    EXPECT_EQ(asked, QStringList({"permission", "started 25 announced", "started 30 quiet"}));
}

TEST_F(FocusModelTest, AnEndedSessionIsStoredBeforeItsFeedback)
{
    makeModel();
    // Tells a callback that did not run (-1) from one that ran with nothing stored (0).
    qsizetype storedAtFeedback = -1;
    m_feedback->onEnded = [&] { storedAtFeedback = storedSessions().size(); };
    controller().start(25, false);
    elapse(60);
    controller().giveUp();

    EXPECT_EQ(storedAtFeedback, 1);
    EXPECT_TRUE(m_log.contains("ended failed"));
    EXPECT_FALSE(m_library->errorMessage());
}

TEST_F(FocusModelTest, AFailedRecordIsReportedAndTheFeedbackStillPlays)
{
    makeModel();
    m_database.writer().write([](Database& database) {
        // A TEMP trigger exists only on the connection that made it, so it has to be created on
        // the writer, which stores the session. It aborts inserts into this one table and leaves
        // the others working.
        database.execute(QStringLiteral("CREATE TEMP TRIGGER failInsert BEFORE INSERT ON focusSession "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    controller().start(25, false);
    controller().giveUp();

    ASSERT_TRUE(m_library->errorMessage());
    // Only the beginning is compared, as the rest is the database's own message.
    EXPECT_TRUE(m_library->errorMessage()->startsWith("Your session couldn't be saved: "))
        << m_library->errorMessage()->toStdString();
    EXPECT_TRUE(m_log.contains("ended failed"));
    EXPECT_TRUE(storedSessions().isEmpty());
}

TEST_F(FocusModelTest, ASpeciesNoLongerOwnedFallsBackToOak)
{
    makeModel();
    // Without this wait the first unlock list could arrive after the selection below and cause the
    // fallback before the purchase does.
    ASSERT_TRUE(waitUntil([&] { return !m_model->unlocks().isEmpty(); }));
    // The controller accepts a species that was not bought; the check against the unlocks is made
    // when a new list arrives.
    controller().setSelectedSpecies(TreeSpecies::cherry);

    m_database.buy(TreeSpecies::daisy, m_clock.now()); // any new purchase list runs the rule
    ASSERT_TRUE(waitUntil([&] { return owns(TreeSpecies::daisy); }));
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::oak);
}

TEST_F(FocusModelTest, BuyingSelectsTheSpeciesAndARefusalChangesNothing)
{
    makeModel();
    // No value means bought; a refusal returns the text to show.
    EXPECT_EQ(m_model->buy(TreeSpecies::daisy), std::nullopt);
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::daisy);
    ASSERT_TRUE(waitUntil([&] { return owns(TreeSpecies::daisy); }));

    // Moves the selection away from daisy, so a refused purchase that still selected it would be
    // noticed.
    controller().setSelectedSpecies(TreeSpecies::oak);
    EXPECT_EQ(m_model->buy(TreeSpecies::daisy), QStringLiteral("You already own it."));
    EXPECT_EQ(m_model->buy(TreeSpecies::pine), QStringLiteral("You need 20 more coins.")); // 100 - 20 left
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::oak);
    // A refusal is told through the return value only and is not reported as a library error.
    EXPECT_FALSE(m_library->errorMessage());
}

TEST_F(FocusModelTest, AnArchivedCourseIsNoLongerSelectableButStillNamesTheSession)
{
    makeModel();
    const ItemGroup course =
        m_database.addGroup(GroupDraft(QStringLiteral("Linear Algebra"), QString(), 3), m_clock.now());
    ASSERT_TRUE(waitUntil([&] { return !m_library->activeGroups().isEmpty(); }));
    controller().setSelectedGroupID(course.id);
    controller().start(25, false);
    EXPECT_EQ(m_model->selectedCourse(), course);

    m_database.setGroupArchived(course.id, true, m_clock.now());
    // Waits for both lists: the course has to leave the active one and be present in the archived
    // one, where the session can still find its name.
    ASSERT_TRUE(
        waitUntil([&] { return m_library->activeGroups().isEmpty() && !m_library->archivedGroups().isEmpty(); }));
    EXPECT_EQ(m_model->selectedCourse(), std::nullopt);
    ASSERT_TRUE(m_model->sessionCourse());
    // Only the id is compared, because the archived course no longer equals the copy taken before.
    EXPECT_EQ(m_model->sessionCourse()->id, course.id);
}

class FocusModelClockTest : public FocusModelTest, public ::testing::WithParamInterface<double>
{
};

// A running session counts by the ticks: after one elapsed second 1499 remain, whether the wall
// clock jumped 300 seconds forward or back. Once idle, the next tick takes over the wall time,
// jump included.
TEST_P(FocusModelClockTest, AWallClockJumpMovesOnlyTheIdleClock)
{
    const double jump = GetParam();
    makeModel();
    controller().start(25, false);
    elapse(1);
    // Moves the wall clock alone, where elapse() moves both.
    m_wall += jump;
    controller().tick();
    EXPECT_DOUBLE_EQ(controller().remaining(), 25 * 60 - 1);

    controller().giveUp();
    controller().dismissResult();
    elapse(1);
    controller().tick();
    EXPECT_DOUBLE_EQ(controller().now().unixSeconds(), m_wall.unixSeconds());
}

INSTANTIATE_TEST_SUITE_P(PlusAndMinusFiveMinutes, FocusModelClockTest, ::testing::Values(300.0, -300.0));

TEST_F(FocusModelTest, TheMusicAppsBundleIDsAreAllowedWhileItPublishesThem)
{
    // Set before the model is made, so it arrives through the publish call during construction.
    m_music->external = {QStringLiteral("spotify")};
    makeModel();
    EXPECT_EQ(controller().extraAllowedBundleIDs(), QSet<QString>({"spotify"}));

    // Publishing replaces the earlier set instead of adding to it, so an empty one takes the
    // permission away.
    m_music->publish({});
    EXPECT_TRUE(controller().extraAllowedBundleIDs().isEmpty());
}

} // namespace
