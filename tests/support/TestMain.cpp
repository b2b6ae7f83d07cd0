// The one main of every test executable: fixes zone, locale, paths and the desktop font before the tests run,
// so a test that forgets to inject them fails the same way everywhere.

#include "support/OffscreenScreen.h"
#include "support/TestFont.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // WREN_TEST_SCREEN=WxH: the offscreen screen at that size (800 × 600 otherwise), for the cases about a screen;
    // WxH+WxH for two screens side by side.
    QTemporaryDir screenDir;
    if (qEnvironmentVariableIsSet("WREN_TEST_SCREEN"))
        wren::test::useOffscreenScreen(qgetenv("WREN_TEST_SCREEN"), screenDir);
    qputenv("TZ", "America/St_Johns");
    qputenv("LC_ALL", "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    // No test reads which desktop this is or writes the desktop's settings: those that need one say so.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qputenv("GSETTINGS_BACKEND", "memory");

    QApplication app(argc, argv);
    // The machine's default font is the machine's: measured text, wrapped lines and window sizes follow it.
    QApplication::setFont(wren::test::testFont());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
