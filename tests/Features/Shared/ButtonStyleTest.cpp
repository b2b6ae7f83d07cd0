#include "support/WrenTest.h"

#include "Features/Shared/ButtonStyle.h"

#include <QApplication>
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

} // namespace
} // namespace wren
