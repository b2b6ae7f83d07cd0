/*
 * Checks when a quit asks first, when it goes ahead and what it does on the way, from a table of
 * session states down to real signals sent to a separate process. Many cases drive an AppDelegate
 * through a wrapper that turns the question and the exit into counters, so the test process itself
 * goes on running. User quits enter through requestQuit, system quits through beginSystemQuit, and
 * both meet in the same exit callback. Later cases use the real message box or a real event loop;
 * there a zero timer, queued before the blocking call, acts from inside it.
 */
#include "support/WrenTest.h"
#include "support/EventLoop.h"
#include "support/HelperProcess.h"

#include "App/AppDelegate.h"
#include "WrenCore/Focus/TimerState.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <csignal>

using namespace wren;

namespace {

// Planned for 1500 s from 1741773600, so its end is 1741775100, the instant that the running and
// completed states below use.
const PlannedSession session(QUuid::createUuid(), Instant(1741773600.0), 1500.0);

TimerState stateOf(TimerState::Kind kind)
{
    switch (kind) {
    case TimerState::Kind::Idle:
        return TimerState::idle();
    case TimerState::Kind::Running:
        return TimerState::running(session, Instant(1741775100.0));
    case TimerState::Kind::Paused:
        return TimerState::paused(session, 600.0);
    case TimerState::Kind::Completed:
        return TimerState::completed(session, Instant(1741775100.0));
    case TimerState::Kind::Failed:
        // Given up 400 s after the start (1741774000 - 1741773600), which leaves 1100 of the 1500
        // s.
        return TimerState::failed(session, Instant(1741774000.0), 1100.0, FailureReason::gaveUp);
    }
    // Reached only by a value without a case above; it gives every path a return value.
    return TimerState::idle();
}

/// A delegate whose question, exit and music pause only count.
struct CountingDelegate
{
    // The callbacks capture this, so the object has to stay at the address where it was built.
    CountingDelegate() : delegate([this] { ++musicPauses; })
    {
        delegate.isSessionActive = [this] { return state.isActive(); };
        delegate.confirmQuit = [this] {
            ++questions;
            // Runs while the question counts as open, before the answer is read, so a test can act
            // or change the answer in the middle of it. Left empty, it is skipped.
            if (duringQuestion)
                duringQuestion();
            return answer;
        };
        delegate.exitApplication = [this] {
            ++exits;
            // exits already includes this exit, so the two are equal only if quitting was emitted
            // first: 1 == 1 on a first quit, but 0 == 1 if the signal came after the exit.
            toldBeforeExit = quittings == exits;
        };
        QObject::connect(&delegate, &AppDelegate::quitting, [this] { ++quittings; });
    }

    // Initialised before the counters below, whose own initialisers would overwrite a pause
    // counted during its construction.
    AppDelegate delegate;
    TimerState state = TimerState::idle();
    // Cancel unless a test says otherwise.
    bool answer = false;
    std::function<void()> duringQuestion;
    int questions = 0;
    int exits = 0;
    int musicPauses = 0;
    /// How often the app was told it quits (a restore under way then starts nothing afterwards).
    int quittings = 0;
    bool toldBeforeExit = false;
};

enum class QuitKind { user, system };

struct QuitCase
{
    const char* name;
    TimerState::Kind state;
    QuitKind kind;
    // Matters only in rows that ask. The others pass false, so a question asked by mistake would
    // also cancel the quit and fail the row on its exit count.
    bool answer;
    bool quits;
    bool asks;
};

class QuitTable : public ::testing::TestWithParam<QuitCase>
{
};

TEST_P(QuitTable, QuitsAndAsksAsTheSessionRequires)
{
    const QuitCase& row = GetParam();
    CountingDelegate counting;
    counting.state = stateOf(row.state);
    counting.answer = row.answer;

    if (row.kind == QuitKind::user)
        counting.delegate.requestQuit();
    else
        counting.delegate.beginSystemQuit();

    EXPECT_EQ(counting.exits, row.quits ? 1 : 0);
    EXPECT_EQ(counting.quittings, row.quits ? 1 : 0) << "a cancelled quit is no quit";
    // Stays false when the exit callback never ran, so a cancelled row expects false too.
    EXPECT_EQ(counting.toldBeforeExit, row.quits);
    EXPECT_EQ(counting.delegate.isQuitting(), row.quits);
    EXPECT_EQ(counting.questions, row.asks ? 1 : 0);
}

using Kind = TimerState::Kind;
// Five states for each kind of quit, plus a second answer for the two user rows that ask, running
// and paused: 5 + 5 + 2 = 12 rows.
INSTANTIATE_TEST_SUITE_P(
    AppDelegate, QuitTable,
    ::testing::Values(QuitCase{"idleUser", Kind::Idle, QuitKind::user, false, true, false},
                      QuitCase{"runningUserQuitAnyway", Kind::Running, QuitKind::user, true, true, true},
                      QuitCase{"runningUserCancel", Kind::Running, QuitKind::user, false, false, true},
                      QuitCase{"pausedUserQuitAnyway", Kind::Paused, QuitKind::user, true, true, true},
                      QuitCase{"pausedUserCancel", Kind::Paused, QuitKind::user, false, false, true},
                      QuitCase{"completedUser", Kind::Completed, QuitKind::user, false, true, false},
                      QuitCase{"failedUser", Kind::Failed, QuitKind::user, false, true, false},
                      QuitCase{"idleSystem", Kind::Idle, QuitKind::system, false, true, false},
                      QuitCase{"runningSystem", Kind::Running, QuitKind::system, false, true, false},
                      QuitCase{"pausedSystem", Kind::Paused, QuitKind::system, false, true, false},
                      QuitCase{"completedSystem", Kind::Completed, QuitKind::system, false, true, false},
                      QuitCase{"failedSystem", Kind::Failed, QuitKind::system, false, true, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST(AppDelegate, AnswersNoSessionUntilTheEntryTellsAndThenQuitsAtOnce)
{
    // isSessionActive is left as constructed, and the quit must then act as if no session were
    // active.
    AppDelegate delegate([] {});
    int exits = 0;
    delegate.exitApplication = [&] { ++exits; };
    delegate.confirmQuit = [] {
        ADD_FAILURE() << "asked without a session";
        return false;
    };
    delegate.requestQuit();
    EXPECT_EQ(exits, 1);
}

TEST(AppDelegate, AQuitRequestedDuringTheQuestionIsIgnored)
{
    CountingDelegate counting;
    counting.state = stateOf(Kind::Running);
    counting.answer = true;
    // Asks to quit again from inside the question. If that request were not ignored, it would open
    // another question, which would request again, without end.
    counting.duringQuestion = [&] { counting.delegate.requestQuit(); };

    counting.delegate.requestQuit();
    EXPECT_EQ(counting.questions, 1);
    EXPECT_EQ(counting.exits, 1);
}

TEST(AppDelegate, ACancelledQuestionCanBeAskedAgain)
{
    CountingDelegate counting;
    counting.state = stateOf(Kind::Paused);
    // The default answer cancels this one. The second request must ask anew, so a cancel may leave
    // no trace of a question still being open.
    counting.delegate.requestQuit();
    counting.answer = true;
    counting.delegate.requestQuit();
    EXPECT_EQ(counting.questions, 2);
    EXPECT_EQ(counting.exits, 1);
}

TEST(AppDelegate, AfterASystemQuitAUserQuitNoLongerAsks)
{
    CountingDelegate counting;
    counting.state = stateOf(Kind::Running);
    counting.delegate.beginSystemQuit();
    counting.delegate.requestQuit();
    EXPECT_EQ(counting.questions, 0);
    // One exit for both calls: the user's request after the system quit adds neither a question
    // nor a second exit.
    EXPECT_EQ(counting.exits, 1);
}

TEST(AppDelegate, ASystemQuitDuringTheQuestionEndsTheLoopAndPausesTheMusic)
{
    int musicPauses = 0;
    AppDelegate delegate([&] { ++musicPauses; });
    delegate.isSessionActive = [] { return true; };
    delegate.confirmQuit = [&] {
        // The system quit arrives while the question is open, so the false returned next must not
        // take it back.
        delegate.beginSystemQuit();
        return false; // the question closed without an answer
    };
    const QMetaObject::Connection terminate =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);

    // Queued so that it runs inside exec(): QCoreApplication::exit does nothing while no event
    // loop is running.
    QTimer::singleShot(0, &delegate, [&] { delegate.requestQuit(); });
    QTimer hung; // a quit that never comes fails the test instead of hanging it
    hung.setSingleShot(true);
    // Exit code 1 is what tells this way out from a real quit, which ends the loop with 0.
    QObject::connect(&hung, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hung.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    hung.stop();
    QObject::disconnect(terminate);
    EXPECT_EQ(musicPauses, 1);
    EXPECT_TRUE(delegate.isQuitting());
}

TEST(AppDelegate, TheMusicIsPausedOnceAtTermination)
{
    int musicPauses = 0;
    AppDelegate delegate([&] { ++musicPauses; });
    delegate.applicationWillTerminate();
    delegate.applicationWillTerminate();
    EXPECT_EQ(musicPauses, 1);
}

TEST(AppDelegate, AQuitEventFromElsewhereGoesThroughTheGuard)
{
    CountingDelegate counting;
    counting.state = stateOf(Kind::Running);
    qApp->installEventFilter(&counting.delegate);

    QEvent quit(QEvent::Quit);
    // sendEvent runs the filter before it returns, so the counters can be read at once.
    QCoreApplication::sendEvent(qApp, &quit); // cancelled: the filter keeps it from the application
    EXPECT_EQ(counting.questions, 1);
    EXPECT_EQ(counting.exits, 0);
    qApp->removeEventFilter(&counting.delegate);
}

TEST(AppDelegate, TheQuestionOffersQuitAnywayByDefaultAndCancelOnEscape)
{
    // Made without a parent, so the test owns the box and deletes it.
    std::unique_ptr<QMessageBox> box(AppDelegate::makeQuestion(nullptr));
    EXPECT_EQ(box->text(), "Your tree is still growing");
    EXPECT_EQ(box->informativeText(),
              "If you quit, the session keeps going and you'll see your tree when you open Wrenfold again.");
    ASSERT_EQ(box->buttons().size(), 2);
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), "Quit Anyway");
    EXPECT_EQ(box->buttonRole(box->defaultButton()), QMessageBox::AcceptRole);
    auto* escape = qobject_cast<QPushButton*>(box->escapeButton());
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->text(), "Cancel");
    EXPECT_EQ(box->buttonRole(escape), QMessageBox::RejectRole);
}

TEST(AppDelegate, TheRealQuestionClosesWhenTheSystemQuits)
{
    AppDelegate delegate([] {});
    int exits = 0;
    delegate.exitApplication = [&] { ++exits; };
    delegate.isSessionActive = [] { return true; };

    // confirmQuit is not replaced here, so requestQuit blocks in the real box, and this timer
    // fires from the event loop that the box runs.
    QTimer::singleShot(0, &delegate, [&] {
        EXPECT_TRUE(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        delegate.beginSystemQuit();
    });
    delegate.requestQuit(); // returns once the question is gone
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(exits, 1);
}

TEST(AppDelegate, TheRealQuestionQuitsOnQuitAnyway)
{
    AppDelegate delegate([] {});
    int exits = 0;
    delegate.exitApplication = [&] { ++exits; };
    delegate.isSessionActive = [] { return true; };

    QTimer::singleShot(0, &delegate, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Leaves only the lambda, not the test, when there is no box to click.
        ASSERT_TRUE(box);
        box->defaultButton()->click();
    });
    delegate.requestQuit();
    EXPECT_EQ(exits, 1);
}

class QuitOnSignal : public ::testing::TestWithParam<int>
{
};

TEST_P(QuitOnSignal, ExitsWithoutAskingAndPausesTheMusic)
{
    QProcess fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A leak report at exit would change the exit code, which is expected to be 0 below.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    fixture.setProcessEnvironment(environment);
    test::endWithThisProcess(fixture);
    fixture.start(test::quitOnSignalProgram(), {});
    ASSERT_TRUE(fixture.waitForStarted(int(test::waitCeiling.count())));
    QByteArray output;
    // Output can arrive in pieces, so it is gathered until the whole line is there. The loop also
    // ends when nothing comes in time, which the assertion after it turns into a failure. The
    // signal has to wait for this line: one that arrives before a handler is installed kills the
    // process by default.
    while (!output.contains("ready\n") && fixture.waitForReadyRead(int(test::waitCeiling.count())))
        output += fixture.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready\n")) << fixture.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(fixture.processId()), GetParam()), 0);
    ASSERT_TRUE(fixture.waitForFinished(int(test::waitCeiling.count())));
    output += fixture.readAllStandardOutput();
    // A process killed by the signal itself is reported as CrashExit, so this shows that the
    // signal was handled.
    EXPECT_EQ(fixture.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fixture.exitCode(), 0) << fixture.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains("music paused at quit\n")) << output.toStdString();
    EXPECT_FALSE(output.contains("asked")) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AppDelegate, QuitOnSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM:
                                 return std::string("SIGTERM");
                             case SIGHUP:
                                 return std::string("SIGHUP");
                             // Stands for SIGINT, the one value left. Another signal in the list
                             // needs its own case, or two tests would share a name, which
                             // GoogleTest rejects.
                             default:
                                 return std::string("SIGINT");
                             }
                         });

} // namespace
