/*
 * Checks the diagnostics report that DiagnosticsGatherer reads out of an AppModel, and the text
 * helpers behind it. The model tests set their inputs on the fixture first (refused shortcuts,
 * login item, database contents), then make the model, bring it into the wanted state and gather
 * last. States are compared as one ordered list where the whole report matters and looked up by
 * label where a single line does. The text tests call static functions and need no model.
 */
#include "Models/AppModelFixture.h"

#include "Models/DataModel.h"
#include "Models/DiagnosticsGatherer.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"

#include <QDir>

namespace wren::test {
namespace {

using States = QList<std::pair<QString, QString>>;

class DiagnosticsGathererTest : public AppModelFixture
{
protected:
    // Build strings, home folder and calendar are fixed here, so the expected texts do not depend
    // on the machine that runs the tests.
    Diagnostics gather(const AppModel& model) const
    {
        return DiagnosticsGatherer({QStringLiteral("1.2.0"), QStringLiteral("abc123"), QStringLiteral("Linux")},
                                   QStringLiteral("/home/ada"), berlin())
            .gather(model);
    }

    // Returns the first value with this label. A missing label gives a visible marker, so a prefix
    // check fails with readable text.
    static QString state(const Diagnostics& report, const QString& label)
    {
        for (const auto& [key, value] : report.states) {
            if (key == label)
                return value;
        }
        return QStringLiteral("<missing>");
    }
};

TEST_F(DiagnosticsGathererTest, FailedDatabaseGivesOnlyTheTwoAlwaysLines)
{
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    {
        // The returned AppDatabase is a temporary that is gone at the end of this statement. The
        // block then closes the second connection too, before makeModel() opens the same file.
        AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        Database database(paths().database());
        // A migration recorded as applied that open() did not record itself: with this row in
        // place the model ends up with a databaseFailure().
        database.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES ('v99')"));
    }
    m_refusedShortcuts = {CaptureShortcut::optionSpace}; // never asked: there is no hot key
    auto model = makeModel();
    ASSERT_TRUE(model->databaseFailure());

    const Diagnostics report = gather(*model);
    EXPECT_EQ(report.appVersion, QStringLiteral("1.2.0"));
    EXPECT_TRUE(report.databaseVersions.isEmpty());
    EXPECT_TRUE(report.counts.isEmpty());
    EXPECT_TRUE(report.recentErrors.isEmpty());
    // The shortcut is in the refused set, yet its line has no "taken by another app" suffix,
    // unlike in the ready case below.
    EXPECT_EQ(report.states, (States{{"Capture shortcut", "Alt+Space"}, {"Open at login", "off"}}));
}

TEST_F(DiagnosticsGathererTest, ReadyDatabaseReportsEveryAreaInOrder)
{
    m_refusedShortcuts = {CaptureShortcut::optionSpace};
    loginItem().setState(true);
    auto model = makeModel();
    ASSERT_NE(model->database(), nullptr);
    settle();
    model->library()->setErrorMessage(QStringLiteral("Disk full"));

    const Diagnostics report = gather(*model);
    EXPECT_EQ(report.databaseVersions, model->database()->appliedMigrations());
    // An empty database still reports every area with a zero, in this order.
    QList<std::pair<QString, qint64>> expectedCounts{
        {"courses", 0}, {"items", 0}, {"focus sessions", 0}, {"habits", 0}, {"captures", 0}};
    EXPECT_EQ(report.counts, expectedCounts);
    // The number of allowed apps is read from the controller, so a change to the default list does
    // not break this test.
    EXPECT_EQ(
        report.states,
        (States{{"Calendars", "not asked, 0 calendars, 0 for lectures"},
                {"Capture shortcut", "Alt+Space (taken by another app)"},
                {"Focus", "idle, " + QString::number(model->focus()->controller().allowedApps().bundleIDs.size()) +
                              " allowed apps, site blocking on"},
                {"Backups", "0, latest none, extra folder no"},
                {"Open at login", "on"}}));
    EXPECT_EQ(report.recentErrors, QStringList{"Disk full"});
}

// A paused session still reads as "session running"; a completed one already reads as "idle", even
// before its result is dismissed.
TEST_F(DiagnosticsGathererTest, FocusLineCountsOnlyRunningAndPausedAsASession)
{
    auto model = makeModel();
    SessionController& controller = model->focus()->controller();
    controller.start(25, false);
    controller.pause();
    EXPECT_TRUE(state(gather(*model), QStringLiteral("Focus")).startsWith(QStringLiteral("session running, ")));

    controller.resume();
    // The clock stood still through start, pause and resume, so all 1500 seconds remain. Advancing
    // 1501 passes the end by one second, and tick() then finds the session completed.
    advance(25 * 60 + 1);
    controller.tick();
    ASSERT_EQ(controller.state().kind(), TimerState::Kind::Completed);
    EXPECT_TRUE(state(gather(*model), QStringLiteral("Focus")).startsWith(QStringLiteral("idle, ")));
}

// A match must end at a folder border: "/home/adam" begins with "/home/ada" but stays as it is. A
// trailing slash on the home folder makes no difference, and an empty home or "/" replaces
// nothing, since otherwise any absolute path would be changed.
TEST(DiagnosticsGathererText, HomeFolderBecomesTildeOnlyAsAWholeFolder)
{
    const struct
    {
        const char* text;
        const char* home;
        const char* expected;
    } cases[] = {
        {"Couldn't copy to /home/ada/Backups: denied", "/home/ada", "Couldn't copy to ~/Backups: denied"},
        {"/home/ada", "/home/ada/", "~"},
        {"/home/adam/Backups and /home/ada/x", "/home/ada", "/home/adam/Backups and ~/x"},
        {"Disk full", "", "Disk full"},
        {"/srv/Backups", "/", "/srv/Backups"},
    };
    for (const auto& c : cases) {
        // Names the failing case, as all of them share one expectation.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DiagnosticsGatherer::withoutHome(QString::fromUtf8(c.text), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.expected));
    }
}

// The expected time has a narrow no-break space (U+202F) before "PM"; an ordinary space would not
// compare equal.
TEST(DiagnosticsGathererText, OsNameAndBackupDateFollowTheirForms)
{
    EXPECT_EQ(DiagnosticsGatherer::osName(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("6.1.0")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)"));
    // Medium date and short time in the calendar's locale and zone (11:00 UTC is 12:00 in Berlin).
    EXPECT_EQ(DiagnosticsGatherer::dateText(at(QStringLiteral("2025-03-12 12:00"), berlin()),
                                            berlin(QLocale(QStringLiteral("en_US")))),
              QStringLiteral("Mar 12, 2025, 12:00\u202fPM"));
    // These values differ from build to build, so only their presence is checked.
    const DiagnosticsGatherer::Build build = DiagnosticsGatherer::currentBuild();
    EXPECT_FALSE(build.appVersion.isEmpty());
    EXPECT_FALSE(build.build.isEmpty());
}

} // namespace
} // namespace wren::test
