#include "support/WrenTest.h"

#include "support/DesktopPalette.h"

#include "Features/Shared/SegmentButton.h"
#include "Features/Shared/SegmentedControl.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace wren {
namespace {

/// Pixels of `button` that differ clearly (by more than a third of the range in some channel) between two
/// pictures of the control.
int clearlyChangedPixels(const QImage& before, const QImage& after, const QRect& button)
{
    int changed = 0;
    for (int y = button.top(); y <= button.bottom(); ++y) {
        for (int x = button.left(); x <= button.right(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 85 || std::abs(a.green() - b.green()) > 85 ||
                std::abs(a.blue() - b.blue()) > 85)
                ++changed;
        }
    }
    return changed;
}

// Tab into a picker used to land on whichever option the keyboard last touched, or going back on the last one: a
// reader heard "Animals, not checked" over the trees on show. It lands on the checked option from either side.
TEST(SegmentedControlTest, TabLandsOnTheCheckedOptionFromEitherSide)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* control = new SegmentedControl(QString(), {QStringLiteral("Trees"), QStringLiteral("Flowers"),
                                                     QStringLiteral("Animals")}, &window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(control);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setCurrentIndex(1);

    const auto landing = [&](QWidget* from, Qt::KeyboardModifiers modifiers) {
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(landing(before, Qt::NoModifier), control->button(1));
    EXPECT_EQ(landing(after, Qt::ShiftModifier), control->button(1));

    // An option focused without being checked (a press held and let go outside it) takes the stop while the
    // keyboard is there; once it leaves, the way back in finds the checked option again.
    control->button(2)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control->button(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(control->currentIndex(), 1);
    EXPECT_EQ(landing(after, Qt::ShiftModifier), control->button(1));

    // A new choice made while the keyboard is elsewhere moves the stop with it.
    control->setCurrentIndex(0);
    EXPECT_EQ(landing(before, Qt::NoModifier), control->button(0));
}

TEST(SegmentedControlTest, KeyboardFocusShowsOnCheckedAndUncheckedOptionsAlike)
{
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    auto* control = new SegmentedControl(QStringLiteral("Show"), {QStringLiteral("All"), QStringLiteral("Tasks")});
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(elsewhere);
    layout->addWidget(control);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage unfocused = control->grab().toImage();

    for (int index : {0, 1}) {
        SCOPED_TRACE(index == 0 ? "checked" : "unchecked");
        auto* button = qobject_cast<SegmentButton*>(control->button(index));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(button->showsFocusRing());
        const QImage focused = control->grab().toImage();
        const QRect area(button->geometry().topLeft() * focused.devicePixelRatio(),
                         button->size() * focused.devicePixelRatio());
        // A ring around the option: at least the length of its two long sides.
        EXPECT_GE(clearlyChangedPixels(unfocused, focused, area), 2 * area.width() - 20);
    }
}

// "Today | Yesterday" is 190 wide on the habits page; a 12 pt desktop font needs more, and no option may clip.
TEST(SegmentedControlTest, KeepsItsMinimumWidthAndGrowsToItsTextsInALargerFont)
{
    for (const double points : {9.0, 12.0, 16.0}) {
        SCOPED_TRACE(points);
        QWidget window;
        QFont font = window.font();
        font.setPointSizeF(points);
        window.setFont(font);
        auto* control = new SegmentedControl(QStringLiteral("Day"), {QStringLiteral("Today"), QStringLiteral("Yesterday")});
        control->setMinimumContentWidth(190);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(control);
        layout->addStretch();
        window.resize(600, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_GE(control->width(), 190);
        for (int index : {0, 1}) {
            const QToolButton* button = control->button(index);
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 20)
                << button->text().toStdString();
        }
        if (points == 9.0) {
            EXPECT_EQ(control->width(), 190);
        }
    }
}

// The options are drawn from the palette: a desktop going dark, light and dark again is followed every time, not
// only at the first switch, checked and unchecked options alike.
TEST(SegmentedControlTest, FollowsEveryPaletteSwitch)
{
    QWidget window;
    auto* control = new SegmentedControl(QStringLiteral("Show"), {QStringLiteral("Timer"), QStringLiteral("Stats")});
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(control);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QPalette light = QApplication::palette();
    light.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    QPalette dark = test::DesktopPalette::darker();
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Highlight, QColor(0xc0, 0x40, 0x20));
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    };
    const auto middleOf = [&](int index) {
        const QImage picture = control->grab().toImage();
        const QPoint middle = control->button(index)->geometry().center() * picture.devicePixelRatio();
        // The text sits in the middle: a point at a quarter of the height is ground.
        const int quarter = control->button(index)->height() / 4;
        return picture.pixelColor(middle.x(), int((control->button(index)->y() + quarter) * picture.devicePixelRatio()));
    };
    for (const auto handover : {test::DesktopPalette::Handover::application, test::DesktopPalette::Handover::everyWidget}) {
        SCOPED_TRACE(handover == test::DesktopPalette::Handover::application ? "application" : "every widget");
        test::DesktopPalette desktop;
        int round = 0;
        for (const QPalette& palette : {dark, light, dark}) {
            SCOPED_TRACE(++round);
            ASSERT_TRUE(desktop.change(palette, handover, window));
            EXPECT_TRUE(test::waitUntil([&] {
                return near(middleOf(0), palette.color(QPalette::Highlight)) &&
                       near(middleOf(1), palette.color(QPalette::Button));
            })) << qPrintable(middleOf(0).name()) << " " << qPrintable(middleOf(1).name());
        }
    }
}

} // namespace
} // namespace wren
