/*
 * Checks the screen shown when a focus session ends, for completed, given-up and abandoned
 * sessions. The texts are tested first on hand-made timer states. The ResultViewTest fixture then
 * takes a real controller through a session by moving its clock, and the view is made only once
 * the outcome is there. The last two tests put the view in a PhaseHost and press Return to go back
 * to the set-up and on to a new session.
 */
#include "Features/Focus/Timer/ResultView.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/ArtWidgets/CelebrationBurst.h"
#include "Features/Focus/ArtWidgets/FallingLeaves.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Timer/CoinsEarnedRow.h"
#include "Features/Focus/Timer/ContentStack.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Focus/Timer/ResultText.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/TimerState.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

namespace wren::test {

namespace {

PlannedSession plannedFor(double seconds)
{
    return PlannedSession(QUuid::createUuid(), Instant(1'000'000), seconds);
}

} // namespace

TEST(ResultText, TitleDetailAndButtonFollowTheOutcome)
{
    const PlannedSession session = plannedFor(1500);
    // Ends 1500 seconds after the start that plannedFor sets, exactly the planned length. The
    // failed states end 100 seconds in, which leaves 1400.
    const TimerState completed = TimerState::completed(session, Instant(1'001'500));
    const TimerState gaveUp = TimerState::failed(session, Instant(1'000'100), 1400, FailureReason::gaveUp);
    const TimerState left = TimerState::failed(session, Instant(1'000'100), 1400, FailureReason::leftAllowedApps);

    EXPECT_EQ(ResultText::title(completed), QStringLiteral("Your tree has grown!"));
    EXPECT_EQ(ResultText::title(gaveUp), QStringLiteral("Your tree didn't make it"));
    EXPECT_EQ(ResultText::buttonTitle(completed), QStringLiteral("Done"));
    EXPECT_EQ(ResultText::buttonTitle(left), QStringLiteral("Try Again"));

    EXPECT_EQ(ResultText::detail(completed), QStringLiteral("25 min of focus."));
    // The minutes are those planned, not those spent: this session lasted 100 seconds and still
    // reads 25 min.
    EXPECT_EQ(ResultText::detail(gaveUp), QStringLiteral("You gave up on a 25 min session."));
    EXPECT_EQ(ResultText::detail(left), QStringLiteral("You left your allowed apps for too long."));
    EXPECT_EQ(ResultText::detail(TimerState::idle()), QString());
    // The planned minutes are cut down, not rounded, and longer sessions read in hours.
    EXPECT_EQ(ResultText::detail(TimerState::completed(plannedFor(1499.9), Instant(0))), QStringLiteral("24 min of focus."));
    EXPECT_EQ(ResultText::detail(TimerState::completed(plannedFor(5400), Instant(0))),
              QStringLiteral("1 h 30 min of focus."));
}

class ResultViewTest : public FocusScreenFixture
{
protected:
    void SetUp() override
    {
        // The base sets up first, because the next call already needs its controller.
        FocusScreenFixture::SetUp();
        // The quiet services report no app in front, which the away rule counts as leaving; this app is allowed.
        controller().frontmostAppChanged(QStringLiteral("app.wrenfold.Wrenfold"));
    }

    // Call it once the session has ended, as the tests here do, so that the view is built for the
    // outcome.
    ResultView& makeView()
    {
        auto* view = new ResultView(context(), context().art);
        showInWindow(view);
        return *view;
    }

    void tickAfter(double seconds)
    {
        // Moving the clock isn't enough: the controller acts on the new time at the tick. The
        // whole stretch arrives as a single tick, however long it is.
        advance(seconds);
        controller().tick();
    }

    void complete(TreeSpecies species, qint64 minutes)
    {
        controller().setSelectedSpecies(species);
        controller().start(minutes, false);
        // One second past the end: 25 minutes give 1501 seconds.
        tickAfter(static_cast<double>(minutes) * 60 + 1);
        // A fatal check in a helper leaves only the helper, so the calling test still goes on
        // after a failure here.
        ASSERT_EQ(controller().state().kind(), TimerState::Kind::Completed);
    }
};

TEST_F(ResultViewTest, ACompletedOakBurstsInItsColoursAndItsCoinsPopInAfterHalfASecond)
{
    complete(TreeSpecies::oak, 25);
    ResultView& view = makeView();
    EXPECT_EQ(view.titleLabel().text(), QStringLiteral("Your tree has grown!"));
    EXPECT_EQ(view.detailLabel().text(), QStringLiteral("25 min of focus."));
    EXPECT_EQ(view.doneButton().text(), QStringLiteral("Done"));

    auto* burst = qobject_cast<CelebrationBurst*>(view.effect());
    ASSERT_NE(burst, nullptr);
    const LeafPalette leaves = palette(TreeSpecies::oak);
    // The order counts as well: light, mid, dark.
    EXPECT_EQ(burst->colors(), (std::vector<Rgb>{leaves.light, leaves.mid, leaves.dark}));
    // The plant comes first and the burst second, and the comparison is by pointer, so these must
    // be the view's own objects.
    EXPECT_EQ(view.content().members(), (QList<GardenContent*>{&view.plant(), burst}));
    EXPECT_EQ(view.garden().scene().content(), &view.content());
    EXPECT_FALSE(view.plant().inputs().isDead);
    EXPECT_FALSE(view.plant().inputs().sways);
    EXPECT_TRUE(view.plant().inputs().ambient);
    EXPECT_FALSE(view.garden().scene().legendaryCelebration());
    EXPECT_EQ(view.garden().scene().glowSpecies(), std::optional<TreeSpecies>(TreeSpecies::oak));

    CoinsEarnedRow* coins = view.coinsRow();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->coins(), 25);
    // Until the delay is over, the row is already there but small and fully transparent.
    EXPECT_FALSE(coins->showCoins());
    EXPECT_DOUBLE_EQ(coins->rowScale(), 0.3);
    EXPECT_DOUBLE_EQ(coins->rowOpacity(), 0.0);
    // Stops one millisecond short, so the next step of 1 pins the delay exactly. The scheduler is
    // moved by hand and the test doesn't wait.
    m_scheduler.advance(CoinsEarnedRow::entranceDelayMs - 1);
    EXPECT_FALSE(coins->showCoins());
    m_scheduler.advance(1);
    EXPECT_TRUE(coins->showCoins());
    // Sets the animation's time directly. Halfway through, the row is larger than its final size
    // and already opaque, so the fade ends before the scaling does.
    coins->entrance().setCurrentTime(CoinsEarnedRow::entranceDurationMs / 2);
    EXPECT_GT(coins->rowScale(), 1.0); // the overshoot
    EXPECT_DOUBLE_EQ(coins->rowOpacity(), 1.0);
    coins->entrance().setCurrentTime(CoinsEarnedRow::entranceDurationMs);
    EXPECT_DOUBLE_EQ(coins->rowScale(), 1.0);
    EXPECT_EQ(coins->accessibleName(), QStringLiteral("25 coins"));
}

TEST_F(ResultViewTest, ACompletedElderPlaysTheLegendaryCelebrationInsteadOfABurst)
{
    complete(TreeSpecies::elder, 5);
    ResultView& view = makeView();
    EXPECT_EQ(view.effect(), nullptr);
    // Only the plant is left, as there is no effect to join it.
    EXPECT_EQ(view.content().members().size(), 1);
    EXPECT_TRUE(view.garden().scene().legendaryCelebration());
    EXPECT_EQ(view.garden().scene().glowSpecies(), std::optional<TreeSpecies>(TreeSpecies::elder));
}

// One way to fail a 25-minute session, with what the view must then show.
struct FailedRow
{
    const char* name;
    // Seconds that pass before the user gives up or leaves.
    double focused;
    // True ends the session by switching to another app, false by giving up.
    bool leaveApps;
    const char* detail;
    // Empty when too little was earned for the view to have a coins row at all.
    std::optional<qint64> coins;
};

class ResultViewFailedTest : public ResultViewTest, public ::testing::WithParamInterface<FailedRow>
{
};

TEST_P(ResultViewFailedTest, ADeadPlantWithGreyLeavesAndTryAgain)
{
    const FailedRow& row = GetParam();
    controller().start(25, false);
    if (row.leaveApps) {
        tickAfter(row.focused);
        // This app isn't an allowed one, so the time away starts counting here. The 10.5 seconds
        // that follow are longer than the controller puts up with, and that tick fails the
        // session.
        controller().frontmostAppChanged(QStringLiteral("org.example.Game"));
        tickAfter(10.5);
    } else {
        tickAfter(row.focused);
        controller().giveUp();
    }
    ASSERT_EQ(controller().state().kind(), TimerState::Kind::Failed);
    ResultView& view = makeView();
    EXPECT_EQ(view.titleLabel().text(), QStringLiteral("Your tree didn't make it"));
    EXPECT_EQ(view.detailLabel().text(), QString::fromLatin1(row.detail));
    EXPECT_EQ(view.doneButton().text(), QStringLiteral("Try Again"));
    // The keyboard rests on the button: a reader hears the outcome with it.
    QStringList spoken{QStringLiteral("Your tree didn't make it"), QString::fromLatin1(row.detail)};
    if (row.coins)
        spoken.append(QString::number(*row.coins) + QStringLiteral(" coins"));
    // Title, detail and, if there are coins, their number, one to a line in this order.
    EXPECT_EQ(view.doneButton().accessibleDescription(), spoken.join(u'\n'));
    EXPECT_TRUE(view.plant().inputs().isDead);
    EXPECT_FALSE(view.plant().inputs().ambient);
    EXPECT_EQ(view.garden().scene().glowSpecies(), std::nullopt);
    EXPECT_FALSE(view.garden().scene().legendaryCelebration());

    auto* leaves = qobject_cast<FallingLeaves*>(view.effect());
    ASSERT_NE(leaves, nullptr);
    // The grey is resolved against the view's own palette, since it can differ between
    // appearances.
    const Rgb gray = Rgb::fromQColor(UiColor::gray().resolve(view.palette()));
    // No species is selected in this test, so it counts on oak being the controller's initial
    // choice.
    EXPECT_EQ(leaves->color(), ColorMix::mix(palette(TreeSpecies::oak).mid, gray, 0.6));

    if (row.coins) {
        ASSERT_NE(view.coinsRow(), nullptr);
        EXPECT_EQ(view.coinsRow()->coins(), *row.coins);
    } else {
        EXPECT_EQ(view.coinsRow(), nullptr);
    }
}

// Ten minutes earn 5 coins and 90 seconds none. The row's name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultViewFailedTest,
    ::testing::Values(FailedRow{"gaveUp", 600, false, "You gave up on a 25 min session.", 5},
                      FailedRow{"leftApps", 600, true, "You left your allowed apps for too long.", 5},
                      FailedRow{"ninetySeconds", 90, false, "You gave up on a 25 min session.", std::nullopt}),
    [](const ::testing::TestParamInfo<FailedRow>& info) { return std::string(info.param.name); });

TEST_F(ResultViewTest, ReturnGoesBackToTheSetUpWithTheSelectionsKept)
{
    controller().setSelectedSpecies(TreeSpecies::maple);
    controller().start(40, false);
    controller().giveUp();
    // Made after the session has failed, so the host has to open directly on the result.
    auto* host = new PhaseHost(context());
    QWidget& window = showInWindow(host);
    // Fatal, since the next line uses the view.
    ASSERT_NE(qobject_cast<ResultView*>(host->phaseView()), nullptr);
    host->phaseView()->setFocus();

    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Idle);
    EXPECT_NE(qobject_cast<SetupView*>(host->phaseView()), nullptr);
    EXPECT_EQ(controller().selectedMinutes(), 40);
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::maple);
}

TEST_F(ResultViewTest, ReturnRightAfterDoneStartsOnce)
{
    // Made before the session starts, unlike in the test above, so the host goes through its
    // phases and replaces its views on the way.
    auto* host = new PhaseHost(context());
    QWidget& window = showInWindow(host);
    controller().start(25, false);
    controller().giveUp();
    ASSERT_NE(qobject_cast<ResultView*>(host->phaseView()), nullptr);
    host->phaseView()->setFocus();

    QTest::keyClick(&window, Qt::Key_Return); // "Try Again"
    ASSERT_EQ(controller().state().kind(), TimerState::Kind::Idle);
    // When two active shortcuts share a key, Qt reports activatedAmbiguously instead of activating
    // one. A result view still holding Return next to the set-up would show up here. The spies are
    // held by pointer because QSignalSpy can't be copied.
    std::vector<std::unique_ptr<QSignalSpy>> ambiguous;
    // Collected after the first Return, so that the shortcuts of the new set-up view are among
    // them.
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        ambiguous.push_back(std::make_unique<QSignalSpy>(shortcut, &QShortcut::activatedAmbiguously));
    QTest::keyClick(&window, Qt::Key_Return); // "Plant"
    EXPECT_TRUE(controller().isRunning());
    for (const auto& spy : ambiguous)
        EXPECT_EQ(spy->count(), 0);
}

} // namespace wren::test
