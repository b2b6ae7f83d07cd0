#include "support/WrenTest.h"

#include "support/DesktopPalette.h"

#include "Features/Shared/ButtonStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

namespace wren {
namespace {

// A prominent button with the keyboard on it ("Done" after a session) drew a second, inner box around its text
// besides its focus ring. Between the ring and the text there is only the fill.
TEST(ButtonStyleTest, AFocusedProminentButtonShowsItsRingAlone)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Done"), &window);
    ButtonStyle::makeProminent(*button);
    button->setMinimumWidth(180);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As after a Tab key: styles mark the focus only once the keyboard moved it.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());

    const QImage picture = button->grab().toImage();
    const double ratio = picture.devicePixelRatio();
    const int y = static_cast<int>(button->height() / 2 * ratio);
    const int textLeft = (button->width() - button->fontMetrics().horizontalAdvance(button->text())) / 2;
    const QColor fill = picture.pixelColor(static_cast<int>(8 * ratio), y);
    QList<int> marked;
    for (int x = 8; x < textLeft - 4; ++x) {
        const QColor seen = picture.pixelColor(static_cast<int>(x * ratio), y);
        if (std::abs(seen.red() - fill.red()) > 12 || std::abs(seen.green() - fill.green()) > 12 ||
            std::abs(seen.blue() - fill.blue()) > 12)
            marked.append(x);
    }
    EXPECT_TRUE(marked.isEmpty()) << ::testing::PrintToString(marked);
}

// The prominent fill follows the accent through every switch of the desktop's palette, not only the first: dark,
// light and dark again show the first dark fill again, and the light one between.
TEST(ButtonStyleTest, AProminentButtonFollowsEveryPaletteSwitch)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Plant"), &window);
    ButtonStyle::makeProminent(*button);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto fill = [button] {
        const QImage picture = button->grab().toImage();
        return picture.pixelColor(int(8 * picture.devicePixelRatio()), picture.height() / 2);
    };
    QPalette light = QApplication::palette();
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    QPalette dark = test::DesktopPalette::darker();
    dark.setColor(QPalette::Highlight, QColor(0xc0, 0x40, 0x20));
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 6 && std::abs(a.green() - b.green()) < 6 && std::abs(a.blue() - b.blue()) < 6;
    };
    for (const auto handover : {test::DesktopPalette::Handover::application, test::DesktopPalette::Handover::everyWidget}) {
        SCOPED_TRACE(handover == test::DesktopPalette::Handover::application ? "application" : "every widget");
        test::DesktopPalette desktop;
        ASSERT_TRUE(desktop.change(light, handover, window));
        // The button follows once the switch has been told to every widget.
        QCoreApplication::processEvents();
        const QColor lightFill = fill();
        ASSERT_TRUE(desktop.change(dark, handover, window));
        EXPECT_TRUE(test::waitUntil([&] { return !near(fill(), lightFill); })) << "first switch";
        const QColor darkFill = fill();
        ASSERT_TRUE(desktop.change(light, handover, window));
        EXPECT_TRUE(test::waitUntil([&] { return near(fill(), lightFill); })) << "second switch";
        ASSERT_TRUE(desktop.change(dark, handover, window));
        EXPECT_TRUE(test::waitUntil([&] { return near(fill(), darkFill); })) << "third switch";
    }
}

} // namespace
} // namespace wren
