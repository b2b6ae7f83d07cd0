// The habit views at the 12 pt desktop font GNOME and Plasma often use, in the smallest window: every text whole
// or elided with "…", nothing pushed out of sight.
#include "support/WrenTest.h"

#include "Features/Habits/HabitTickRow.h"
#include "Features/Habits/HabitsEmptyState.h"
#include "Features/Habits/HabitsHeader.h"
#include "Features/Habits/HabitsScreenFixture.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Shared/SegmentedControl.h"
#include "support/DesktopFont.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace wren {
namespace {

class HabitsLargeFontTest : public test::HabitsScreenFixture
{
protected:
    /// Whether `widget` lies inside `area`'s visible part, from its left edge to its right.
    static bool inSight(const QWidget& widget, const QWidget& area)
    {
        const QRect rect(widget.mapTo(&area, QPoint(0, 0)), widget.size());
        return rect.left() >= 0 && rect.right() < area.width();
    }

    /// Lets every layout request posted by a layout that changed its mind (a row that stacked) run.
    static void settleLayouts()
    {
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(HabitsLargeFontTest, TheSmallestWindowNeitherScrollsSidewaysNorCutsThePickerOrTheMinButtons)
{
    const test::DesktopFont font(12);
    makeModel();
    addHabit(QStringLiteral("Read 20 pages of the set novel"));
    addHabit(QStringLiteral("Review flashcards"), 25);
    // The page's room in a 760 × 560 window, beside the sidebar.
    HabitsView view(*m_model, m_environment);
    view.resize(560, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settleLayouts();
    QScrollArea* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);

    // "Yesterday" whole: its segment as wide as its text asks.
    const QAbstractButton* yesterday = view.header()->dayPicker()->button(1);
    EXPECT_GE(yesterday->width(), yesterday->sizeHint().width());
    EXPECT_TRUE(inSight(*yesterday, *scroll->viewport()));
    ASSERT_EQ(view.tickRows().size(), 2);
    for (const HabitTickRow* row : view.tickRows()) {
        SCOPED_TRACE(row->habit().name.toStdString());
        EXPECT_TRUE(inSight(*row->minButton(), *scroll->viewport()));
        const double text = QFontMetricsF(row->minButton()->font()).horizontalAdvance(QStringLiteral("Min ✓"));
        EXPECT_GT(row->minButton()->width(), std::ceil(text));
    }
}

// A student with no habits yet: the suggestions take further lines rather than a sideways scroll bar.
TEST_F(HabitsLargeFontTest, TheEmptyStatesSuggestionsStayInTheSmallestWindowsColumn)
{
    const test::DesktopFont font(12);
    makeModel();
    HabitsView view(*m_model, m_environment);
    view.resize(560, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settleLayouts();
    ASSERT_TRUE(view.emptyState()->isVisible());
    QScrollArea* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    ASSERT_EQ(view.emptyState()->suggestionButtons().size(), 4);
    for (const QPushButton* button : view.emptyState()->suggestionButtons()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(inSight(*button, *scroll->viewport()));
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

TEST_F(HabitsLargeFontTest, TheHomeCardsRowKeepsItsButtonsAndElidesALongName)
{
    const test::DesktopFont font(12);
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read 20 pages of the set novel at night"));
    // A home card's row in a column of the maximised window's grid.
    HabitTickRow row(*m_model, read, today(), true);
    row.resize(280, row.sizeHint().height());
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    settleLayouts();
    EXPECT_TRUE(inSight(*row.minButton(), row));
    EXPECT_TRUE(row.nameLabel()->shownText().endsWith(QChar(0x2026))) << row.nameLabel()->shownText().toStdString();
    EXPECT_TRUE(row.nameLabel()->toolTip().contains(read.name));
}

} // namespace
} // namespace wren
