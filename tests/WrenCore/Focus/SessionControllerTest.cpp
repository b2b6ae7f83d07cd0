/*
 * Drives the session controller through whole sessions and compares the exact order of signals,
 * store writes and callbacks. Time passes only when a test moves the fake clock, and the
 * controller notices it at the next tick or call. Leaving the allowed apps starts a ten-second
 * grace that ends in failure, inactivity pauses the session, and reaching the planned end
 * completes it; the tests cover these paths alone and where they meet. Further tests restore
 * stored states, try refused operations, and run the tick timer on the real event loop. Most tests
 * clear the log after their setup, so that only the step under test is compared.
 */
#include "support/WrenTest.h"

#include "SessionControllerFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>

namespace wren {
namespace {

using test::SessionControllerTest;
using Kind = TimerState::Kind;

// Turns literals into the list type of the log, to keep the expected sequences short.
QStringList events(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

// --- Away grace

TEST_F(SessionControllerTest, StayingAwayFailsTheSessionAtTheFirstTickAfterTheGrace)
{
    // The editor is allowed and in front, so the start below triggers no grace.
    SessionController& c = makeAtEditor();

    c.start(false);
    ASSERT_EQ(c.state().kind(), Kind::Running);
    EXPECT_EQ(c.state().as<TimerState::Running>()->endDate, T + 1500);
    EXPECT_EQ(take(),
              events({"~state", "write(idle.paused)", "save(running)", "stateChanged", "sessionStarted(false)"}));

    // The clock moves before the app change because the grace is counted from the moment of the
    // report: T+100 plus ten seconds gives T+110.
    clock.set(T + 100);
    c.frontmostAppChanged(game);
    EXPECT_EQ(take(), events({"~frontmostBundleID", "~focusGuard", "graceStarted(T+110)"}));

    std::optional<Instant> firstBeep;
    // Ticks by hand instead of with tickUntil, to catch the instant at which the first beep
    // appears.
    while (clock.now() < T + 110) {
        clock.advance(0.25);
        c.tick();
        if (!firstBeep && c.lastBeep())
            firstBeep = clock.now();
    }
    // The beep number is the remaining time rounded up, starting at 6. At T+103.75 there are 6.25
    // seconds left and it is silent; at T+104 there are exactly 6. Four ticks fall into each
    // second, but each number sounds once.
    EXPECT_EQ(firstBeep, T + 104);
    // The failed state is saved before the grace ends and before the end is reported, so a
    // callback that reads the store already finds the result.
    EXPECT_EQ(take(), events({"beep(6)", "beep(5)", "beep(4)", "beep(3)", "beep(2)", "beep(1)", "~state",
                              "save(failed)", "~focusGuard", "graceEnded", "sessionEnded(failed)", "stateChanged"}));

    const auto* failed = c.state().as<TimerState::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason, FailureReason::leftAllowedApps);
    EXPECT_EQ(failed->failedAt, T + 110);
    // The planned end at T+1500 less the failure at T+110.
    EXPECT_EQ(failed->remaining, 1390);
    EXPECT_EQ(store.load(), c.state());
    EXPECT_EQ(c.lastBeep(), std::nullopt);
}

TEST_F(SessionControllerTest, ReturningEndsTheGraceAndLeavingAgainStartsAFreshOne)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    clock.set(T + 100);
    c.frontmostAppChanged(game);
    tickUntil(T + 105);
    EXPECT_EQ(c.lastBeep(), 5);
    log.clear();

    clock.set(T + 105.1);
    c.frontmostAppChanged(editor);
    EXPECT_EQ(take(), events({"~frontmostBundleID", "~focusGuard", "graceEnded"}));
    // Returning ends the grace at once but leaves the last beep number standing; the next tick
    // clears it.
    EXPECT_EQ(c.lastBeep(), 5);
    clock.set(T + 105.25);
    c.tick();
    EXPECT_EQ(c.lastBeep(), std::nullopt);

    // The new deadline is T+116, a full ten seconds; the time used up by the first absence is not
    // carried over. By T+112 four seconds are left, hence the beeps 6, 5 and 4.
    clock.set(T + 106);
    c.frontmostAppChanged(game);
    tickUntil(T + 112);
    EXPECT_EQ(take(),
              events({"~frontmostBundleID", "~focusGuard", "graceStarted(T+116)", "beep(6)", "beep(5)", "beep(4)"}));
    EXPECT_EQ(c.state().kind(), Kind::Running);
}

TEST_F(SessionControllerTest, StartWithoutAnAllowedFrontAppBeginsTheGraceFirst)
{
    // No front app has been reported yet, and on a platform that can report one this counts as not
    // allowed. The grace therefore begins within the start itself, after the save and before the
    // callbacks about the state.
    SessionController& c = make();
    log.clear();

    c.start(true);

    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "save(running)", "~focusGuard", "graceStarted(T+10)",
                              "stateChanged", "sessionStarted(true)"}));
}

TEST_F(SessionControllerTest, WakeRestartsTheGraceFromTheWake)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    clock.set(T + 100);
    c.frontmostAppChanged(game);
    tickUntil(T + 104.5);
    EXPECT_EQ(c.lastBeep(), 6);
    log.clear();

    // The old deadline was T+110. The wake moves it to T+115 and forgets the last beep, so the
    // countdown can begin again at 6. The guard signals its change, but graceStarted is not called
    // a second time.
    clock.set(T + 105);
    c.systemDidWake();
    EXPECT_EQ(c.focusGuard().deadline(), T + 115);
    EXPECT_EQ(c.lastBeep(), std::nullopt);
    EXPECT_EQ(c.graceRemaining(), 10.0);

    // Ticks past the old deadline: the session must survive it. The new countdown beeps 6 at T+109
    // and 5 at T+110.
    tickUntil(T + 110);
    EXPECT_EQ(c.state().kind(), Kind::Running);
    EXPECT_EQ(take(), events({"~focusGuard", "beep(6)", "beep(5)"}));
}

TEST_F(SessionControllerTest, PausingDuringTheGraceEndsItAndResumingStartsAFullOne)
{
    // The grace starts at T and half of it is gone when the pause comes at T+5. Resuming at T+60
    // with the game still in front gives T+70, not the five seconds that were left.
    SessionController& c = makeAtEditor();
    c.start(false);
    c.frontmostAppChanged(game);
    clock.set(T + 5);
    log.clear();

    c.pause();
    EXPECT_EQ(take(),
              events({"~state", "write(idle.paused)", "save(paused)", "~focusGuard", "graceEnded", "stateChanged"}));
    clock.set(T + 60);
    c.resume();
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "save(running)", "~focusGuard", "graceStarted(T+70)",
                              "stateChanged"}));
}

// --- Sites

TEST_F(SessionControllerTest, BlockedSiteInAnAllowedBrowserCountsAsAway)
{
    SessionController& c = make();
    // The browser itself must be allowed, otherwise the grace would start because of the app and
    // not because of the site.
    c.setAllowedApps(AllowedApps{{editor, firefox}});
    c.frontmostAppChanged(firefox);
    c.start(false);
    log.clear();

    clock.set(T + 20);
    c.browserSiteChanged(QStringLiteral("www.youtube.com"));
    EXPECT_EQ(c.blockedSiteHost(), QStringLiteral("www.youtube.com"));
    EXPECT_EQ(take(), events({"~blockedSiteHost", "~focusGuard", "graceStarted(T+30)"}));

    // A non-browser in front clears the host and, being allowed, ends the grace.
    clock.set(T + 22);
    c.frontmostAppChanged(editor);
    EXPECT_EQ(c.blockedSiteHost(), std::nullopt);
    EXPECT_EQ(take(), events({"~frontmostBundleID", "~blockedSiteHost", "~focusGuard", "graceEnded"}));

    // Back in the browser on the same site; then blocking is turned off.
    c.frontmostAppChanged(firefox);
    // Since T+22 the browser has been in front with no site known, which is allowed. The grace
    // counts from the report of the site, so its deadline is T+40.
    clock.set(T + 30);
    c.browserSiteChanged(QStringLiteral("www.youtube.com"));
    EXPECT_EQ(take(), events({"~frontmostBundleID", "~blockedSiteHost", "~focusGuard", "graceStarted(T+40)"}));
    SiteBlocklist off = c.siteBlocklist();
    off.enabled = false;
    // Both keys are written first, then the blocked host is worked out again under the new list,
    // and the guard follows last. With blocking off the host disappears and the grace ends with
    // it.
    c.setSiteBlocklist(off);
    EXPECT_EQ(take(), events({"write(sites.blocked)", "write(sites.enabled)", "~siteBlocklist", "~blockedSiteHost",
                              "~focusGuard", "graceEnded"}));
}

TEST_F(SessionControllerTest, UnchangedSiteResultDoesNothingNotEvenReadTheClock)
{
    SessionController& c = make();
    c.frontmostAppChanged(firefox);
    log.clear();

    clock.set(T + 3);
    c.browserSiteChanged(QStringLiteral("example.org")); // not blocked: still no host
    c.browserSiteChanged(std::nullopt);
    // The clock stands at T+3, so a now that is still T shows that neither call read it.
    EXPECT_EQ(c.now(), T);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();

    c.browserSiteChanged(QStringLiteral("reddit.com"));
    c.browserSiteChanged(QStringLiteral("reddit.com"));
    // The second report of the same host adds nothing. The log is compared directly, because
    // take() would drop the "~now" that shows the clock being read. No session runs, so the guard
    // stays silent.
    EXPECT_EQ(log, events({"~blockedSiteHost", "~now"}));
}

TEST_F(SessionControllerTest, BlocklistKeepsAHostItStillBlocks)
{
    SessionController& c = make();
    c.frontmostAppChanged(firefox);
    c.browserSiteChanged(QStringLiteral("reddit.com"));

    SiteBlocklist list = c.siteBlocklist();
    list.remove(QStringLiteral("youtube.com"));
    // The host is checked against the new list instead of being cleared on each change; otherwise
    // an edit to another domain would let a blocked page through until the next report.
    c.setSiteBlocklist(list);
    EXPECT_EQ(c.blockedSiteHost(), QStringLiteral("reddit.com"));

    list.remove(QStringLiteral("reddit.com"));
    c.setSiteBlocklist(list);
    EXPECT_EQ(c.blockedSiteHost(), std::nullopt);
}

// --- Idle rule

struct IdlePauseCase
{
    const char* name;
    double pauseTickAt; // seconds after the start
    // What the idle source answers at that tick.
    double idleSeconds;
    // Seconds left in the 1500-second session, counted from the date of the pause and not from the
    // tick.
    double expectedRemaining;
};

class SessionControllerIdleTest : public SessionControllerTest, public testing::WithParamInterface<IdlePauseCase>
{
};

TEST_P(SessionControllerIdleTest, IdlePauseIsDatedWhenTheGraceRanOut)
{
    const IdlePauseCase& row = GetParam();
    SessionController& c = makeAtEditor();
    c.start(false);
    log.clear();

    // A single tick after a long jump, so the pause has to be dated by calculation and not by the
    // tick that noticed it.
    clock.set(T + row.pauseTickAt);
    idle = row.idleSeconds;
    c.tick();

    const auto* paused = c.state().as<TimerState::Paused>();
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->remaining, row.expectedRemaining);
    EXPECT_TRUE(c.isIdlePaused());
    // The flag is written before the state is saved, as in the other transitions that write it.
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "~isIdlePaused", "save(paused)", "stateChanged"}));
    EXPECT_TRUE(defaults.boolValue(UserDefaultsTimerStateStore::idlePausedKey));
}

// The grace is 300. Idle for 400 seconds at T+1000, the pause is dated T+900, which leaves 600.
// Idle for 400 at T+50, it would be dated T-50, before the session began, so it moves to T and all
// 1500 seconds remain.
INSTANTIATE_TEST_SUITE_P(, SessionControllerIdleTest,
                         testing::Values(IdlePauseCase{"GraceJustRunOut", 400, 300, 1100},
                                         IdlePauseCase{"BackdatedToTheGrace", 1000, 400, 600},
                                         IdlePauseCase{"NeverBeforeTheStart", 50, 400, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionControllerTest, ActivityResumesAnIdlePauseWithTheSameRemainingTime)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    // The grace runs out exactly at this tick, so the pause is dated T+400 and leaves 1100
    // seconds.
    clock.set(T + 400);
    idle = 300;
    c.tick();
    clock.set(T + 500);
    c.tick(); // still idle: nothing
    log.clear();

    // One idle second is below the activity threshold and counts as activity. The 200 seconds of
    // pause are not charged: the session now ends at T+1700.
    clock.set(T + 600);
    idle = 1.0;
    c.tick();
    ASSERT_EQ(c.state().kind(), Kind::Running);
    EXPECT_EQ(c.remaining(), 1100);
    EXPECT_FALSE(c.isIdlePaused());
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "~isIdlePaused", "save(running)", "stateChanged"}));

    // The resume is the new floor for the next idle pause.
    clock.set(T + 700);
    // The pause is dated 100 seconds back, at T+600, the moment of the resume. From there to the
    // new end at T+1700 it is 1100 seconds again.
    idle = 400;
    c.tick();
    ASSERT_EQ(c.state().kind(), Kind::Paused);
    EXPECT_EQ(c.remaining(), 1100);
}

TEST_F(SessionControllerTest, IdlePauseAtOrAfterTheEndCompletesTheSession)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    log.clear();

    // One tick finds both the end and an expired grace. The session is completed at its planned
    // end, T+1500, and never passes through a pause, so no idle flag is written.
    clock.set(T + 1600);
    idle = 350; // the grace ran out at T+1550, after the end
    c.tick();

    EXPECT_EQ(c.state(), TimerState::completed(*c.state().session(), T + 1500));
    EXPECT_FALSE(c.isIdlePaused());
    EXPECT_EQ(take(), events({"~state", "save(completed)", "sessionEnded(completed)", "stateChanged"}));
}

TEST_F(SessionControllerTest, ManualPauseNeverResumesOnActivity)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    clock.set(T + 10);
    c.pause();
    log.clear();

    // An idle time of 0 is the clearest activity there is, and it still must not end a pause the
    // user asked for.
    idle = 0;
    tickUntil(T + 20);
    EXPECT_EQ(c.state().kind(), Kind::Paused);
    EXPECT_EQ(take(), QStringList());
}

TEST_F(SessionControllerTest, IdleReadingThatIsNoNumberCountsAsActive)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    // NaN fails any comparison with the grace, so an unusable reading must not lead to a pause.
    idle = std::numeric_limits<double>::quiet_NaN();
    tickUntil(T + 5);
    EXPECT_EQ(c.state().kind(), Kind::Running);
}

// --- Ticks

TEST_F(SessionControllerTest, UneventfulTicksSaveNothingAndRepaintOncePerSecond)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    log.clear();
    // Taken after the start, whose own save does not count.
    const int savesBefore = store.saves;

    // The instants are computed from i instead of added up. Multiples of 0.25 are exact here, so
    // 1000 ticks cover 250 seconds and "~now" comes once in each.
    for (int i = 1; i <= 1000; ++i) {
        clock.set(T + 0.25 * i);
        c.tick();
    }

    EXPECT_EQ(store.saves, savesBefore);
    // Counted before take(), which drops these entries and empties the log.
    EXPECT_EQ(log.count(QStringLiteral("~now")), 250);
    EXPECT_EQ(take(), QStringList());
}

TEST_F(SessionControllerTest, TicksAskForTheIdleTimeOnlyWhileASessionCanPauseOrResume)
{
    struct Case
    {
        const char* name;
        // Brings a fresh controller with the editor in front into the state under test.
        std::function<void(SessionController&)> prepare;
        // Whether the ticks that follow should read the idle source, once each.
        bool asks;
    };
    const Case cases[] = {
        {"idle", [](SessionController&) {}, false},
        {"completed",
         [this](SessionController& c) {
             c.start(5, false);
             // One second past the end of a five-minute session, so the tick completes it.
             clock.advance(301);
             c.tick();
         },
         false},
        {"given up",
         [](SessionController& c) {
             c.start(false);
             c.giveUp();
         },
         false},
        {"paused by hand",
         [](SessionController& c) {
             c.start(false);
             c.pause();
         },
         false},
        {"running", [](SessionController& c) { c.start(false); }, true},
        {"paused by inactivity",
         [this](SessionController& c) {
             c.start(false);
             c.setIdleGrace(60);
             // Twice the grace of 60, so the next tick pauses the session.
             idle = 120;
             clock.advance(1);
             c.tick();
             ASSERT_TRUE(c.isIdlePaused());
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        idle = 0.0;
        // The store outlives the controller, so without this the next one would restore the
        // session of the case before.
        store.save(TimerState::idle()); // each case starts from no session
        SessionController& c = makeAtEditor();
        test.prepare(c);
        const TimerState before = c.state();
        const bool idlePaused = c.isIdlePaused();
        if (idlePaused)
            idle = 130; // still away: the pause holds
        log.clear();
        idleReads = 0;
        const int saves = store.saves;

        // Eight quarter-second ticks make two seconds, hence eight idle readings at most and two
        // "~now" entries.
        for (int i = 1; i <= 8; ++i) {
            clock.advance(0.25);
            c.tick();
        }

        EXPECT_EQ(idleReads, test.asks ? 8 : 0);
        EXPECT_EQ(c.state(), before);
        EXPECT_EQ(store.saves, saves);
        // The clock still moves, once a second, and nothing else is said.
        EXPECT_EQ(log.count(QStringLiteral("~now")), 2);
        EXPECT_EQ(take(), QStringList());
    }
}

TEST_F(SessionControllerTest, TickEndsQuietlyWhenAReaderOfNowDeletesTheController)
{
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "idle");
        SessionController& c = makeAtEditor();
        if (running)
            c.start(false);
        // A view that goes away with the controller, from inside the tick's first signal.
        QObject::connect(&c, &SessionController::nowChanged, [this] { controller.reset(); });
        c.startTicking();
        idleReads = 0;
        // Without a new second there would be no nowChanged, and the controller would not be
        // deleted.
        clock.advance(1);

        QCoreApplication::processEvents();
        EXPECT_EQ(controller, nullptr);
        // The running case matters here: a tick that went on after the signal would have asked the
        // idle source.
        EXPECT_EQ(idleReads, 0);
        QCoreApplication::processEvents(); // no timer is left to fire
    }
}

TEST_F(SessionControllerTest, TimeUpCompletesAtTheEndAndBeatsAGraceFailure)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    clock.set(T + 1495);
    c.frontmostAppChanged(game); // deadline T+1505, after the end
    log.clear();

    // The grace has five seconds left when the end is reached, so the session completes. The tick
    // at T+1500 still sounds beep 5 first and then completes; the tick after it finds nothing to
    // do.
    tickUntil(T + 1500.25);
    EXPECT_EQ(c.state(), TimerState::completed(*c.state().session(), T + 1500));
    EXPECT_EQ(c.stage(), TreeStage::grown);
    EXPECT_EQ(take(), events({"beep(6)", "beep(5)", "~state", "save(completed)", "~focusGuard", "graceEnded",
                              "sessionEnded(completed)", "stateChanged"}));
}

// --- Restore

TEST_F(SessionControllerTest, RunningStatePastItsEndCompletesAtItsEndWithoutAReport)
{
    // Started at T-2000 and 1500 seconds long, so it ended at T-500 while no controller was
    // running. That instant, not the launch, becomes the completion date.
    const TimerState stored = storedRunning(T - 2000);
    store.save(stored);
    log.clear();

    SessionController& c = make();
    const TimerState completed = TimerState::completed(*stored.session(), T - 500);
    EXPECT_EQ(c.state(), completed);
    EXPECT_EQ(store.load(), completed);
    EXPECT_EQ(log, events({"save(completed)"}));

    // make() attaches the callbacks after construction, so a report could only be seen later. This
    // tick shows that the end is not announced late either.
    log.clear();
    clock.advance(0.25);
    c.tick();
    EXPECT_EQ(take(), QStringList());
}

TEST_F(SessionControllerTest, IdlePausedFlagIsRestoredOnlyWithAPausedState)
{
    defaults.set(UserDefaultsTimerStateStore::idlePausedKey, true);

    // Saving a state leaves the idle flag alone, so the true set above is still stored when the
    // controller loads it.
    store.save(TimerState::paused(PlannedSession(QUuid::createUuid(), T - 100, 1500), 1000));
    EXPECT_TRUE(make().isIdlePaused());
    // The first active tick ends that pause.
    idle = 0;
    clock.advance(0.25);
    controller->tick();
    EXPECT_EQ(controller->state().kind(), Kind::Running);

    // Set again, because the resume has just written false.
    defaults.set(UserDefaultsTimerStateStore::idlePausedKey, true);
    store.save(storedRunning(T - 100));
    EXPECT_FALSE(make().isIdlePaused());
    EXPECT_TRUE(defaults.boolValue(UserDefaultsTimerStateStore::idlePausedKey)); // loaded, not written back
}

TEST_F(SessionControllerTest, StoredDataThatDoesNotDecodeRestoresIdle)
{
    // Cut off in the middle of the JSON. The controller falls back to idle, and the save at its
    // construction replaces the broken data.
    defaults.set(UserDefaultsTimerStateStore::stateKey, QByteArray("{\"running\":"));
    SessionController& c = make();
    EXPECT_EQ(c.state(), TimerState::idle());
    EXPECT_EQ(store.load(), TimerState::idle());
}

// --- Refused and combined operations

struct RefusedCase
{
    const char* name;
    // Leads to the state in which the operation must be refused; its own events are not compared.
    std::function<void(SessionController&)> setUp;
    // The operation that must have no effect.
    std::function<void(SessionController&)> act;
};

class SessionControllerRefusedTest : public SessionControllerTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SessionControllerRefusedTest, RefusedOperationSavesWritesAndCallsNothing)
{
    SessionController& c = makeAtEditor();
    GetParam().setUp(c);
    const TimerState before = c.state();
    // A copy of the whole store, which also catches a write that would bypass the log.
    const QVariantMap storedBefore = defaults.dictionaryRepresentation();
    log.clear();

    // Moves the time so that the last check can tell whether the clock was read. The "~now" this
    // causes is dropped by take().
    clock.advance(2);
    GetParam().act(c);

    EXPECT_EQ(c.state(), before);
    EXPECT_EQ(defaults.dictionaryRepresentation(), storedBefore);
    EXPECT_EQ(take(), QStringList());
    EXPECT_EQ(c.now(), T + 2); // the clock was still read
}

// The lengths 7 and 185 are accepted by the setter, which does not check them, so it is the start
// that refuses.
INSTANTIATE_TEST_SUITE_P(
    , SessionControllerRefusedTest,
    testing::Values(RefusedCase{"StartWith7", [](SessionController& c) { c.setSelectedMinutes(7); },
                                [](SessionController& c) { c.start(false); }},
                    RefusedCase{"StartWith185", [](SessionController& c) { c.setSelectedMinutes(185); },
                                [](SessionController& c) { c.start(true); }},
                    RefusedCase{"StartWhileRunning", [](SessionController& c) { c.start(false); },
                                [](SessionController& c) { c.start(false); }},
                    RefusedCase{"StartWhilePaused",
                                [](SessionController& c) {
                                    c.start(false);
                                    c.pause();
                                },
                                [](SessionController& c) { c.start(false); }},
                    RefusedCase{"DismissWhileRunning", [](SessionController& c) { c.start(false); },
                                [](SessionController& c) { c.dismissResult(); }},
                    RefusedCase{"ResumeWhileRunning", [](SessionController& c) { c.start(false); },
                                [](SessionController& c) { c.resume(); }},
                    RefusedCase{"GiveUpWhenIdle", [](SessionController&) {}, [](SessionController& c) { c.giveUp(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionControllerTest, DismissFromIdleIsAcceptedAndChangesNothing)
{
    SessionController& c = makeAtEditor();
    // Unlike a refused call this one writes, saves and calls back; only the state signal is
    // missing, as idle follows idle.
    c.dismissResult();
    EXPECT_EQ(c.state(), TimerState::idle());
    EXPECT_EQ(take(), events({"write(idle.paused)", "save(idle)", "stateChanged"}));
}

TEST_F(SessionControllerTest, StartTakesTheSelections)
{
    SessionController& c = makeAtEditor();
    const QUuid course = QUuid::fromString(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"));
    c.setSelectedSpecies(TreeSpecies::pine);
    c.setSelectedGroupID(course);

    // The length given here takes the place of the selected one and is stored as the last length;
    // species and group come from the selections.
    c.start(45, false);

    const std::optional<PlannedSession> session = c.state().session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->duration(), 45 * 60);
    EXPECT_EQ(session->species(), TreeSpecies::pine);
    EXPECT_EQ(session->groupID(), course);
    EXPECT_EQ(store.lastDurationMinutes(), 45);
}

TEST_F(SessionControllerTest, GiveUpFailsAndReports)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    clock.set(T + 300);
    log.clear();

    c.giveUp();
    const auto* failed = c.state().as<TimerState::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason, FailureReason::gaveUp);
    // 1500 seconds less the 300 that have passed. The editor was in front, so there is no grace to
    // end and the guard does not signal.
    EXPECT_EQ(failed->remaining, 1200);
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "save(failed)", "sessionEnded(failed)", "stateChanged"}));
}

TEST_F(SessionControllerTest, PrimaryActionOnAFinishedSessionStartsANewOne)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    const QUuid first = c.state().session()->id();
    clock.set(T + 1500);
    c.tick();
    log.clear();

    clock.set(T + 1600);
    // From a finished session this is a dismissal followed by a start, each with its own save and
    // stateChanged. The new end is T+1600 plus 1500 seconds.
    c.primaryAction(true);
    ASSERT_EQ(c.state().kind(), Kind::Running);
    EXPECT_NE(c.state().session()->id(), first);
    EXPECT_EQ(c.state().as<TimerState::Running>()->endDate, T + 3100);
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "save(idle)", "stateChanged", "~state",
                              "write(idle.paused)", "save(running)", "stateChanged", "sessionStarted(true)"}));

    // With a session under way the same action switches between pause and resume.
    c.primaryAction(false);
    EXPECT_EQ(c.state().kind(), Kind::Paused);
    c.primaryAction(false);
    EXPECT_EQ(c.state().kind(), Kind::Running);
}

TEST_F(SessionControllerTest, PrimaryActionWithAnInvalidLengthOnlyDismisses)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    c.giveUp();
    c.setSelectedMinutes(7);
    log.clear();

    // The result is dismissed before the length is checked, so the refused start leaves the
    // controller idle instead of back at the failed session.
    c.primaryAction(true);
    EXPECT_EQ(c.state(), TimerState::idle());
    EXPECT_EQ(take(), events({"~state", "write(idle.paused)", "save(idle)", "stateChanged"}));
}

// --- A desktop that cannot tell which app is in front

TEST_F(SessionControllerTest, BlindPlatformNeverStartsTheGrace)
{
    SessionController& c = make();
    c.frontmostAppChanged(game);
    c.frontmostAppUnavailable();
    EXPECT_FALSE(c.isFrontmostAppKnown());
    EXPECT_EQ(c.frontmostBundleID(), std::nullopt);
    // An unknown front app counts as allowed here; otherwise each session on such a desktop would
    // fail after ten seconds.
    EXPECT_TRUE(c.isFrontmostAllowed());
    log.clear();

    c.start(false);
    tickUntil(T + 1500);

    EXPECT_EQ(c.state(), TimerState::completed(*c.state().session(), T + 1500));
    EXPECT_FALSE(take().join(u',').contains(QStringLiteral("grace")));

    // A report of a front app makes the platform seeing again.
    c.frontmostAppChanged(game);
    EXPECT_TRUE(c.isFrontmostAppKnown());
    EXPECT_FALSE(c.isFrontmostAllowed());
}

TEST_F(SessionControllerTest, BlindnessOrTheLockScreenEndsARunningGrace)
{
    SessionController& c = makeAtEditor();
    c.start(false);
    // The browser is not on the allowed list, so the grace already runs before the blocked site is
    // reported.
    c.frontmostAppChanged(firefox);
    c.browserSiteChanged(QStringLiteral("youtube.com"));
    log.clear();

    // Losing sight of the front app clears the app and the host and ends the grace.
    c.frontmostAppUnavailable();
    EXPECT_EQ(take(),
              events({"~isFrontmostAppKnown", "~frontmostBundleID", "~blockedSiteHost", "~focusGuard", "graceEnded"}));

    c.frontmostAppChanged(game);
    EXPECT_EQ(take(), events({"~isFrontmostAppKnown", "~frontmostBundleID", "~focusGuard", "graceStarted(T+10)"}));
    // The id that stands for the lock screen counts as allowed although the list holds only the
    // editor.
    c.frontmostAppChanged(QString(AllowedApps::screenLockedID));
    EXPECT_EQ(take(), events({"~frontmostBundleID", "~focusGuard", "graceEnded"}));
}

// --- Tick timer

TEST_F(SessionControllerTest, TickTimerIsArmedOnceTicksOnTheEventLoopAndDiesWithTheController)
{
    SessionController& c = make();
    clock.advance(1);
    log.clear();

    c.startTicking();
    // The second call must not add another timer, which would double the ticks.
    c.startTicking();
    EXPECT_EQ(c.findChildren<QTimer*>().size(), 1);
    // Arming does not tick by itself; the first tick comes from the event loop below, without
    // waiting for real time to pass.
    EXPECT_TRUE(log.isEmpty());

    QCoreApplication::processEvents();
    EXPECT_EQ(log, events({"~now"}));
    EXPECT_EQ(c.now(), T + 1);
    EXPECT_TRUE(c.findChildren<QTimer*>().front()->isActive());

    // The timer is a child of the controller and is deleted with it, so the last round of events
    // has no tick to deliver to a destroyed object.
    controller.reset();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace wren
