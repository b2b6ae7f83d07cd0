/*
 * Checks the rule that decides whether a window counts as visible, and the tracker that applies it
 * to whichever window holds a given widget. The tracker writes its verdict into an ArtEnvironment,
 * and an animator sharing that environment starts or stops its timer by it. The verdict arrives
 * one event loop turn after the window changes, so the tests call turnEventLoop before reading it.
 * The tracker gets the scoped environment, a child of the root one, which keeps the effect local.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/WindowVisibility.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/ArtWidgets/WindowVisibilityTracker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace wren;

namespace {

/// A window that may refuse to close, as the main window does behind its quit confirmation.
class VisibilityTestWindow final : public QWidget
{
public:
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// Runs two passes so that work queued while the first one is handling events also gets done before
// a test looks at the result.
void turnEventLoop()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class WindowVisibilityTrackerTest : public testing::Test
{
protected:
    WindowVisibilityTrackerTest()
    {
        m_window.resize(200, 200);
        m_watched = new QWidget(&m_window);
    }

    // The window's contents read the clock and the environments until the window is gone.
    test::FakeClock m_clock{Instant::fromReferenceSeconds(789'000'000)};
    ArtEnvironment m_root;
    ArtEnvironment m_scoped{&m_root};
    VisibilityTestWindow m_window;
    // Owned by m_window through the parent link, so a test that takes it out of the window has to
    // delete it itself.
    QWidget* m_watched;
};

} // namespace

TEST(WindowVisibilityTest, VisibleOnlyWhenEveryConditionHolds)
{
    // The first row is the only one expected to be visible; each later row flips exactly one of
    // its conditions, so a condition that was ignored would fail its own row.
    const struct
    {
        bool hasWindow, closing, visible, minimized, exposed, expected;
    } rows[] = {
        {true, false, true, false, true, true},   {false, false, true, false, true, false},
        {true, true, true, false, true, false},   {true, false, false, false, true, false},
        {true, false, true, true, true, false},   {true, false, true, false, false, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WindowVisibility::evaluate(r.hasWindow, r.closing, r.visible, r.minimized, r.exposed), r.expected);
}

TEST_F(WindowVisibilityTrackerTest, FollowsHideShowAndMinimiseOneTurnLater)
{
    m_window.show();
    WindowVisibilityTracker tracker(m_watched, m_scoped);
    EXPECT_EQ(tracker.window(), &m_window);
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());

    m_window.hide();
    // Read before the loop turns, this still sees the old value; an update made directly inside
    // hide() would fail here.
    EXPECT_TRUE(m_scoped.windowIsVisible()) << "changes only when the event loop turns";
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    EXPECT_TRUE(m_root.windowIsVisible()) << "only the scoped environment changes";

    m_window.show();
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());

    m_window.showMinimized();
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    m_window.showNormal();
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());
}

TEST_F(WindowVisibilityTrackerTest, AClosingWindowIsHiddenThoughItStillShows)
{
    m_window.show();
    WindowVisibilityTracker tracker(m_watched, m_scoped);
    turnEventLoop();

    QCloseEvent close;
    // Sending the event by hand runs closeEvent but skips the hiding that QWidget::close() does
    // after an accepted close. The window is therefore closing and still visible, which is the
    // state under test.
    QCoreApplication::sendEvent(&m_window, &close);
    ASSERT_TRUE(m_window.isVisible());
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());

    // A refused close (a quit confirmation answered "Cancel") keeps the window; its activation brings it back.
    m_window.refuseClose = true;
    // close() returns false because closeEvent ignored the event. The refusal alone does not
    // restore visibility: the environment stays false until the activation below arrives.
    EXPECT_FALSE(m_window.close());
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&m_window, &activate);
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());

    m_window.refuseClose = false;
    m_window.close();
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
}

TEST_F(WindowVisibilityTrackerTest, FollowsTheWidgetIntoAnotherWindowAndOutlivesTheFirst)
{
    auto first = std::make_unique<QWidget>();
    auto* holder = new QWidget(first.get());
    auto* watched = new QWidget(holder);
    first->show();
    QWidget second;
    second.show();
    WindowVisibilityTracker tracker(watched, m_scoped);
    turnEventLoop();
    ASSERT_EQ(tracker.window(), first.get());

    // The parent moves, not the widget itself.
    holder->setParent(&second);
    // QWidget::setParent hides the widget it moves, so the holder must be shown again before its
    // contents can appear in the second window.
    holder->show();
    // window() already names the new window before any turn of the event loop; only the
    // environment's value waits for one.
    EXPECT_EQ(tracker.window(), &second);
    // The first window dies before the loop has turned, so anything still queued from the move
    // must cope without it. The watched widget survives because its holder now belongs to the
    // second window.
    first.reset();
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());

    // Hiding and showing the second window proves that the tracker now listens to it, and did not
    // just keep the last value.
    second.hide();
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    second.show();
    turnEventLoop();
    EXPECT_TRUE(m_scoped.windowIsVisible());
}

TEST_F(WindowVisibilityTrackerTest, AWidgetTakenOutOfItsWindowIsHidden)
{
    m_window.show();
    WindowVisibilityTracker tracker(m_watched, m_scoped);
    turnEventLoop();
    ASSERT_TRUE(m_scoped.windowIsVisible());
    // Without a parent it becomes a window of its own that nobody has shown.
    m_watched->setParent(nullptr);
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    // The tracker outlives its widget here: it must go on reporting not visible and give a null
    // window.
    delete m_watched;
    turnEventLoop();
    EXPECT_FALSE(m_scoped.windowIsVisible());
    EXPECT_EQ(tracker.window(), nullptr);
}

TEST_F(WindowVisibilityTrackerTest, TheGardensPlantStopsAndRestartsWithTheWindow)
{
    auto* layout = new QVBoxLayout(m_watched);
    auto* garden = new GardenScene(m_clock, m_scoped, [] { return test::calendar("UTC"); });
    layout->addWidget(garden);
    // The animator and the tracker share m_scoped, the only link by which minimising the window
    // reaches the plant's timer.
    auto* animator = new TreeAnimator(m_clock, m_scoped);
    TreeInputs inputs;
    inputs.progress = 0.3;
    inputs.sways = true;
    animator->setInputs(inputs);
    garden->setContent(animator);
    WindowVisibilityTracker tracker(m_watched, m_scoped);
    m_window.show();
    turnEventLoop();
    ASSERT_TRUE(animator->isShown());
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::plantIntervalMs);

    m_window.showMinimized();
    turnEventLoop();
    EXPECT_EQ(animator->timerInterval(), std::nullopt);
    m_window.showNormal();
    turnEventLoop();
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::plantIntervalMs);
}
