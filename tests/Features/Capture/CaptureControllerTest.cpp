#include "support/WrenTest.h"

#include "Features/Capture/CaptureController.h"
#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CapturePanel.h"
#include "Features/Capture/CaptureView.h"
#include "Features/Capture/SubmitTextView.h"
#include "Models/FeatureModelFixture.h"
#include "support/FakeActiveWindowSource.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/Query.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace wren;

namespace {

/// Counts the times `widget` hides.
struct HideCounter : QObject
{
    explicit HideCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++count;
        return false;
    }
    int count = 0;
};

class CaptureControllerTest : public test::FeatureModelFixture
{
protected:
    CaptureControllerTest() : m_controller(*m_library, m_environment)
    {
        m_controller.afterDesktopEventsSoFar = [this](std::function<void()> then) {
            if (m_desktopBehind)
                m_awaitingCatchUp.push_back(std::move(then));
            else
                then();
        };
    }

    SubmitTextView& field() const { return *m_controller.panel()->view()->field(); }
    bool visible() const { return m_controller.panel() && m_controller.panel()->isVisible(); }
    QString statusText() const { return m_controller.panel()->view()->statusText(); }
    CaptureView::Status status() const { return m_controller.panel()->view()->status(); }

    /// Shows the box and types `text` as the student would, then presses Return.
    void type(const QString& text)
    {
        if (!visible())
            m_controller.show();
        QTest::keyClicks(&field(), text);
        QTest::keyClick(&field(), Qt::Key_Return);
    }

    QList<Capture> captures()
    {
        return m_database.writer().read([](Database& database) { return Query<Capture>().fetchAll(database); });
    }

    /// The toolkit tells the panel it lost the keys to no window at all: openbox took them there under load, or
    /// the capture key's grab went on for longer than the toolkit waits.
    void deactivateToNoWindow()
    {
        m_controller.activeWindow = [] { return static_cast<QWindow*>(nullptr); };
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(m_controller.panel(), &deactivate);
        m_controller.activeWindow = &QGuiApplication::focusWindow;
    }

    /// Makes every insert into `table` fail, as a full disk would.
    void failInserts(const QString& table)
    {
        m_database.writer().write([&](Database& database) {
            database.execute(QStringLiteral("CREATE TEMP TRIGGER failInsert BEFORE INSERT ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                 .arg(table));
        });
    }

    /// The app catches up with what the desktop sent before each of the waiting asks.
    void catchUpWithTheDesktop()
    {
        m_desktopBehind = false;
        for (auto& then : std::exchange(m_awaitingCatchUp, {}))
            then();
    }

    CaptureController m_controller;
    /// A busy machine that has not read all the desktop sent it: the controller's asks to catch up wait.
    bool m_desktopBehind = false;
    std::vector<std::function<void()>> m_awaitingCatchUp;
};

TEST_F(CaptureControllerTest, ASaveConfirmsResetsTheBoxAndHidesItAfter1200ms)
{
    m_controller.show();
    QTest::keyClick(&field(), Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier);
    type(QStringLiteral("essay draft by friday"));

    EXPECT_EQ(statusText(), QStringLiteral("Added: \u2068essay draft\u2069"));
    EXPECT_EQ(status(), CaptureView::Status::confirmation);
    EXPECT_TRUE(field().toPlainText().isEmpty());
    EXPECT_EQ(m_controller.draft().kind(), Item::Kind::task);
    m_scheduler.advance(1199);
    EXPECT_TRUE(visible());
    m_scheduler.advance(1);
    EXPECT_FALSE(visible());
}

TEST_F(CaptureControllerTest, ReopeningWithin1200msKeepsTheBoxOpen)
{
    type(QStringLiteral("essay"));
    m_controller.hide();
    m_scheduler.advance(500);
    m_controller.show();
    EXPECT_EQ(status(), CaptureView::Status::hint);
    m_scheduler.advance(700);
    EXPECT_TRUE(visible());
}

// A student clearing a list presses the key again right after Return, while "Added: ..." shows: the box stays, fresh
// and with the keys, and the next note lands in it, however soon after the key it is typed.
TEST_F(CaptureControllerTest, TheKeyWhileASaveConfirmsGivesAFreshBoxForTheNextNote)
{
    type(QStringLiteral("essay"));
    m_scheduler.advance(800);
    m_controller.toggle();
    EXPECT_TRUE(visible());
    EXPECT_EQ(status(), CaptureView::Status::hint);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_controller.panel()));
    EXPECT_TRUE(field().hasFocus());
    m_scheduler.advance(400);
    EXPECT_TRUE(visible()) << "the first save's hide leaves the fresh box alone";

    type(QStringLiteral("lab report"));
    ASSERT_EQ(captures().size(), 2);
    EXPECT_EQ(captures().last().text, QStringLiteral("lab report"));
    m_controller.toggle();
    m_controller.toggle();
    EXPECT_FALSE(visible()) << "without a confirmation the key hides the box as always";
}

// The key's toggle runs a turn of the event loop after the press, and letters typed right behind the key reach the
// box first: the first of them cleared "Added: ...", the toggle then hid the box, and the rest of the note went to
// the window behind.
TEST_F(CaptureControllerTest, LettersTypedRightBehindTheKeyStayInTheBox)
{
    type(QStringLiteral("essay"));
    m_scheduler.advance(800);
    m_controller.notePress();
    QTest::keyClicks(&field(), QStringLiteral("lab"));
    m_controller.toggle();
    EXPECT_TRUE(visible());
    type(QStringLiteral(" report"));
    ASSERT_EQ(captures().size(), 2);
    EXPECT_EQ(captures().last().text, QStringLiteral("lab report"));

    // Pressed just before the save's hide, its toggle coming only after it: the box stays for the next note.
    m_scheduler.advance(1100);
    m_controller.notePress();
    m_scheduler.advance(100);
    EXPECT_TRUE(visible());
    m_controller.toggle();
    EXPECT_TRUE(visible());
    type(QStringLiteral("quiz"));
    EXPECT_EQ(captures().last().text, QStringLiteral("quiz"));

    m_scheduler.advance(CaptureController::hideDelayMilliseconds);
    m_controller.notePress();
    m_controller.toggle();
    EXPECT_TRUE(visible()) << "a press on a hidden box opens it";
    m_controller.notePress();
    m_controller.toggle();
    EXPECT_FALSE(visible()) << "and on a plain box hides it";

    // `wrenfold --capture` toggles with no press before it: a press read under a confirmation that still showed at
    // the toggle is spent by that toggle, and the command then hides the fresh box.
    type(QStringLiteral("essay"));
    m_scheduler.advance(800);
    m_controller.notePress();
    m_controller.toggle();
    ASSERT_TRUE(visible());
    m_controller.toggle();
    EXPECT_FALSE(visible());
}

// On a machine at load 50 the key pressed for the next note 1.1 s after Return reached the app only after the save's
// 1.2 s hide: the box hid and opened again, and the first letters of the note went to the window behind in between.
// Whether the press came before the hide is the desktop's to say, not the time at which the app read it.
TEST_F(CaptureControllerTest, APressTheDesktopMadeBeforeTheHideKeepsTheBoxHoweverLateItIsRead)
{
    type(QStringLiteral("essay"));
    HideCounter hides(*m_controller.panel());
    m_desktopBehind = true;
    m_scheduler.advance(CaptureController::hideDelayMilliseconds);
    m_controller.notePress();
    catchUpWithTheDesktop();
    EXPECT_EQ(hides.count, 0) << "hidden in between, the box left the keys with the window behind";
    m_controller.toggle();
    EXPECT_TRUE(visible());
    EXPECT_EQ(status(), CaptureView::Status::hint);
    type(QStringLiteral("lab report"));
    EXPECT_EQ(captures().last().text, QStringLiteral("lab report"));

    // The letters typed right behind the key, read with it, keep the box as well.
    m_desktopBehind = true;
    m_scheduler.advance(CaptureController::hideDelayMilliseconds);
    m_controller.notePress();
    QTest::keyClicks(&field(), QStringLiteral("qu"));
    catchUpWithTheDesktop();
    m_controller.toggle();
    type(QStringLiteral("iz"));
    EXPECT_EQ(hides.count, 0);
    EXPECT_EQ(captures().last().text, QStringLiteral("quiz"));

    // Nothing before the hide's moment: the box hides once the app has caught up, and a later press opens it afresh.
    m_desktopBehind = true;
    m_scheduler.advance(CaptureController::hideDelayMilliseconds);
    EXPECT_TRUE(visible());
    catchUpWithTheDesktop();
    EXPECT_FALSE(visible());
    m_controller.notePress();
    m_controller.toggle();
    EXPECT_TRUE(visible());
    EXPECT_EQ(status(), CaptureView::Status::hint);
}

// Where the desktop cannot be asked (Wayland's shortcut services over D-Bus), the app catches up with what it has
// already received: a press delivered before the ask is handled before the answer.
TEST_F(CaptureControllerTest, OffX11ThePanelCatchesUpWithWhatTheAppAlreadyReceived)
{
    m_controller.show();
    CapturePanel& panel = *m_controller.panel();
    QStringList order;
    QMetaObject::invokeMethod(&panel, [&] { order << QStringLiteral("press"); }, Qt::QueuedConnection);
    panel.afterDesktopEventsSoFar([&] { order << QStringLiteral("caught up"); });
    EXPECT_TRUE(order.isEmpty()) << "never inside the ask";
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }));
    EXPECT_EQ(order, QStringList({QStringLiteral("press"), QStringLiteral("caught up")}));
}

// The key pressed over the box for a fresh one under "Added: ..." grabs the keyboard. On a busy machine the toolkit,
// hearing of no focus coming back soon enough, told the box it had lost the keys to no window while the desktop still
// gave them to it: the box hid, and the next note went into the program behind it.
TEST_F(CaptureControllerTest, TheKeysLostToNoWindowRightAfterAFreshBoxUnderAddedKeepTheNextNote)
{
    test::FakeActiveWindowSource desktop;
    m_controller.followDesktopWindows(desktop);
    bool desktopGivesThePanelTheKeys = true;
    m_controller.panelHoldsKeys = [&] { return desktopGivesThePanelTheKeys; };
    const auto freshBoxUnderAdded = [&](const QString& note) {
        type(note);
        m_scheduler.advance(800);
        m_controller.notePress();
        m_controller.toggle();
        ASSERT_TRUE(visible());
        ASSERT_EQ(status(), CaptureView::Status::hint);
    };

    freshBoxUnderAdded(QStringLiteral("essay"));
    deactivateToNoWindow();
    EXPECT_TRUE(visible());
    type(QStringLiteral("lab report"));
    ASSERT_EQ(captures().size(), 2);
    EXPECT_EQ(captures().last().text, QStringLiteral("lab report"));
    m_scheduler.advance(CaptureController::hideDelayMilliseconds);
    EXPECT_FALSE(visible()) << "its own save's hide as always";

    // Another program's window taking the keys meanwhile is the student's click: the box goes, its draft stays.
    freshBoxUnderAdded(QStringLiteral("reading"));
    deactivateToNoWindow();
    QTest::keyClicks(&field(), QStringLiteral("quiz"));
    desktop.activate(WindowFacts{QCoreApplication::applicationPid() + 1, {}, {}, {}});
    EXPECT_FALSE(visible());
    m_controller.show();
    EXPECT_EQ(field().toPlainText(), QStringLiteral("quiz"));

    // Keys the desktop took to another program close the box at once, as a click elsewhere does.
    desktopGivesThePanelTheKeys = false;
    deactivateToNoWindow();
    EXPECT_FALSE(visible());
    EXPECT_EQ(m_controller.draft().text(), QStringLiteral("quiz"));
}

// The capture key opens a hidden box over another program, which keeps the keys until the window manager focuses
// the box (half a second on a loaded machine): the desktop holds what is typed meanwhile until the box has the keys,
// and lets it go on at once wherever waiting would send it nowhere better.
TEST_F(CaptureControllerTest, TheKeysTypedAsAHiddenBoxOpensWaitUntilItHasTheFocus)
{
    bool desktopGivesThePanelTheKeys = false;
    m_controller.panelHoldsKeys = [&] { return desktopGivesThePanelTheKeys; };
    int letThrough = 0;
    const auto pressTheKey = [&] {
        m_controller.notePress();
        m_controller.toggle();
        m_controller.holdKeysForTheBox(HeldKeys([&letThrough] { ++letThrough; }));
    };

    pressTheKey();
    ASSERT_TRUE(visible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_controller.panel()));
    EXPECT_EQ(letThrough, 0) << "the toolkit calls the box active before the desktop gives it the keys";
    desktopGivesThePanelTheKeys = true;
    m_controller.panel()->onKeyboardFocus();
    EXPECT_EQ(letThrough, 1) << "the desktop gave the box the keys";

    pressTheKey();
    EXPECT_FALSE(visible());
    EXPECT_EQ(letThrough, 2) << "the key hid the box";

    pressTheKey();
    EXPECT_EQ(letThrough, 3) << "the box has the keys already";
    type(QStringLiteral("essay"));
    pressTheKey();
    EXPECT_EQ(letThrough, 4) << "a fresh box under \"Added\" has the keys already";

    m_controller.hide();
    desktopGivesThePanelTheKeys = false;
    pressTheKey();
    EXPECT_EQ(letThrough, 4);
    m_controller.hide();
    EXPECT_EQ(letThrough, 5) << "hidden before it had the keys";
}

// A list typed one note after another: the first save's hide comes while the second note's confirmation shows, and
// leaves it its own 1200 ms. Hidden at once, the box would be opened afresh by the next key while the desktop still
// hands the keys back to the window behind.
TEST_F(CaptureControllerTest, EachSaveHidesTheBoxOnlyAfterItsOwnConfirmation)
{
    type(QStringLiteral("essay"));
    m_scheduler.advance(700);
    m_controller.toggle();
    type(QStringLiteral("lab report"));
    m_scheduler.advance(500);
    EXPECT_TRUE(visible()) << "the first save's hide";
    EXPECT_EQ(statusText(), QStringLiteral("Added: \u2068lab report\u2069"));
    m_scheduler.advance(699);
    EXPECT_TRUE(visible());
    m_scheduler.advance(1);
    EXPECT_FALSE(visible());
}

// Typed straight into the box under "Added: ...", without the key: the save's hide would cut the note off and send
// the rest to the window behind.
TEST_F(CaptureControllerTest, ANoteBegunUnderTheConfirmationKeepsTheBoxOpen)
{
    type(QStringLiteral("essay"));
    m_scheduler.advance(600);
    QTest::keyClicks(&field(), QStringLiteral("lab"));
    EXPECT_NE(status(), CaptureView::Status::confirmation);
    m_scheduler.advance(600);
    EXPECT_TRUE(visible());
    EXPECT_EQ(m_controller.draft().text(), QStringLiteral("lab"));
}

TEST_F(CaptureControllerTest, AFailureKeepsTextKindAndItsLineAcrossEscAndReopening)
{
    failInserts(QStringLiteral("capture"));
    m_controller.show();
    QTest::keyClick(&field(), Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    type(QStringLiteral("essay"));

    ASSERT_EQ(status(), CaptureView::Status::error);
    EXPECT_TRUE(statusText().startsWith(QStringLiteral("Not saved: ")));
    EXPECT_TRUE(statusText().endsWith(QStringLiteral(" Your text is still here.")));
    QTest::keyClick(&field(), Qt::Key_Escape);
    EXPECT_FALSE(visible());
    m_controller.show();
    EXPECT_EQ(field().toPlainText(), QStringLiteral("essay"));
    EXPECT_EQ(m_controller.draft().kind(), Item::Kind::assignment);
    EXPECT_EQ(status(), CaptureView::Status::error);
    EXPECT_TRUE(captures().isEmpty());
}

TEST_F(CaptureControllerTest, AFailureAfterASaveShowsAndTheEarlierHideLeavesTheBoxOpen)
{
    type(QStringLiteral("essay"));
    ASSERT_EQ(status(), CaptureView::Status::confirmation);
    failInserts(QStringLiteral("capture"));
    m_scheduler.advance(600);
    type(QStringLiteral("lab report"));

    EXPECT_EQ(status(), CaptureView::Status::error);
    EXPECT_TRUE(statusText().startsWith(QStringLiteral("Not saved: ")));
    m_scheduler.advance(600);
    EXPECT_TRUE(visible());
    EXPECT_EQ(field().toPlainText(), QStringLiteral("lab report"));
}

TEST_F(CaptureControllerTest, OnlySpacesAndLineBreaksDoNothing)
{
    m_controller.show();
    QTest::keyClicks(&field(), QStringLiteral("  "));
    QTest::keyClick(&field(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&field(), Qt::Key_Return);

    EXPECT_TRUE(visible());
    EXPECT_EQ(status(), CaptureView::Status::hint);
    EXPECT_EQ(m_controller.draft().text(), QStringLiteral("  \n"));
    EXPECT_EQ(m_scheduler.pendingCount(), 0);
    EXPECT_TRUE(captures().isEmpty());
}

TEST_F(CaptureControllerTest, TheCaptureRowHoldsTheTrimmedText)
{
    type(QStringLiteral("  essay draft  "));
    const QList<Capture> rows = captures();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text, QStringLiteral("essay draft"));
    EXPECT_EQ(statusText(), QStringLiteral("Added: \u2068essay draft\u2069"));
}

TEST_F(CaptureControllerTest, AKeptCaptureWithoutItsItemStillCountsAsSaved)
{
    failInserts(QStringLiteral("item"));
    type(QStringLiteral("essay"));
    EXPECT_EQ(statusText(), QStringLiteral("Saved. It will appear in Tasks shortly."));
    EXPECT_EQ(captures().size(), 1);
}

TEST_F(CaptureControllerTest, ToggleHidesAVisibleBoxAndShowsAHiddenOne)
{
    m_controller.toggle();
    ASSERT_NE(m_controller.panel(), nullptr);
    EXPECT_TRUE(visible());
    CapturePanel* first = m_controller.panel();
    m_controller.toggle();
    EXPECT_FALSE(visible());
    m_controller.toggle();
    EXPECT_TRUE(visible());
    EXPECT_EQ(m_controller.panel(), first);
}

TEST_F(CaptureControllerTest, ThePanelIsAFramelessToolWindowNamedQuickCapture)
{
    m_controller.show();
    CapturePanel& panel = *m_controller.panel();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Quick Capture"));
    EXPECT_EQ(panel.size(), QSize(600, 180));
    EXPECT_EQ(panel.parentWidget(), nullptr);
    EXPECT_TRUE(panel.windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_TRUE(field().hasFocus());
}

// At 150 % a laptop's 1366 × 768 is 911 × 512: the box's bottom at 68 % of the height put its top above the screen.
// CTest runs this again on the scaled laptop's screens (FeatureTestsOnAScaledLaptopScreen...).
TEST_F(CaptureControllerTest, OnAScaledLaptopScreenTheBoxOpensInsideTheScreen)
{
    m_controller.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(m_controller.panel()->frameGeometry()))
        << ::testing::PrintToString(m_controller.panel()->frameGeometry()) << " on " << ::testing::PrintToString(area);
    EXPECT_EQ(m_controller.panel()->geometry().center().x(), area.center().x());
}

} // namespace

namespace {

/// The capture key pressed over the main window, with the quit question up over it or not. The end of the key's
/// grab gives the keys back to the window that had them, maybe only after the panel has them; a question closes
/// as the box shows, and the desktop hands the keys back to the main window under it, maybe later still.
class CaptureOverOurWindow : public CaptureControllerTest
{
protected:
    virtual bool questionUp() const = 0;

    void SetUp() override
    {
        m_main.setWindowTitle(QStringLiteral("Wrenfold"));
        m_main.resize(400, 300);
        m_main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
        if (questionUp()) {
            m_question = new QDialog(&m_main);
            m_question->setModal(true);
            m_question->show();
            ASSERT_NE(QGuiApplication::modalWindow(), nullptr);
            QObject::connect(&m_controller, &CaptureController::aboutToShow, m_question, &QDialog::reject);
        }
        m_controller.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_controller.panel()));
    }

    /// The desktop gives the keys to the main window (the end of the key's grab, or the closed question's
    /// hand-back); true once the main window had them and the panel has them again.
    bool handBackToTheMainWindow()
    {
        QSignalSpy focus(qGuiApp, &QGuiApplication::focusWindowChanged);
        m_main.activateWindow();
        return QTest::qWaitFor([&] {
            const bool mainHadThem = std::any_of(focus.begin(), focus.end(), [&](const QList<QVariant>& arguments) {
                return qvariant_cast<QWindow*>(arguments.at(0)) == m_main.windowHandle();
            });
            return mainHadThem && visible() && m_controller.panel()->isActiveWindow();
        });
    }

    QWidget m_main;
    QDialog* m_question = nullptr;
};

class CaptureOverOurWindowTest : public CaptureOverOurWindow, public ::testing::WithParamInterface<bool>
{
protected:
    bool questionUp() const override { return GetParam(); }
};

class CaptureOverTheQuestionTest : public CaptureOverOurWindow
{
protected:
    bool questionUp() const override { return true; }
};

class CaptureOverTheMainWindowTest : public CaptureOverOurWindow
{
protected:
    bool questionUp() const override { return false; }
};

// The order traced on openbox: the key's grab ends on the main window, the panel has the keys again, and 100 ms later
// the question's late hand-back activates the main window once more. Neither is the student's: the note is kept.
TEST_P(CaptureOverOurWindowTest, TheGrabsEndAndTheLateHandBackBothLeaveThePanelTheKeys)
{
    ASSERT_TRUE(handBackToTheMainWindow()) << "the grab's end";
    m_scheduler.advance(100);
    ASSERT_TRUE(handBackToTheMainWindow()) << "the late hand-back";

    type(QStringLiteral("essay draft"));
    EXPECT_EQ(statusText(), QStringLiteral("Added: \u2068essay draft\u2069"));
    ASSERT_EQ(captures().size(), 1);
    EXPECT_EQ(captures().first().text, QStringLiteral("essay draft"));
}

TEST_P(CaptureOverOurWindowTest, AClickIntoTheMainWindowStillClosesTheBox)
{
    ASSERT_TRUE(handBackToTheMainWindow()) << "the grab's end";
    m_main.activateWindow();
    QTest::mouseClick(&m_main, Qt::LeftButton);
    EXPECT_FALSE(visible());
    m_scheduler.advance(CaptureController::handBackMilliseconds);
    EXPECT_FALSE(visible());
}

TEST_F(CaptureOverTheQuestionTest, ALateHandBackAfterNoWindowGivesThePanelTheKeysAgain)
{
    deactivateToNoWindow();
    m_scheduler.advance(500);
    EXPECT_TRUE(visible()) << "the panel waits for the next activation";

    m_main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible() && m_controller.panel()->isActiveWindow(); }));
    type(QStringLiteral("essay draft"));
    EXPECT_EQ(statusText(), QStringLiteral("Added: \u2068essay draft\u2069"));
    ASSERT_EQ(captures().size(), 1);
    EXPECT_EQ(captures().first().text, QStringLiteral("essay draft"));
}

// The desktop tells which window became active: one of another program hides the panel at once; ours lets it wait
// for the toolkit's word.
TEST_F(CaptureOverTheQuestionTest, AnotherProgramsWindowTakingTheKeysHidesThePanelAtOnce)
{
    test::FakeActiveWindowSource desktop;
    m_controller.followDesktopWindows(desktop);
    desktop.window = WindowFacts{QCoreApplication::applicationPid(), {}, {}, {}};
    deactivateToNoWindow();
    EXPECT_GT(desktop.reads, 0) << "asked at once: a source that connects late tells changes only once asked";
    EXPECT_TRUE(visible());
    desktop.activate(WindowFacts{QCoreApplication::applicationPid(), {}, {}, {}});
    EXPECT_TRUE(visible()) << "our own main window";
    desktop.activate(WindowFacts{std::nullopt, {}, {}, {}});
    EXPECT_TRUE(visible()) << "a window that does not say whose it is";
    m_scheduler.advance(500);
    desktop.activate(WindowFacts{QCoreApplication::applicationPid() + 1, {}, {}, {}});
    EXPECT_FALSE(visible());
}

TEST_F(CaptureOverTheQuestionTest, AnotherProgramsWindowAlreadyInFrontHidesThePanelAtOnce)
{
    test::FakeActiveWindowSource desktop;
    m_controller.followDesktopWindows(desktop);
    desktop.window = WindowFacts{QCoreApplication::applicationPid() + 1, {}, {}, {}};
    deactivateToNoWindow();
    EXPECT_FALSE(visible());
}

TEST_F(CaptureOverTheQuestionTest, WithNoActivationWithinTheAllowanceThePanelHides)
{
    deactivateToNoWindow();
    m_scheduler.advance(CaptureController::handBackMilliseconds - 1);
    EXPECT_TRUE(visible());
    m_scheduler.advance(1);
    EXPECT_FALSE(visible());
}

// With no question, the grab's end goes straight to the window of ours that had the keys: keys that go to no window
// of ours went to another program, whether it tells the desktop whose it is or not, and the box hides at once.
TEST_F(CaptureOverTheMainWindowTest, KeysGoneToNoWindowOfOursHideThePanelAtOnce)
{
    deactivateToNoWindow();
    EXPECT_FALSE(visible());
}

INSTANTIATE_TEST_SUITE_P(Capture, CaptureOverOurWindowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OverTheQuitQuestion" : "OverTheMainWindow");
                         });

} // namespace
