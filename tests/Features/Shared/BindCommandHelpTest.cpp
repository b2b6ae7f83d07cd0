#include "support/WrenTest.h"

#include "Features/Shared/BindCommandHelp.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace wren {
namespace {

TEST(BindCommandHelpTest, TheCommandIsTheShortNameOnlyWhenPathFindsThisProgram)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("wrenfold"));
    const QString built = dir.filePath(QStringLiteral("my build/wrenfold"));
    QDir().mkpath(dir.filePath(QStringLiteral("my build")));
    for (const QString& path : {installed, built}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(BindCommandHelp::command(installed, installed), QStringLiteral("wrenfold --capture"));
    EXPECT_EQ(BindCommandHelp::command(built, installed), QLatin1Char('"') + built + QStringLiteral("\" --capture"));
    EXPECT_EQ(BindCommandHelp::command(installed, QString()), installed + QStringLiteral(" --capture"));
}

TEST(BindCommandHelpTest, OneLinePerDesktopWithTheChosenKeys)
{
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::optionSpace), QStringLiteral("Mod1+space"));
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::controlOptionSpace), QStringLiteral("Ctrl+Mod1+space"));
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::shiftCommandSpace), QStringLiteral("Shift+Ctrl+space"));
    const QStringList lines = BindCommandHelp::lines(QStringLiteral("wrenfold --capture"), CaptureShortcut::controlOptionSpace);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(label(CaptureShortcut::controlOptionSpace)));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("GNOME: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("KDE Plasma: ")));
    EXPECT_EQ(lines[3], QStringLiteral("sway: add “bindsym Ctrl+Mod1+space exec wrenfold --capture” to your sway config."));
}

TEST(BindCommandHelpTest, CopyCommandPutsTheCommandOnTheClipboard)
{
    BindCommandHelp help(QStringLiteral("wrenfold --capture"));
    help.setShortcut(CaptureShortcut::optionSpace);
    EXPECT_TRUE(help.text().contains(QStringLiteral("bindsym Mod1+space")));
    help.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("wrenfold --capture"));
}

} // namespace
} // namespace wren
