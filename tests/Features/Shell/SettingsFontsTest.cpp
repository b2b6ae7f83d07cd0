#include "support/WrenTest.h"

#include "support/DesktopFonts.h"
#include "support/LayoutCheck.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModelFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace wren {
namespace {

/// The screen this case is about: a laptop's 1366 × 768, where CTest's ShellTestsOnALaptopScreen entry runs it.
constexpr QSize laptopScreen{1366, 768};

class SettingsOnALaptopScreenTest : public test::AppModelFixture,
                                    public ::testing::WithParamInterface<test::DesktopFontCase>
{
};

/// The lowest control the student can reach in `content`.
const QWidget* lastControl(const QWidget& content)
{
    const QWidget* last = nullptr;
    for (const QWidget* widget : content.findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                             qobject_cast<const QLineEdit*>(widget);
        if (!control || !widget->isVisibleTo(&content) || widget->size().isEmpty())
            continue;
        const int bottom = widget->mapTo(&content, QPoint(0, widget->height())).y();
        if (last == nullptr || bottom > last->mapTo(&content, QPoint(0, last->height())).y())
            last = widget;
    }
    return last;
}

// Settings at its tallest (Sound by session length) on a laptop's screen at the desktops' fonts: its frame, title
// bar and borders inside the screen, every tab whole or scrolling to its last control, no text cut or covered.
TEST_P(SettingsOnALaptopScreenTest, TheFrameInsideTheScreenAndEveryTabsLastControlReachable)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.size() != laptopScreen)
        GTEST_SKIP() << "Runs on a 1366 × 768 screen: CTest's ShellTestsOnALaptopScreen.";
    WREN_USE_DESKTOP_FONT(GetParam());
    m_services.music->setEnabled(true);
    m_services.music->setMode(SoundMode::byLength);
    std::unique_ptr<AppModel> model = makeModel();
    SettingsWindow window(*model, m_services.settings());
    window.showAndRaise();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << ::testing::PrintToString(window.frameGeometry()) << " on " << ::testing::PrintToString(area);
    SettingsView& view = *window.view();
    for (int index = 0; index < view.count(); ++index) {
        SCOPED_TRACE(view.tabText(index).toStdString());
        view.setCurrentIndex(index);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const auto* scroll = static_cast<const QScrollArea*>(view.widget(index));
        const QWidget* content = scroll->widget();
        const QWidget* last = lastControl(*content);
        ASSERT_NE(last, nullptr);
        const int bottom = last->mapTo(content, QPoint(0, last->height())).y();
        EXPECT_LE(bottom, scroll->viewport()->height() + scroll->verticalScrollBar()->maximum())
            << test::describeWidget(*last).toStdString();
        const QStringList faults = test::layoutFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, SettingsOnALaptopScreenTest, ::testing::ValuesIn(test::desktopFonts),
                         test::desktopFontName);

} // namespace
} // namespace wren
