// The one main of every test executable: fixes zone, locale, paths and the desktop font before the tests run,
// so a test that forgets to inject them fails the same way everywhere.

#include "support/TestFont.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // WREN_TEST_SCREEN=WxH: the offscreen screen at that size (800 × 600 otherwise), for the cases about a screen.
    QTemporaryDir screenDir;
    const QByteArray screen = qgetenv("WREN_TEST_SCREEN");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !screen.isEmpty() && screenDir.isValid()) {
        const QList<QByteArray> sides = screen.split('x');
        QFile config(screenDir.filePath(QStringLiteral("screen.json")));
        if (sides.size() == 2 && config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": )" + sides[0] +
                         R"(, "height": )" + sides[1] + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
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
