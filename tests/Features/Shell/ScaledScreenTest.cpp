#include "support/WrenTest.h"

#include "Features/Calendar/CalendarChooser.h"
#include "Features/Habits/HabitEditor.h"
#include "Features/Setup/FirstRunFixture.h"
#include "Features/Tasks/ItemEditor.h"
#include "Models/LibraryModel.h"
#include "Models/Page.h"
#include "WrenCore/Calendar.h"
#include "support/LayoutCheck.h"
#include "support/TestTime.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>

namespace wren {
namespace {

/// A laptop's 1366 × 768 at 150 % and at 125 % (911 × 512 and 1093 × 614 logical pixels), where CTest's
/// ShellTestsOnAScaledLaptopScreen entries run these cases; they skip on any other screen.
bool onAScaledLaptop()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return screen == QSize(911, 512) || screen == QSize(1093, 614);
}

/// Each shown button, field and slider of `window` a mouse can reach: scrolled to as the keyboard would, it lies
/// whole inside the window and inside every scrolling view around it. Names those it cannot.
QStringList unreachable(QWidget& window)
{
    QStringList faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool wanted = qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control) ||
                            qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                            qobject_cast<QAbstractSpinBox*>(control);
        if (!wanted || !control->isVisibleTo(&window) || control->size().isEmpty() || control->window() != &window)
            continue;
        QList<QScrollArea*> scrolls;
        for (QWidget* around = control->parentWidget(); around != nullptr && around != &window;
             around = around->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(around))
                scrolls.append(scroll);
        }
        for (QScrollArea* scroll : scrolls)
            scroll->ensureWidgetVisible(control, 0, 0);
        QRect view = window.rect();
        for (const QScrollArea* scroll : scrolls)
            view &= QRect(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size());
        const QRect shown(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!view.contains(shown))
            faults.append(test::describeWidget(*control) + u' ' +
                          QString::fromStdString(::testing::PrintToString(shown)) + QStringLiteral(" outside ") +
                          QString::fromStdString(::testing::PrintToString(view)));
    }
    return faults;
}

/// The window's frame inside the screen's free area.
void expectOnScreen(const QWidget& window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << ::testing::PrintToString(window.frameGeometry()) << " on " << ::testing::PrintToString(area);
}

class ScaledScreenTest : public test::FirstRunFixture
{
protected:
    void SetUp() override
    {
        if (!onAScaledLaptop())
            GTEST_SKIP() << "Runs on a scaled laptop's screen: CTest's ShellTestsOnAScaledLaptopScreen entries.";
    }
};

// Placed for an assumed frame of a title bar only, the main window opened as wide as the 150 % screen, and the
// side borders of its real frame ran past both edges; the window manager moved nothing, so nothing looked again.
// A place saved at 100 % came back at its 1000 × 680, below the screen's foot.
TEST_F(ScaledScreenTest, OnAScaledLaptopScreenTheMainWindowOpensWithItsFrameInside)
{
    makeWindow();
    expectOnScreen(*m_window);
    m_window->hide();
    m_window->show();
    settle();
    expectOnScreen(*m_window);
    m_window.reset();

    QWidget atAHundred;
    atAHundred.setGeometry(QRect(QPoint(183, 28), MainWindow::defaultSize));
    m_defaults.set(MainWindow::geometryKey, atAHundred.saveGeometry());
    makeWindow();
    expectOnScreen(*m_window);
}

// At 150 % the main window's minimum ran 120 px off the screen: the Focus page's Plant and Give Up were out of
// reach. The window gives way, and each page scrolls to its last control.
TEST_F(ScaledScreenTest, OnAScaledLaptopScreenTheMainWindowReachesEveryControlOfEveryPage)
{
    makeWindow();
    setup().setShowing(false);
    settle();
    m_window->resize(m_window->minimumSize());
    settle();
    for (const Page page : Pages::all()) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        m_model->setPage(page);
        settle();
        expectOnScreen(*m_window);
        EXPECT_EQ(unreachable(*m_window), QStringList());
    }
}

// The first-run sheet (620 × 540) hid its whole footer 68 px below the screen at 150 %: it gives way, its step
// scrolls, and Continue, Back and Skip stay in reach on every step.
TEST_F(ScaledScreenTest, OnAScaledLaptopScreenTheFirstRunSheetReachesItsFooterOnEveryStep)
{
    for (int step = int(SetupStep::welcome); step <= int(SetupStep::done); ++step) {
        SCOPED_TRACE(step);
        FirstRunView& view = open(SetupStep(step));
        expectOnScreen(view);
        EXPECT_EQ(unreachable(view), QStringList());
    }
}

// New Exam with a date put Notes, Cancel and Add below the screen at 150 %, and grew down past it at 125 %.
TEST_F(ScaledScreenTest, OnAScaledLaptopScreenTheEditorsReachEveryControl)
{
    makeWindow();
    setup().setShowing(false);
    settle();
    auto* exam = new ItemEditor(*m_model->library(), test::berlin(), m_clock.now(), ItemEditor::Target::makeNew(),
                                Item::Kind::exam, std::nullopt, m_window.get());
    exam->open();
    settle();
    exam->dueToggle()->setChecked(true);
    settle();
    expectOnScreen(*exam);
    EXPECT_EQ(unreachable(*exam), QStringList());
    exam->reject();

    auto* habit = new HabitEditor(*m_model->habits(), HabitEditorTarget::makeNew(), m_window.get());
    habit->open();
    settle();
    expectOnScreen(*habit);
    EXPECT_EQ(unreachable(*habit), QStringList());
    habit->reject();

    auto* calendars = new CalendarChooser(*m_model->calendar(), m_window.get());
    calendars->open();
    settle();
    expectOnScreen(*calendars);
    EXPECT_EQ(unreachable(*calendars), QStringList());
    calendars->reject();
}

} // namespace
} // namespace wren
