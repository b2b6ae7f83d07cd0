#include "Features/Focus/FocusView.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Shop/LegendaryCard.h"
#include "Features/Focus/Shop/TreeCard.h"
#include "Features/Focus/Shop/TreeDrawer.h"
#include "Features/Focus/Shop/TreeDrawerContent.h"
#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Focus/Timer/CoursePicker.h"
#include "Features/Focus/Timer/LengthPicker.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Focus/Timer/ResultView.h"
#include "Features/Focus/Timer/SessionView.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Features/Focus/Timer/SoundButton.h"
#include "Features/Shared/SegmentedControl.h"
#include "support/ShownNotifications.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace wren::test {

namespace {

/// The whole Focus page in an active window, driven by keys sent where the keyboard is, as a student's are.
class FocusKeyboardTest : public FocusScreenFixture
{
protected:
    FocusView& showPage()
    {
        m_page = new FocusView(context());
        showInWindow(m_page, 760, 820);
        return *m_page;
    }

    PhaseHost& host() const { return *qobject_cast<PhaseHost*>(m_page->content()); }

    template<class View>
    View& phase() const
    {
        auto* view = qobject_cast<View*>(host().phaseView());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    /// Presses `key` on the widget holding the keyboard.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "the keyboard is nowhere";
        QTest::keyClick(focused, key, modifiers);
        QCoreApplication::processEvents();
    }

    /// What a stop is called in the expectations: its object name, or "picker" for a tab of the tab picker.
    QString stopName(const QWidget* widget) const
    {
        if (widget == nullptr)
            return QStringLiteral("(nowhere)");
        if (m_page->picker().isAncestorOf(widget))
            return QStringLiteral("picker");
        return widget->objectName();
    }

    FocusView* m_page = nullptr;
};

} // namespace

// Tab used to go from the tab picker straight to "Plant": the shop, the course menu and the length came only
// after the rest of the window, and only Shift+Tab found them.
TEST_F(FocusKeyboardTest, TabWalksTheSetUpTopToBottomAndShiftTabBack)
{
    addCourse(QStringLiteral("Linear Algebra"));
    FocusView& page = showPage();
    ASSERT_NE(page.forestButton(), nullptr);
    QList<QAbstractButton*> tabs = page.picker().findChildren<QAbstractButton*>();
    ASSERT_FALSE(tabs.isEmpty());
    tabs.first()->setFocus(Qt::TabFocusReason);

    const QStringList forward{QStringLiteral("treeShopButton"), QStringLiteral("coursePicker"),
                              QStringLiteral("lengthSlider"), QStringLiteral("plant"), QStringLiteral("forestButton")};
    QStringList visited;
    for (int step = 0; step < 12 && visited.size() < forward.size(); ++step) {
        press(Qt::Key_Tab);
        const QString name = stopName(QApplication::focusWidget());
        if (name != QStringLiteral("picker"))
            visited.append(name);
    }
    EXPECT_EQ(visited, forward);

    QStringList back;
    for (int step = 0; step < 4; ++step) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        back.append(stopName(QApplication::focusWidget()));
    }
    EXPECT_EQ(back, (QStringList{QStringLiteral("plant"), QStringLiteral("lengthSlider"),
                                 QStringLiteral("coursePicker"), QStringLiteral("treeShopButton")}));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("picker"));
}

// The statistics came after the rest of the window once the student switched to them: Tab from "Stats" went to
// the sidebar first.
TEST_F(FocusKeyboardTest, TabGoesFromStatsIntoTheStatistics)
{
    // The window's other parts come before the page, as the sidebar does.
    m_window = std::make_unique<QWidget>();
    auto* sidebar = new QPushButton(QStringLiteral("Sidebar"), m_window.get());
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setGeometry(0, 0, 100, 30);
    m_page = new FocusView(context(), m_window.get());
    m_page->setGeometry(100, 0, 760, 820);
    m_window->resize(860, 820);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QCoreApplication::processEvents();

    QList<QAbstractButton*> tabs = m_page->picker().findChildren<QAbstractButton*>();
    ASSERT_EQ(tabs.size(), 2);
    tabs.first()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), tabs.last());
    press(Qt::Key_Space);
    ASSERT_EQ(m_page->tab(), FocusView::Tab::stats);
    ASSERT_EQ(QApplication::focusWidget(), tabs.last());

    press(Qt::Key_Tab);
    EXPECT_TRUE(m_page->content()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == m_page->content())
        << stopName(QApplication::focusWidget()).toStdString();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), tabs.last());

    // And back to the timer the same way: Tab reaches the shop first.
    press(Qt::Key_Left);
    press(Qt::Key_Space);
    ASSERT_EQ(m_page->tab(), FocusView::Tab::timer);
    press(Qt::Key_Tab);
    EXPECT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("treeShopButton"));
}

// The open shop drawer came after "Your Forest" in Tab order, behind a nameless stop (its scroll area); a new tab
// of cards went to the end of the window. Tab now runs shop button, drawer, course menu, each stop named.
TEST_F(FocusKeyboardTest, TabRunsThroughTheShopDrawerBetweenItsButtonAndTheCourse)
{
    showPage();
    SetupView& setup = phase<SetupView>();
    setup.shopButton().setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    TreeDrawer* drawer = setup.drawer();
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(drawer->tabPicker(), nullptr);

    const auto walkFromShop = [&] {
        setup.shopButton().setFocus(Qt::TabFocusReason);
        QStringList unnamed;
        int cards = 0;
        for (int step = 0; step < 40; ++step) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == &setup.coursePicker())
                return std::make_pair(cards, unnamed);
            if (!drawer->isAncestorOf(focused))
                return std::make_pair(-1, QStringList{stopName(focused)});
            if (QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).isEmpty())
                unnamed.append(QString::fromLatin1(focused->metaObject()->className()));
            if (qobject_cast<TreeCard*>(focused) != nullptr || qobject_cast<LegendaryCard*>(focused) != nullptr)
                ++cards;
        }
        return std::make_pair(-2, QStringList());
    };
    const auto shownCards = [&] {
        return static_cast<int>(drawer->content().cards().size() + drawer->content().legendaryCards().size());
    };

    auto [cards, unnamed] = walkFromShop();
    EXPECT_EQ(cards, shownCards()) << unnamed.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();

    drawer->setTab(TreeShop::Tab::flowers);
    QCoreApplication::processEvents();
    std::tie(cards, unnamed) = walkFromShop();
    EXPECT_EQ(cards, shownCards()) << unnamed.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

// A focused "Give Up" or sound button takes its own Space and Return; Space pauses only from elsewhere.
TEST_F(FocusKeyboardTest, FocusedSessionButtonsKeepSpaceAndReturn)
{
    FocusView& page = showPage();
    controller().start(25, false);
    SessionView& session = phase<SessionView>();

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QTest::toString(QKeySequence(key)));
        session.giveUpButton().setFocus();
        press(key);
        EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running) << "paused instead of asking";
        ASSERT_TRUE(session.confirmingGiveUp());
        // The question is what a reader names the dialog by; Escape answers "Keep Going".
        EXPECT_EQ(QAccessible::queryAccessibleInterface(session.giveUpConfirmation())->text(QAccessible::Name),
                  QStringLiteral("Give up this session?"));
        QPointer<QMessageBox> box = session.giveUpConfirmation();
        QApplication::setActiveWindow(box);
        press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return box.isNull(); }));
        EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running);
        QApplication::setActiveWindow(page.window());
    }

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QTest::toString(QKeySequence(key)));
        session.soundButton().setFocus();
        press(key);
        EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running) << "paused instead of opening";
        EXPECT_TRUE(session.soundButton().isOpen());
        if (session.soundButton().isOpen())
            session.soundButton().toggle();
        QApplication::setActiveWindow(page.window());
        session.soundButton().setFocus();
    }

    // With the keyboard on the pause button or on nothing that takes Space, Space pauses and resumes.
    session.pauseButton().setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Paused);
    press(Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Running);
    page.setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Paused);
}

// Giving up by keyboard: Tab to "Give Up", confirm with Return, and the result then ends with Return.
TEST_F(FocusKeyboardTest, GiveUpByKeyboardThenReturnEndsTheResult)
{
    showPage();
    controller().start(25, false);
    SessionView& session = phase<SessionView>();
    session.giveUpButton().setFocus();
    press(Qt::Key_Space);
    QPointer<QMessageBox> box = session.giveUpConfirmation();
    ASSERT_FALSE(box.isNull());
    QApplication::setActiveWindow(box);
    box->findChild<QPushButton*>(QStringLiteral("confirmGiveUp"))->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return controller().state().kind() == TimerState::Kind::Failed; }));
    QApplication::setActiveWindow(m_window.get());
    QCoreApplication::processEvents();

    ResultView& result = phase<ResultView>();
    EXPECT_EQ(QApplication::focusWidget(), &result.doneButton());
    press(Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Idle);
    EXPECT_EQ(QApplication::focusWidget(), &phase<SetupView>().plantButton());
}

// Return used to end the result only when the keyboard already was in the timer: not after "Give Up" confirmed
// with the mouse, nor after a session that ended while another window was in front.
TEST_F(FocusKeyboardTest, ReturnEndsTheResultHoweverTheSessionEnded)
{
    FocusView& page = showPage();
    ASSERT_NE(page.forestButton(), nullptr);

    // "Give Up" and its confirmation clicked with the mouse.
    controller().start(25, false);
    QTest::mouseClick(&phase<SessionView>().giveUpButton(), Qt::LeftButton);
    QPointer<QMessageBox> box = phase<SessionView>().giveUpConfirmation();
    ASSERT_FALSE(box.isNull());
    QApplication::setActiveWindow(box);
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("confirmGiveUp")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller().state().kind() == TimerState::Kind::Failed; }));
    QApplication::setActiveWindow(m_window.get());
    QCoreApplication::processEvents();
    press(Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Idle) << "Try Again";

    // A session that ends while another window has the keyboard: back in the window, Return ends it.
    page.forestButton()->setFocus();
    controller().start(25, false);
    QWidget other;
    other.show();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    controller().giveUp();
    ASSERT_EQ(host().phase(), TimerPhase::Kind::result);
    EXPECT_EQ(QApplication::focusWidget(), &other) << "the other window keeps its keyboard";
    QApplication::setActiveWindow(m_window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &phase<ResultView>().doneButton())
        << stopName(QApplication::focusWidget()).toStdString();
    press(Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Idle);
}

// Keyboard in the sidebar or another page's part of the window: the result leaves it there.
// Go › Focus leaves the keyboard in the sidebar and Ctrl+Return plants from there: Return did nothing on the
// result, since the keyboard was outside the page.
TEST_F(FocusKeyboardTest, ReturnEndsTheResultWhenTheKeyboardWasInTheSidebar)
{
    // The page in its own column, the sidebar beside the column, as in the main window.
    auto* column = new QWidget;
    m_page = new FocusView(context(), column);
    m_page->setGeometry(0, 0, 760, 820);
    showInWindow(column, 760, 820);
    auto* sidebar = new QPushButton(QStringLiteral("Focus"), m_window.get());
    sidebar->show();
    sidebar->setFocus();
    controller().start(25, false); // Focus › Plant, the window's Ctrl+Return
    controller().giveUp();
    ASSERT_EQ(host().phase(), TimerPhase::Kind::result);
    EXPECT_EQ(QApplication::focusWidget(), &phase<ResultView>().doneButton())
        << stopName(QApplication::focusWidget()).toStdString();
    press(Qt::Key_Return);
    EXPECT_EQ(controller().state().kind(), TimerState::Kind::Idle);
}

TEST_F(FocusKeyboardTest, TheResultLeavesTheKeyboardOutsideThePage)
{
    showPage();
    auto* elsewhere = new QPushButton(QStringLiteral("Elsewhere"), m_window.get());
    elsewhere->show();
    controller().start(25, false);
    elsewhere->setFocus();
    controller().giveUp();
    ASSERT_EQ(host().phase(), TimerPhase::Kind::result);
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
}

// Space on a focused "Pause" renames the button "Resume" and shows "Paused"; readers speak neither a focused
// button's new name nor the label. The new status is told as a notice, to the keyboard that pressed it.
TEST_F(FocusKeyboardTest, PauseAndResumeFromTheKeyboardAreTold)
{
    showPage();
    controller().start(25, false);
    QPushButton& pause = phase<SessionView>().pauseButton();
    pause.setFocus(Qt::TabFocusReason);
    ShownNotifications told;

    press(Qt::Key_Space);
    ASSERT_EQ(controller().state().kind(), TimerState::Kind::Paused);
    EXPECT_EQ(pause.text(), QStringLiteral("Resume"));
    press(Qt::Key_Space);
    ASSERT_EQ(controller().state().kind(), TimerState::Kind::Running);
    // Resumed, the status line is the running session's (here the away grace, the fixture's app being away).
    ASSERT_EQ(told.names().size(), 2);
    EXPECT_EQ(told.names().at(0), QStringLiteral("Paused"));
    EXPECT_NE(told.names().at(1), QStringLiteral("Paused"));
    EXPECT_FALSE(told.names().at(1).isEmpty());
}

} // namespace wren::test
