#include "Features/Shared/ScrollToFocus.h"

#include "Features/Shared/TextFieldFocus.h"
#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace wren {
namespace {

/// Whether all of `control` shows: inside the viewport of every scroll area around it.
bool wholeInView(const QWidget& control)
{
    const QRect own(control.mapTo(control.window(), QPoint(0, 0)), control.size());
    for (const QWidget* around = control.parentWidget(); around != nullptr; around = around->parentWidget()) {
        if (const auto* area = qobject_cast<const QScrollArea*>(around)) {
            const QWidget* view = area->viewport();
            const QRect shown(view->mapTo(control.window(), QPoint(0, 0)), view->size());
            if (!shown.contains(own))
                return false;
        }
    }
    return true;
}

/// A window as a page or a sheet is made: a button outside a short scroll area, and a tall form inside it whose
/// fields sit in a scroll area of their own within the outer one (the home page inside the window's).
class ScrollToFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The line edits' filter takes a Tab's focus and gives it again, under another reason.
        ScrollToFocus::installForApplication();
        TextFieldFocus::installForApplication();
        auto* column = new QVBoxLayout(&m_window);
        m_outside = new QPushButton(QStringLiteral("Done"));
        auto* outer = new QScrollArea;
        outer->setWidgetResizable(true);
        outer->setFocusPolicy(Qt::NoFocus);
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        m_inner = new QScrollArea;
        m_inner->setWidgetResizable(true);
        m_inner->setFocusPolicy(Qt::NoFocus);
        m_inner->setMinimumHeight(400);
        auto* form = new QWidget;
        auto* formColumn = new QVBoxLayout(form);
        for (int index = 0; index < 30; ++index) {
            auto* field = new QLineEdit(QStringLiteral("Field %1").arg(index));
            field->setMinimumHeight(40);
            formColumn->addWidget(field);
            m_fields.append(field);
        }
        m_inner->setWidget(form);
        pageColumn->addWidget(m_inner);
        outer->setWidget(page);
        column->addWidget(outer);
        column->addWidget(m_outside);
        m_window.resize(400, 260);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    QWidget m_window;
    QPushButton* m_outside = nullptr;
    QScrollArea* m_inner = nullptr;
    QList<QLineEdit*> m_fields;
};

// Shift+Tab from the button below the form lands on its last field, which was scrolled out of sight inside both
// areas; Tab on from there, out and back in, finds the first field in sight again.
TEST_F(ScrollToFocusTest, TheKeyboardsControlComesIntoViewThroughNestedScrollAreas)
{
    m_outside->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_outside, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), m_fields.last());
    EXPECT_TRUE(wholeInView(*m_fields.last()));

    m_outside->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_outside, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), m_fields.first());
    EXPECT_TRUE(wholeInView(*m_fields.first()));
}

// A click, or the window coming back, leaves the form where the student scrolled it.
TEST_F(ScrollToFocusTest, FocusByTheMouseOrTheWindowLeavesTheScrollingAlone)
{
    for (const Qt::FocusReason reason :
         {Qt::MouseFocusReason, Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        SCOPED_TRACE(int(reason));
        m_inner->verticalScrollBar()->setValue(0);
        m_outside->setFocus(Qt::OtherFocusReason);
        m_fields.last()->setFocus(reason);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_inner->verticalScrollBar()->value(), 0);
    }
}

// A control taller than the view (the week's grid) that partly shows keeps its place when the keyboard reaches
// it: the area could only move its middle into view.
TEST_F(ScrollToFocusTest, AControlLargerThanTheViewKeepsItsPlace)
{
    auto* grid = new QWidget;
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->setFixedHeight(2000);
    m_fields.first()->parentWidget()->layout()->addWidget(grid);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QScrollBar* bar = m_inner->verticalScrollBar();
    const QPoint top = grid->mapTo(m_inner->widget(), QPoint(0, 0));
    bar->setValue(top.y() + 100);
    QCoreApplication::processEvents();
    const int placed = bar->value();
    ASSERT_GT(placed, 0);
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), placed);
}

} // namespace
} // namespace wren
