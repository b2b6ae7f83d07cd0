/*
 * Checks how the session controller loads the user's selections from the store, which stored
 * values it refuses, and what its setters write and signal. A test fills the defaults first and
 * then calls make(), because the controller reads them when it is built. After that the shared log
 * shows store writes, signals and callbacks in order. Loading replaces an unusable value in memory
 * and leaves the stored one alone; setters write on each assignment but signal only when the value
 * changes.
 */
#include "support/WrenTest.h"

#include "SessionControllerFixture.h"

#include "WrenCore/Focus/IdleRule.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

using test::SessionControllerTest;
using Store = UserDefaultsTimerStateStore;

const QUuid course = QUuid::fromString(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"));

TEST_F(SessionControllerTest, EmptyDefaultsGiveTheDefaultSelections)
{
    SessionController& c = make();

    // The counts below pin the size of the built-in lists as well, so adding a default app or
    // domain means changing this test.
    EXPECT_EQ(c.selectedMinutes(), 25);
    EXPECT_EQ(c.selectedSpecies(), TreeSpecies::oak);
    EXPECT_EQ(c.selectedGroupID(), std::nullopt);
    EXPECT_EQ(c.allowedApps().bundleIDs, AllowedApps::defaultBundleIDs());
    EXPECT_EQ(c.allowedApps().bundleIDs.size(), 7);
    EXPECT_EQ(c.idleGrace(), 300);
    EXPECT_EQ(c.siteBlocklist(), SiteBlocklist::defaultBlocklist());
    EXPECT_EQ(c.siteBlocklist().domains.size(), 24);
    EXPECT_FALSE(c.isIdlePaused());
    EXPECT_EQ(c.state(), TimerState::idle());
    EXPECT_TRUE(c.isFrontmostAppKnown());
    // Only the state is written back.
    EXPECT_EQ(log, QStringList{QStringLiteral("save(idle)")});
    EXPECT_EQ(defaults.dictionaryRepresentation().keys(), QStringList{QString(Store::stateKey)});
}

TEST_F(SessionControllerTest, StoredSelectionsLoadAsTheyAre)
{
    defaults.set(Store::durationKey, 45);
    defaults.set(Store::speciesKey, QStringLiteral("pine"));
    // The id is stored in upper case without braces, while QUuid prints lower case with braces;
    // loading has to accept this form.
    defaults.set(Store::groupKey, course.toString(QUuid::WithoutBraces).toUpper());
    defaults.set(Store::allowedAppsKey, QStringList{});
    defaults.set(Store::idleGraceKey, 30.0);
    defaults.set(Store::blockedSitesKey, QStringList{QStringLiteral("example.com")});
    defaults.set(Store::blockedSitesEnabledKey, true);

    SessionController& c = make();

    EXPECT_EQ(c.selectedMinutes(), 45);
    EXPECT_EQ(c.selectedSpecies(), TreeSpecies::pine);
    EXPECT_EQ(c.selectedGroupID(), course);
    EXPECT_EQ(c.allowedApps().bundleIDs, QStringList()); // an empty list stays empty
    EXPECT_EQ(c.idleGrace(), 30);
    EXPECT_EQ(c.siteBlocklist().domains, QStringList{QStringLiteral("example.com")});
    EXPECT_TRUE(c.siteBlocklist().enabled);
}

TEST_F(SessionControllerTest, UnusableStoredSelectionsTakeTheirDefaultsWithoutWriteBack)
{
    // Each value is unusable in its own way: 7 is a number but no valid length, the species is
    // unknown, the id does not parse, the app list holds numbers, and the grace is text instead of
    // a number.
    defaults.set(Store::durationKey, 7);
    defaults.set(Store::speciesKey, QStringLiteral("Oak tree"));
    defaults.set(Store::groupKey, QStringLiteral("not a uuid"));
    defaults.set(Store::allowedAppsKey, QVariantList{1, 2});
    defaults.set(Store::idleGraceKey, QStringLiteral("300"));

    SessionController& c = make();

    EXPECT_EQ(c.selectedMinutes(), 25);
    EXPECT_EQ(c.selectedSpecies(), TreeSpecies::oak);
    EXPECT_EQ(c.selectedGroupID(), std::nullopt);
    EXPECT_EQ(c.allowedApps().bundleIDs, AllowedApps::defaultBundleIDs());
    EXPECT_EQ(c.idleGrace(), 300);
    // The fallback to 25 lives in the controller only: the store still holds 7, and the log shows
    // no write besides the state.
    EXPECT_EQ(defaults.integer(Store::durationKey), 7);
    EXPECT_EQ(log, QStringList{QStringLiteral("save(idle)")});
}

TEST_F(SessionControllerTest, BlockingOffWithNoListKeepsTheDefaultDomains)
{
    // The switch and the domain list are stored under separate keys, so one can be present without
    // the other and each takes its own default.
    defaults.set(Store::blockedSitesEnabledKey, false);
    SessionController& c = make();
    EXPECT_EQ(c.siteBlocklist().domains, SiteBlocklist::defaultDomains());
    EXPECT_FALSE(c.siteBlocklist().enabled);
}

// A grace under the activity threshold would pause and resume on alternate ticks.
struct GraceCase
{
    const char* name;
    // The value put into the store, which must still be there after loading.
    double stored;
    // What the controller reports as its grace: the stored value or the default of 300.
    double loaded;
};

class SessionControllerGraceTest : public SessionControllerTest, public testing::WithParamInterface<GraceCase>
{
};

TEST_P(SessionControllerGraceTest, StoredIdleGraceBelowTheActivityThresholdLoadsAsTheDefault)
{
    defaults.set(Store::idleGraceKey, GetParam().stored);
    SessionController& c = make();
    EXPECT_EQ(c.idleGrace(), GetParam().loaded);
    const std::optional<double> stored = defaults.doubleValue(Store::idleGraceKey);
    ASSERT_TRUE(stored);
    // NaN is not equal to itself, so an unchanged NaN needs its own check.
    EXPECT_TRUE(*stored == GetParam().stored || (std::isnan(*stored) && std::isnan(GetParam().stored)))
        << "not written back";
}

// The threshold of 1.5 seconds is itself accepted, while 1.0 is not. Infinity lies above the
// threshold and still loads as the default, since it is no finite time.
INSTANTIATE_TEST_SUITE_P(, SessionControllerGraceTest,
                         testing::Values(GraceCase{"Zero", 0, 300}, GraceCase{"Negative", -5, 300},
                                         GraceCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 300},
                                         GraceCase{"Infinite", std::numeric_limits<double>::infinity(), 300},
                                         GraceCase{"OneSecond", 1.0, 300},
                                         GraceCase{"AtTheThreshold", IdleRule::activityThreshold, 1.5},
                                         GraceCase{"ThirtySeconds", 30, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionControllerTest, ShortStoredGraceNoLongerFlapsBetweenPauseAndResume)
{
    // With a grace of 0, an idle time of 1.0 would be past the grace, so one tick would pause; it
    // is also under 1.5, so the next would resume. Loaded as 300, the grace is far from running
    // out.
    defaults.set(Store::idleGraceKey, 0.0);
    SessionController& c = makeAtEditor();
    c.start(false);
    // Counted after the start, which saves once itself. Any pause or resume during the 40 ticks
    // below would raise the number.
    const int saves = store.saves;

    idle = 1.0; // active by the threshold, yet past a grace of 0
    tickUntil(T + 10);
    EXPECT_EQ(c.state().kind(), TimerState::Kind::Running);
    EXPECT_EQ(store.saves, saves);
}

TEST_F(SessionControllerTest, SettersWriteEveryAssignmentAndSignalOnlyChanges)
{
    SessionController& c = make();
    log.clear();

    // 25 is already selected, so this call only writes; the 7 after it writes and then signals.
    // The same pattern shows in the species, which stays oak, and in the grace, which goes from
    // 300 to 300 and then to 60.
    c.setSelectedMinutes(25);
    c.setSelectedMinutes(7);
    c.setSelectedSpecies(TreeSpecies::oak);
    c.setSelectedGroupID(course);
    c.setSelectedGroupID(std::nullopt);
    c.setIdleGrace(300);
    c.setIdleGrace(60);
    EXPECT_EQ(take(), QStringList({
                          QStringLiteral("write(timer.lastDurationMinutes)"),
                          QStringLiteral("write(timer.lastDurationMinutes)"),
                          QStringLiteral("~selectedMinutes"),
                          QStringLiteral("write(tree.selectedSpecies)"),
                          QStringLiteral("write(focus.selectedGroupID)"),
                          QStringLiteral("~selectedGroupID"),
                          QStringLiteral("write(focus.selectedGroupID)"),
                          QStringLiteral("~selectedGroupID"),
                          QStringLiteral("write(idle.graceSeconds)"),
                          QStringLiteral("write(idle.graceSeconds)"),
                          QStringLiteral("~idleGrace"),
                      }));

    // Stored unchecked: an invalid length is kept and the next start is refused.
    EXPECT_EQ(defaults.integer(Store::durationKey), 7);
    EXPECT_EQ(defaults.doubleValue(Store::idleGraceKey), 60);
    // Clearing the group removes its key rather than storing an empty value.
    EXPECT_FALSE(defaults.dictionaryRepresentation().contains(QString(Store::groupKey)));
    EXPECT_EQ(defaults.string(Store::speciesKey), QStringLiteral("oak"));
}

TEST_F(SessionControllerTest, ReassigningTheAllowedAppsOrThePlayerAppRechecksTheGuard)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    const QString player = QStringLiteral("org.example.Player");
    // The player launched for the session comes to the front before it is known as the session's player: its
    // grace ends the moment it is.
    c.frontmostAppChanged(player);
    // Drops the events of the grace that the player's arrival has just started, so that only its
    // end is compared.
    log.clear();
    c.setExtraAllowedBundleIDs({player});
    EXPECT_EQ(take(), QStringList({QStringLiteral("~focusGuard"), QStringLiteral("graceEnded")}));

    // Assigning the same list still writes, but the player stays allowed, so neither the guard nor
    // the selection signals.
    c.setAllowedApps(c.allowedApps());
    EXPECT_EQ(take(), QStringList({QStringLiteral("write(focus.allowedBundleIDs)")}));

    // The player is in front and loses its permission, so a new grace begins. The clock has not
    // moved since T, which puts the deadline at T+10.
    c.setExtraAllowedBundleIDs({});
    EXPECT_EQ(take(), QStringList({QStringLiteral("~focusGuard"), QStringLiteral("graceStarted(T+10)")}));
    c.setExtraAllowedBundleIDs({player});
    take();

    // An empty list of allowed apps. The player in front is still allowed through the extra list,
    // so the guard does not change until that list is cleared too.
    AllowedApps fewer;
    c.setAllowedApps(fewer);
    EXPECT_EQ(take(), QStringList({QStringLiteral("write(focus.allowedBundleIDs)"), QStringLiteral("~allowedApps")}));
    c.setExtraAllowedBundleIDs({});
    EXPECT_EQ(take(), QStringList({QStringLiteral("~focusGuard"), QStringLiteral("graceStarted(T+10)")}));
    // The empty list is stored as a list and not removed; a missing key would load as the default
    // apps.
    EXPECT_EQ(defaults.stringArray(Store::allowedAppsKey), QStringList());
}

TEST_F(SessionControllerTest, SiteReadProblemSignalsOnlyChanges)
{
    SessionController& c = make();
    log.clear();
    // Three calls give two signals: the repeated value is silent, and clearing it counts as a
    // change. Nothing is written to the store.
    c.setSiteReadProblem(SupportedBrowser::Safari);
    c.setSiteReadProblem(SupportedBrowser::Safari);
    c.setSiteReadProblem(std::nullopt);
    EXPECT_EQ(take(), QStringList({QStringLiteral("~siteReadProblem"), QStringLiteral("~siteReadProblem")}));
}

} // namespace
} // namespace wren
