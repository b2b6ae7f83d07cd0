/*
 * Shows a window with the alert as its child and reads the message box back through box(). The
 * cases cover a problem reported on the first show but not on the next, and no box at all when
 * there is no problem.
 */
#include "support/WrenTest.h"

#include "Features/Shell/ErrorAlert.h"
#include "Features/Shell/SettingsProblemAlert.h"

#include <QMessageBox>
#include <QWidget>

namespace wren {
namespace {

int visibleBoxes(const QWidget& window)
{
    int count = 0;
    // Counts visible boxes, because a closed one can remain a child of the window.
    for (const QMessageBox* box : window.findChildren<QMessageBox*>())
        count += box->isVisible() ? 1 : 0;
    return count;
}

const QString damaged = QStringLiteral("Your settings file was damaged and has been set aside as "
                                       "defaults.plist.damaged-20250312-110007; settings are back to their defaults.");

// Settings that silently went back to their defaults would look like a bug; the reason is said once.
TEST(SettingsProblemAlertTest, SaysWhyTheSettingsWereResetOnceWhenTheWindowFirstShows)
{
    QWidget window;
    auto* alert = new SettingsProblemAlert(damaged, &window);
    EXPECT_EQ(alert->box(), nullptr);

    window.show();
    ASSERT_NE(alert->box(), nullptr);
    EXPECT_EQ(alert->box()->windowTitle(), ErrorAlert::title());
    EXPECT_EQ(alert->box()->informativeText(), damaged);
    EXPECT_EQ(alert->box()->textFormat(), Qt::PlainText);
    // Closed as if by OK, so a box visible after the second show can only be a new showing.
    alert->box()->done(QMessageBox::Ok);

    window.hide();
    window.show();
    EXPECT_EQ(visibleBoxes(window), 0) << "shown again";
}

TEST(SettingsProblemAlertTest, WithoutAProblemShowsNothing)
{
    QWidget window;
    auto* alert = new SettingsProblemAlert(std::nullopt, &window);
    window.show();
    EXPECT_EQ(alert->box(), nullptr);
    EXPECT_EQ(visibleBoxes(window), 0);
}

} // namespace
} // namespace wren
