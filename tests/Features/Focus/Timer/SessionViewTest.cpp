/*
 * Drives a focus session through its states and checks what the user sees and hears: status line,
 * countdown, faded plant, Pause and Give Up. The choice of status line is tested on plain values;
 * the other tests use real widgets fed by the fixture's controller and a clock the tests move by
 * hand. A test starts a session, shows either a SessionView alone or a PhaseHost that swaps its
 * view with the timer state, then advances the clock and ticks. Fades are set to a chosen moment
 * instead of being waited for. The shown widget belongs to the fixture's window, so it dies when
 * that window is reset or replaced.
 */
#include "Features/Focus/Timer/SessionView.h"

#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Focus/Timer/PlantHost.h"
#include "Features/Focus/Timer/ResultView.h"
#include "Features/Focus/Timer/SoundButton.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "support/ShownNotifications.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTest>

namespace wren::test {

namespace {

// Any id other than the one SetUp reports as in front will do; the controller answers it with the
// grace countdown.
const QString kDisallowedApp = QStringLiteral("org.example.Game");

// Lists the line's texts in child order, which the expected lists must follow. isHidden() is true
// only for labels hidden on purpose, so the result doesn't depend on whether the window is on
// screen.
QStringList statusTexts(const SessionView& view)
{
    QStringList texts;
    for (QLabel* label : view.statusLine().findChildren<QLabel*>()) {
        if (!label->isHidden())
            texts.append(label->text());
    }
    return texts;
}

// Reads the colour the first label really draws with, not the role the view reports. The status
// line must have at least one label, since first() may not be called on an empty list.
QColor statusColor(const SessionView& view)
{
    return view.statusLine().findChildren<QLabel*>().first()->palette().color(QPalette::WindowText);
}

} // namespace

// The arguments are whether the session runs, the seconds of grace left if any, whether the idle
// rule paused it and, last and optional, whether the front app can be known.
TEST(SessionStatus, FirstMatchWins)
{
    using SessionStatus::ColorRole;
    using SessionStatus::Kind;
    // A part of a second counts as a whole one: 6.2 left reads "7s", while an exact 10.0 below
    // stays "10s".
    const SessionStatus::Line grace = SessionStatus::of(true, 6.2, false);
    EXPECT_EQ(grace.kind, Kind::grace);
    EXPECT_EQ(grace.lines, QStringList{QStringLiteral("Return to an allowed app: 7s")});
    EXPECT_EQ(grace.color, ColorRole::red);
    // Whole seconds count up and saturate instead of overflowing.
    EXPECT_EQ(SessionStatus::of(true, 10.0, false).lines.first(), QStringLiteral("Return to an allowed app: 10s"));
    // The expected number is the largest signed 64-bit integer. Converting a double beyond that
    // range is undefined in C++, so the limit has to be applied before the conversion, not after
    // it.
    EXPECT_EQ(SessionStatus::of(true, 1e300, false).lines.first(),
              QStringLiteral("Return to an allowed app: 9223372036854775807s"));
    // The grace wins over the idle notice, which wins over a plain pause.
    EXPECT_EQ(SessionStatus::of(false, 3.0, true).kind, Kind::grace);
    // The idle notice is two separate lines, so the view needs a second label that the other kinds
    // leave hidden.
    const SessionStatus::Line idle = SessionStatus::of(false, std::nullopt, true);
    EXPECT_EQ(idle.lines, (QStringList{QStringLiteral("Paused: no activity"),
                                       QStringLiteral("Move the mouse or type to keep growing.")}));
    EXPECT_EQ(idle.color, ColorRole::orange);
    EXPECT_EQ(SessionStatus::of(false, std::nullopt, false),
              (SessionStatus::Line{Kind::paused, {QStringLiteral("Paused")}, ColorRole::secondary}));
    EXPECT_EQ(SessionStatus::of(true, std::nullopt, false),
              (SessionStatus::Line{Kind::focused, {QStringLiteral("Stay focused")}, ColorRole::secondary}));
    // Where the front app cannot be known a running session says that leaving won't end it.
    const QString blind =
        QStringLiteral("Wrenfold can't see which app is in front on this desktop, so leaving won't end a session.");
    EXPECT_EQ(SessionStatus::of(true, std::nullopt, false, false),
              (SessionStatus::Line{Kind::unguarded, {blind}, ColorRole::secondary}));
    // The same false leaves a paused session as plain "Paused": of these two, only the running
    // line changes.
    EXPECT_EQ(SessionStatus::of(false, std::nullopt, false, false).kind, Kind::paused);
}

class SessionViewTest : public FocusScreenFixture
{
protected:
    // The base set-up has to come first, as the controller is used right after it. Without the
    // report of an allowed app, sessions would show the grace line instead of "Stay focused".
    void SetUp() override
    {
        FocusScreenFixture::SetUp();
        // The quiet services report no app in front, which the away rule counts as leaving; this app is allowed.
        controller().frontmostAppChanged(QStringLiteral("app.wrenfold.Wrenfold"));
    }

    // The window takes over the new view. A second call replaces the window and destroys the
    // earlier view with it, so a reference from the first call must not be used afterwards.
    SessionView& makeView()
    {
        auto* view = new SessionView(context(), context().art);
        showInWindow(view);
        return *view;
    }

    // Unlike makeView, this gives a page that follows the timer state. It can be made before
    // start(), and then the start itself brings in the session view.
    PhaseHost& makeHost()
    {
        auto* host = new PhaseHost(context());
        showInWindow(host);
        return *host;
    }

    // Valid only while the host shows a running or paused session; once the session has ended,
    // phaseView() is a ResultView and the cast gives null. Ask again after a change of phase
    // rather than keeping the reference.
    SessionView& sessionOf(PhaseHost& host)
    {
        auto* view = qobject_cast<SessionView*>(host.phaseView());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // The clock moves first, so the single tick sees the whole jump. One call can therefore cross
    // a deadline: 25 * 60 + 1 seconds finish a 25-minute session at once.
    void tickAfter(double seconds)
    {
        advance(seconds);
        controller().tick();
    }
};

// One situation and all that the view should show for it.
struct SessionRow
{
    const char* name;
    // Brings a running session into the situation. The rows are built outside any test object, so
    // the fixture's tickAfter is handed in as a function.
    std::function<void(SessionController&, std::function<void(double)>)> act;
    QStringList status;
    SessionStatus::ColorRole color;
    const char* button;
    bool sways;
    // The plant's opacity once the fade has ended: 1.0 while growing, 0.6 while paused.
    double opacity;
};

class SessionViewTableTest : public SessionViewTest, public ::testing::WithParamInterface<SessionRow>
{
};

// The view exists before the row acts, so this checks that changes reach a live view;
// RestoredIdlePauseTest covers a view that is made when the session is already paused.
TEST_P(SessionViewTableTest, ShowsStatusButtonAndPlant)
{
    const SessionRow& row = GetParam();
    controller().start(25, false);
    SessionView& view = makeView();
    row.act(controller(), [this](double seconds) { tickAfter(seconds); });
    // Puts both fades on their last frame, so the colour and opacity below are the settled values
    // and no real time has to pass.
    view.pauseFade().setCurrentTime(SessionView::pauseFadeMs);
    view.statusFade().setCurrentTime(SessionView::statusFadeMs);

    EXPECT_EQ(statusTexts(view), row.status);
    EXPECT_EQ(view.status().color, row.color);
    // The expected colour is worked out from the view's own palette, so the check holds in a light
    // and in a dark theme. Secondary is computed from the palette directly, while red and orange
    // are resolved against it.
    const QColor expected = row.color == SessionStatus::ColorRole::red
                                ? UiColor::red().resolve(view.palette())
                                : (row.color == SessionStatus::ColorRole::orange ? UiColor::orange().resolve(view.palette())
                                                                                 : UiColor::secondary(view.palette()));
    EXPECT_EQ(statusColor(view), expected);
    EXPECT_EQ(view.pauseButton().text(), QString::fromLatin1(row.button));
    GardenScene& scene = view.garden().scene();
    // Stops the test here if there is no animator, because the next line dereferences it.
    ASSERT_NE(view.plantHost().animator(), nullptr);
    EXPECT_EQ(view.plantHost().animator()->inputs().sways, row.sways);
    // Wind is there only while the plant sways, so a pause must clear it. The glow stays on the
    // same tree in each row, paused or not.
    EXPECT_EQ(scene.windSpecies(), row.sways ? std::optional<TreeSpecies>(TreeSpecies::oak) : std::nullopt);
    EXPECT_EQ(scene.glowSpecies(), std::optional<TreeSpecies>(TreeSpecies::oak));
    EXPECT_DOUBLE_EQ(scene.contentOpacity(), row.opacity);
}

// The row's name becomes the end of the test's name, so googletest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Situations, SessionViewTableTest,
    ::testing::Values(
        SessionRow{"grace",
                   [](SessionController& c, auto tickAfter) {
                       // The grace starts with this call and the time passes after it. The
                       // expected "7s" fits a grace of ten seconds: 10 - 3.8 leaves 6.2, which
                       // rounds up to 7.
                       c.frontmostAppChanged(kDisallowedApp);
                       tickAfter(3.8);
                   },
                   {QStringLiteral("Return to an allowed app: 7s")}, SessionStatus::ColorRole::red, "Pause", true, 1.0},
        SessionRow{"manualPause", [](SessionController& c, auto) { c.pause(); }, {QStringLiteral("Paused")},
                   SessionStatus::ColorRole::secondary, "Resume", false, 0.6},
        SessionRow{"running", [](SessionController&, auto tickAfter) { tickAfter(1); },
                   {QStringLiteral("Stay focused")}, SessionStatus::ColorRole::secondary, "Pause", true, 1.0}),
    [](const ::testing::TestParamInfo<SessionRow>& info) { return std::string(info.param.name); });

/// A pause the idle rule made before the app last quit, restored from the stored timer state.
class RestoredIdlePauseTest : public SessionViewTest
{
protected:
    // The stored state has to be in place before the base set-up runs, because that is when the
    // controller reads it. Writing it afterwards would leave the controller without a session.
    void SetUp() override
    {
        UserDefaultsTimerStateStore store(m_defaults);
        // 1500 seconds were planned and 1200 are left, so the countdown must read 20:00.
        store.save(TimerState::paused(PlannedSession(QUuid::createUuid(), m_clock.now(), 1500), 1200));
        // The reason for the pause is stored beside the timer state, not in it. Without this flag
        // the same state would come back as a plain "Paused".
        m_defaults.set(UserDefaultsTimerStateStore::idlePausedKey, true);
        // Still away from the keyboard: no tick ends the pause.
        m_services.focus->idleSeconds = [] { return 1e6; };
        SessionViewTest::SetUp();
    }
};

TEST_F(RestoredIdlePauseTest, ShowsTheOrangeNoticeAndAStillFadedPlant)
{
    // Checks that the restore worked before looking at the view; otherwise a failure below could
    // be blamed on the wrong side.
    ASSERT_TRUE(controller().isIdlePaused());
    SessionView& view = makeView();
    EXPECT_EQ(statusTexts(view), (QStringList{QStringLiteral("Paused: no activity"),
                                              QStringLiteral("Move the mouse or type to keep growing.")}));
    EXPECT_EQ(statusColor(view), UiColor::orange().resolve(view.palette()));
    EXPECT_EQ(view.pauseButton().text(), QStringLiteral("Resume"));
    EXPECT_DOUBLE_EQ(view.garden().scene().contentOpacity(), 0.6); // at once: no fade on the first look
    EXPECT_FALSE(view.plantHost().animator()->inputs().sways);
    EXPECT_EQ(view.garden().scene().windSpecies(), std::nullopt);
    // The 1200 seconds left in the store, not the 1500 planned.
    EXPECT_EQ(view.countdown().text(), QStringLiteral("20:00"));
}

/// A session whose idle time the test sets, with the keyboard on its "Pause".
class IdlePauseNoticeTest : public SessionViewTest
{
protected:
    // The function reads the member each time it is called, so a test can change the idle time in
    // the middle of a session. It is set before the base set-up, so it is there from the
    // controller's first reading.
    void SetUp() override
    {
        m_services.focus->idleSeconds = [this] { return m_idleSeconds; };
        SessionViewTest::SetUp();
    }

    // Zero means the user is active. A new value takes effect at the next tick.
    double m_idleSeconds = 0;
};

// The idle rule's pause changes the state before its flag: the pause used to be told as a plain "Paused" and the
// resume as the idle notice, while the session ran again.
TEST_F(IdlePauseNoticeTest, TheIdlePauseAndTheResumeAreToldAsTheyAre)
{
    controller().start(25, false);
    SessionView& view = makeView();
    tickAfter(1);
    // Focus moves before the recorder below is created, so what is said about the focus change
    // isn't counted. The later sizes of one and two rely on that.
    view.pauseButton().setFocus(Qt::TabFocusReason);
    ShownNotifications told;

    m_idleSeconds = 1e4;
    // Ten thousand idle seconds are enough for a single tick to pause the session.
    tickAfter(1);
    ASSERT_TRUE(controller().isIdlePaused());
    // The notice is waited for, since it need not have been sent when tick() returns. Both lines
    // arrive as one message joined by a space.
    ASSERT_TRUE(waitUntil([&] { return !told.names().isEmpty(); }));
    EXPECT_EQ(told.names(),
              QStringList{QStringLiteral("Paused: no activity Move the mouse or type to keep growing.")});

    // Activity alone ends an idle pause: the next tick resumes the session without anyone pressing
    // "Resume".
    m_idleSeconds = 0;
    tickAfter(1);
    ASSERT_EQ(controller().state().kind(), TimerState::Kind::Running);
    ASSERT_TRUE(waitUntil([&] { return told.names().size() == 2; }));
    EXPECT_EQ(told.names().at(1), QStringLiteral("Stay focused"));
}

TEST_F(SessionViewTest, CountdownRoundsUpAndTheCourseRowNeedsACourse)
{
    controller().start(25, false);
    SessionView& view = makeView();
    // 0.8 seconds in, 1499.2 are left. Rounded up that is 1500, so the full 25:00 is still shown.
    tickAfter(0.8);
    EXPECT_EQ(view.countdown().text(), QStringLiteral("25:00"));
    EXPECT_TRUE(view.countdown().countsDown());
    EXPECT_TRUE(view.courseLabel().isHidden());
    // Giving up leaves a failed result on show, which is dismissed to get back to the state a new
    // session starts from.
    controller().giveUp();
    controller().dismissResult();

    const ItemGroup course = addCourse(QStringLiteral("Linear Algebra"));
    // The course is chosen before the start, so that the new session has one to show.
    controller().setSelectedGroupID(course.id);
    // 65 minutes are 3900 seconds; after one second 3899 are left, which is 1:04:59. The hour part
    // appears only when there is an hour to show.
    controller().start(65, false);
    SessionView& hourView = makeView();
    tickAfter(1);
    EXPECT_EQ(hourView.countdown().text(), QStringLiteral("1:04:59"));
    EXPECT_FALSE(hourView.courseLabel().isHidden());
    EXPECT_EQ(hourView.courseLabel().text(), QStringLiteral("Linear Algebra"));
}

TEST_F(SessionViewTest, TheCountdownRollsOnlyWhileTheWindowCanBeSeen)
{
    controller().start(25, false);
    // The test gives the view an environment of its own, so it can switch the window's visibility
    // without touching the shared one.
    ArtEnvironment art(&context().art);
    auto* view = new SessionView(context(), art);
    qint64 rollNow = 0;
    // The roll runs on a clock the test holds, so it stays in progress until rollNow is moved.
    view->countdown().setRollClock([&rollNow] { return rollNow; });
    showInWindow(view);
    tickAfter(1);
    EXPECT_TRUE(view->countdown().isRolling());
    // Moving the clock by the full duration does nothing alone; advanceRoll() is what notices that
    // the roll is over.
    rollNow = NumericText::rollDurationMs;
    view->countdown().advanceRoll();
    EXPECT_FALSE(view->countdown().isRolling());

    // Minimised: the digits change without a roll, so nothing animates in a window nobody sees.
    art.setWindowIsVisible(false);
    tickAfter(1);
    EXPECT_EQ(view->countdown().text(), QStringLiteral("24:58"));
    EXPECT_FALSE(view->countdown().isRolling());
    m_window.reset(); // the view goes before its environment
}

TEST_F(SessionViewTest, AHiddenWindowsCountdownIsPaintedWhenItCanBeSeenAgain)
{
    controller().start(25, false);
    ArtEnvironment art(&context().art);
    auto* view = new SessionView(context(), art);
    showInWindow(view);
    // Lets the first paint happen now, before the filter is installed, so it isn't counted.
    QCoreApplication::processEvents();
    // The garden's widget reaches into the spacing above the countdown with its shadow's room, so a repaint of
    // the garden repaints that strip of the countdown too; what counts here is a paint of the digits.
    struct PaintCount final : QObject
    {
        QRect digits;
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts a paint only if its area touches the digits. Returning false lets the event
            // go on, so the label still paints.
            if (event->type() == QEvent::Paint)
                count += static_cast<QPaintEvent*>(event)->rect().intersects(digits) ? 1 : 0;
            return false;
        }
    } paints;
    // Both positions are relative to the parent they share. Subtracting the countdown's position
    // turns the garden's rectangle into the countdown's own coordinates.
    const QRect gardenOverCountdown = view->garden().geometry().translated(-view->countdown().pos());
    // What remains of the countdown once the strip under the garden is cut away.
    paints.digits = QRegion(view->countdown().rect()).subtracted(gardenOverCountdown).boundingRect();
    view->countdown().installEventFilter(&paints);

    // Nobody sees the window: the seconds change without a paint.
    art.setWindowIsVisible(false);
    tickAfter(1);
    tickAfter(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->countdown().text(), QStringLiteral("24:58"));
    EXPECT_EQ(paints.count, 0);

    // Two seconds went by unseen, yet one paint is enough: it draws the current text and doesn't
    // replay the missed changes.
    art.setWindowIsVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    m_window.reset(); // the view goes before its environment
}

TEST_F(SessionViewTest, PauseFadesThePlantOnTheSameView)
{
    controller().start(25, false);
    PhaseHost& host = makeHost();
    // Ends the host's own cross-fade, so the only opacity change left to observe is that of the
    // pause.
    host.fade().setCurrentTime(PhaseHost::fadeDurationMs);
    SessionView& view = sessionOf(host);
    controller().pause();
    // The pause must not swap the view. A new one would start at the paused look, as a restored
    // session does, and there would be no fade to see.
    EXPECT_EQ(host.phaseView(), &view);
    EXPECT_EQ(view.pauseFade().state(), QAbstractAnimation::Running);
    // Only the bounds are checked halfway, so the test doesn't depend on the shape of the easing
    // curve.
    view.pauseFade().setCurrentTime(SessionView::pauseFadeMs / 2);
    const double midway = view.garden().scene().contentOpacity();
    EXPECT_GT(midway, 0.6);
    EXPECT_LT(midway, 1.0);
    view.pauseFade().setCurrentTime(SessionView::pauseFadeMs);
    EXPECT_DOUBLE_EQ(view.garden().scene().contentOpacity(), 0.6);
    // The status line fades in when its kind changes.
    EXPECT_EQ(view.statusFade().state(), QAbstractAnimation::Running);
}

struct SpaceRow
{
    const char* name;
    const char* focused; // object name, or null for no focus
};

class SessionSpaceTest : public SessionViewTest, public ::testing::WithParamInterface<SpaceRow>
{
};

// A focused button reacts to Space by itself, and so does the page. If both acted on one press,
// the session would pause and resume at once; finding it paused after a single press shows that
// only one did.
TEST_P(SessionSpaceTest, SpaceTogglesOnceAndNeverGivesUp)
{
    controller().start(25, false);
    PhaseHost& host = makeHost();
    SessionView& view = sessionOf(host);
    QWidget& window = *host.window();
    // The name is the button's object name, looked up below the view; the window itself takes the
    // focus when none is given.
    if (GetParam().focused)
        view.findChild<QWidget*>(QString::fromLatin1(GetParam().focused))->setFocus();
    else
        window.setFocus();

    // Keys go where the keyboard is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Paused);
    EXPECT_EQ(view.pauseButton().text(), QStringLiteral("Resume"));
    // The focus is looked up again, because the first press may have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running);
    EXPECT_FALSE(view.confirmingGiveUp());
    EXPECT_EQ(view.giveUpConfirmation(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Focus, SessionSpaceTest,
                         ::testing::Values(SpaceRow{"nothing", nullptr}, SpaceRow{"pause", "pauseResume"}),
                         [](const ::testing::TestParamInfo<SpaceRow>& info) { return std::string(info.param.name); });

TEST_F(SessionViewTest, KeepGoingChangesNothingAndSpaceWaitsForTheAnswer)
{
    controller().start(25, false);
    PhaseHost& host = makeHost();
    SessionView& view = sessionOf(host);
    // The whole state as stored, taken before the question is asked. The clock stands still in
    // this test, so any difference at the end comes from the dialog.
    const std::optional<QByteArray> before = controller().state().toJson();

    // click() returns with the box still open, so the question doesn't block the caller and the
    // test can go on to answer it.
    view.giveUpButton().click();
    QMessageBox* box = view.giveUpConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(view.confirmingGiveUp());
    EXPECT_EQ(box->text(), QStringLiteral("Give up this session?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Your tree will die."));
    EXPECT_EQ(box->parent(), &view);
    // Return and Escape both lead to the harmless answer, so giving up takes a deliberate choice.
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Keep Going"));
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Keep Going"));

    // Space would pause the session if the box were not open. The key goes to the page's window,
    // not to the box.
    QTest::keyClick(host.window(), Qt::Key_Space);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running);

    box->findChild<QPushButton*>(QStringLiteral("keepGoing"))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.confirmingGiveUp());
    EXPECT_EQ(controller().state().toJson(), before);
}

TEST_F(SessionViewTest, GiveUpFailsTheSessionAndShowsTryAgain)
{
    controller().start(25, false);
    PhaseHost& host = makeHost();
    sessionOf(host).giveUpButton().click();
    // A QPointer turns null when its object is deleted, so it can be asked about the box after the
    // view is gone.
    QPointer<QMessageBox> box = sessionOf(host).giveUpConfirmation();
    ASSERT_FALSE(box.isNull());
    box->findChild<QPushButton*>(QStringLiteral("confirmGiveUp"))->click();
    // The failure is waited for, as it need not have happened when click() returns.
    EXPECT_TRUE(waitUntil([&] { return controller().state().kind() == TimerState::Kind::Failed; }));
    EXPECT_EQ(controller().state().as<TimerState::Failed>()->reason, FailureReason::gaveUp);
    // By now the host has replaced the session view, so a reference taken earlier would be
    // dangling.
    auto* result = qobject_cast<ResultView*>(host.phaseView());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->doneButton().text(), QStringLiteral("Try Again"));
    EXPECT_TRUE(box.isNull());
}

TEST_F(SessionViewTest, TheConfirmationDiesWithItsSessionWhenTheTimeIsUp)
{
    controller().start(25, false);
    PhaseHost& host = makeHost();
    sessionOf(host).giveUpButton().click();
    QPointer<QMessageBox> box = sessionOf(host).giveUpConfirmation();
    ASSERT_FALSE(box.isNull());

    // One tick carries the clock from the start to 1501 seconds, past the planned 1500, with the
    // question still unanswered.
    tickAfter(25 * 60 + 1);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Completed);
    auto* result = qobject_cast<ResultView*>(host.phaseView());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->titleLabel().text(), QStringLiteral("Your tree has grown!"));
    // Checked before any events are processed, so the box has to be gone as soon as the tick
    // returns.
    EXPECT_TRUE(box.isNull());
    // Runs whatever is still queued now that the box and its view no longer exist; a late callback
    // into either would show up here.
    QCoreApplication::processEvents();
}

TEST_F(SessionViewTest, ANewSessionViewStartsWithTheSoundPopoverClosed)
{
    controller().start(25, false);
    SessionView& first = makeView();
    first.soundButton().toggle();
    EXPECT_TRUE(first.soundButton().isOpen());
    SessionView& second = makeView(); // the first goes with its window
    EXPECT_FALSE(second.soundButton().isOpen());
}

TEST_F(SessionViewTest, ARepaintInsideTheRunningSessionStopsAtItsViewInTheWindowsColourOfTheMoment)
{
    // The host is made before the start, so it shows the set-up view first and the start has
    // something to fade from.
    PhaseHost& host = makeHost();
    QWidget& window = *m_window;
    controller().start(25, false);
    SessionView& view = sessionOf(host);
    ASSERT_TRUE(host.isFading());
    // Composed through the cross-fade's effect over the set-up view's picture, the view stays clear.
    EXPECT_FALSE(view.autoFillBackground());
    host.fade().setCurrentTime(PhaseHost::fadeDurationMs);
    QCoreApplication::processEvents();

    // The shadow's room at the card's top-left corner: outside the card's opaque middle, so the scene repaints it
    // over whatever lies beneath.
    GardenScene& scene = view.garden().scene();
    // In the scene's coordinates; it is mapped to the host's before the host's paints are compared
    // with it.
    const QRect cardCorner(0, 0, 24, 24);
    struct PaintCount final : QObject
    {
        QRect watched;
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The exact region is tested, not its bounding rectangle, which could cover the corner
            // when only places around it were painted.
            if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->region().intersects(watched))
                ++count;
            return false;
        }
    } hostPaints;
    hostPaints.watched = QRect(scene.mapTo(&host, cardCorner.topLeft()), cardCorner.size());
    host.installEventFilter(&hostPaints);
    // Reads the pixels the screen shows now, with anything stale still in them.
    const auto onScreen = [&] {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Renders the window's widgets afresh. When this equals the screen, the partial repaint has
    // left nothing old behind. Both images get the same format so that they can be compared.
    const auto repainted = [&] { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32); };

    // The application's palette is shared by the whole process. The destructor puts it back even
    // when the test leaves early, so later tests don't run in the dark theme.
    struct RestoredPalette
    {
        QPalette saved = QApplication::palette();
        ~RestoredPalette() { QApplication::setPalette(saved); }
    } restored;
    QPalette dark = restored.saved;
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1f, 0x22));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    // The second change starts from the window's palette at that moment, so it lies on top of the
    // first. One reaches the window through the application, the other is set on the window
    // directly.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a dark theme", [&] { QApplication::setPalette(dark); }},
        {"a window colour",
         [&] {
             QPalette green = window.palette();
             green.setColor(QPalette::Window, QColor(0x2a, 0x6f, 0x4e));
             window.setPalette(green);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        QCoreApplication::processEvents();
        // The change of palette repaints everything, the host included. Counting starts only after
        // those paints are done, so the count belongs to the small update below.
        hostPaints.count = 0;
        scene.update(cardCorner);
        EXPECT_TRUE(waitUntil([&] { return onScreen() == repainted(); }));
        EXPECT_EQ(hostPaints.count, 0) << "the repaint reached the page beneath the view";
        // The view's own background is the window's, beside it in the page's padding.
        const QImage shown = onScreen();
        // bottomLeft() is the last pixel inside the view. One pixel right and one up is still in
        // the view; two pixels left is in the padding beside it.
        const QPoint viewCorner = view.mapTo(&window, view.rect().bottomLeft());
        EXPECT_EQ(shown.pixel(viewCorner + QPoint(1, -1)), shown.pixel(viewCorner + QPoint(-2, -1)));
    }
    // The host lives on until its window goes, while the filter is a local, so it is taken off
    // before it goes out of scope.
    host.removeEventFilter(&hostPaints);
}

} // namespace wren::test
