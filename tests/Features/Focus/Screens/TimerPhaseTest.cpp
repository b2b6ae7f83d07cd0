#include "Features/Focus/Timer/TimerPhase.h"

#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Focus/Timer/SessionView.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "WrenCore/Focus/TimerState.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

namespace wren::test {

namespace {

using Phase = TimerPhase::Kind;

PlannedSession somePlannedSession()
{
    return PlannedSession(QUuid::createUuid(), Instant(0), 1500);
}

} // namespace

TEST(TimerPhase, EachStateHasItsPhase)
{
    const PlannedSession session = somePlannedSession();
    const struct
    {
        TimerState state;
        Phase phase;
    } rows[] = {
        {TimerState::idle(), Phase::setup},
        {TimerState::running(session, Instant(100)), Phase::session},
        {TimerState::paused(session, 60), Phase::session},
        {TimerState::completed(session, Instant(100)), Phase::result},
        {TimerState::failed(session, Instant(100), 60, FailureReason::gaveUp), Phase::result},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state.name().toStdString());
        EXPECT_EQ(TimerPhase::of(row.state), row.phase);
    }
}

TEST(TimerPhase, OnlyStartingOrEndingASessionFades)
{
    const struct
    {
        Phase from;
        Phase to;
        bool fades;
    } rows[] = {
        {Phase::setup, Phase::session, true},   // start
        {Phase::session, Phase::result, true},  // complete, fail, give up
        {Phase::result, Phase::setup, false},   // dismiss
        {Phase::session, Phase::session, false}, // pause, resume
        {Phase::session, Phase::setup, true},   // a state cleared from outside
        {Phase::setup, Phase::result, false},   // a session that ended while the app was closed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(toString(row.from).toStdString() + " -> " + toString(row.to).toStdString());
        EXPECT_EQ(TimerPhase::fades(row.from, row.to), row.fades);
    }
}

class PhaseHostTest : public FocusScreenFixture
{
};

TEST_F(PhaseHostTest, BuildsAPhaseViewOnlyWhenThePhaseChangesAndFadesOnlyAroundASession)
{
    auto* host = new PhaseHost(context());
    showInWindow(host, 900);
    ASSERT_NE(qobject_cast<SetupView*>(host->phaseView()), nullptr);
    // The column: 24 of padding, at most 620 wide, centred; the view reaches beyond it for the garden's shadow.
    EXPECT_EQ(host->columnRect(), QRect(140, 24, 620, 760 - 48));
    EXPECT_EQ(host->phaseView()->geometry(), host->columnRect().marginsAdded(Garden::viewRoom));

    QPointer<QWidget> setup = host->phaseView();
    controller().start(25, false);
    EXPECT_TRUE(setup.isNull()); // gone at once: only its picture fades
    EXPECT_EQ(host->phase(), Phase::session);
    EXPECT_TRUE(host->isFading());
    host->fade().setCurrentTime(PhaseHost::fadeDurationMs);
    EXPECT_FALSE(host->isFading());
    EXPECT_EQ(host->phaseView()->graphicsEffect(), nullptr);

    const QPointer<QWidget> session = host->phaseView();
    controller().pause();
    controller().resume();
    EXPECT_EQ(host->phaseView(), session.data());
    EXPECT_FALSE(host->isFading());

    controller().giveUp();
    EXPECT_EQ(host->phase(), Phase::result);
    EXPECT_TRUE(host->isFading());
    controller().dismissResult();
    EXPECT_EQ(host->phase(), Phase::setup);
    EXPECT_FALSE(host->isFading());
    EXPECT_NE(qobject_cast<SetupView*>(host->phaseView()), nullptr);
}

TEST_F(PhaseHostTest, OnAShortPageThePaddingAboveAndBelowYieldsDownToTheShadowsRoom)
{
    auto* host = new PhaseHost(context());
    showInWindow(host, 700, 760);
    QWidget* view = host->phaseView();
    // The rows with the garden at its usual least: only once the padding is down to its own does the card go below.
    const int rows = view->layout()->minimumHeightForWidth(view->width()) - Garden::viewRoom.top() +
                     Garden::minimumGardenHeight - Garden::leastGardenHeight;

    // 10 short of the rows with the full padding: each padding gives 5, the rows keep their height.
    host->resize(700, rows + 2 * PhaseHost::padding - 10);
    EXPECT_EQ(host->verticalPadding(), PhaseHost::padding - 5);
    EXPECT_EQ(host->columnRect().height(), rows);

    // Far too short: the shadow still has its room above the card.
    host->resize(700, rows / 2);
    EXPECT_EQ(host->verticalPadding(), PhaseHost::minimumVerticalPadding);
    EXPECT_EQ(view->y(), PhaseHost::minimumVerticalPadding - Garden::viewRoom.top());
}

TEST_F(PhaseHostTest, ReturnRightAfterDismissingAResultStartsOnce)
{
    auto* host = new PhaseHost(context());
    QWidget& window = showInWindow(host);
    host->phaseView()->setFocus();
    // A whole round in one turn of the event loop: nothing deferred may keep an old phase alive.
    controller().start(25, false);
    controller().giveUp();
    controller().dismissResult();
    ASSERT_EQ(host->phase(), Phase::setup);

    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
    int returnKeys = 0;
    std::vector<std::unique_ptr<QSignalSpy>> ambiguous;
    for (QShortcut* shortcut : shortcuts) {
        if (shortcut->key() == QKeySequence(Qt::Key_Return))
            ++returnKeys;
        ambiguous.push_back(std::make_unique<QSignalSpy>(shortcut, &QShortcut::activatedAmbiguously));
    }
    EXPECT_EQ(returnKeys, 1);

    int starts = 0;
    const std::function<void(bool)> wired = controller().onSessionStarted;
    controller().onSessionStarted = [&](bool announce) {
        ++starts;
        EXPECT_FALSE(announce);
        if (wired)
            wired(announce);
    };
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(controller().isRunning());
    for (const auto& spy : ambiguous)
        EXPECT_EQ(spy->count(), 0);
}

TEST_F(PhaseHostTest, TheKeyboardStaysOnThePageAcrossPhases)
{
    auto* host = new PhaseHost(context());
    QWidget& window = showInWindow(host);
    auto* setup = qobject_cast<SetupView*>(host->phaseView());
    ASSERT_NE(setup, nullptr);
    setup->plantButton().setFocus();
    QTest::keyClick(&setup->plantButton(), Qt::Key_Space);
    ASSERT_TRUE(controller().isRunning());
    auto* session = qobject_cast<SessionView*>(host->phaseView());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &session->pauseButton()) << "not on the deleted Plant, nor nowhere";

    controller().giveUp();
    ASSERT_NE(host->phaseView(), nullptr);
    EXPECT_TRUE(host->isAncestorOf(QApplication::focusWidget()));
    controller().dismissResult();
    setup = qobject_cast<SetupView*>(host->phaseView());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &setup->plantButton());

    // A phase that changes while the keyboard is elsewhere leaves it there.
    auto* elsewhere = new QPushButton(&window);
    elsewhere->show();
    elsewhere->setFocus();
    controller().start(25, false);
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
}

} // namespace wren::test
