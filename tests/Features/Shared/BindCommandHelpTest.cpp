#include "support/WrenTest.h"

#include "Features/Shared/BindCommandHelp.h"
#include "support/GnomeSettingsStore.h"

#include <QClipboard>
#include <QFile>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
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

// Run from a build or an unpacked folder, the command is a long path: it scrolls in its field, and the help (and the
// settings around it) stay as narrow as their window with "Copy Command" in view.
TEST(BindCommandHelpTest, ALongCommandDoesNotWidenTheHelp)
{
    const QString command = QStringLiteral("/home/student/Downloads/wrenfold-1.0-x86_64/usr/lib/wrenfold/bin/wrenfold --capture");
    BindCommandHelp help(command, nullptr, DesktopSession::Desktop::sway);
    EXPECT_LT(help.minimumSizeHint().width(), help.fontMetrics().horizontalAdvance(command) / 2);
    help.resize(360, help.heightForWidth(360));
    help.show();
    QCoreApplication::processEvents();
    EXPECT_LE(help.copyButton()->geometry().right(), help.width());
    auto* field = help.findChild<QLineEdit*>(QStringLiteral("captureCommand"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), command);
    EXPECT_TRUE(field->isReadOnly());
}

TEST(BindCommandHelpTest, TheCurrentDesktopsLineWithTheChosenKeys)
{
    using Desktop = DesktopSession::Desktop;
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::optionSpace), QStringLiteral("Mod1+space"));
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::controlOptionSpace), QStringLiteral("Ctrl+Mod1+space"));
    EXPECT_EQ(BindCommandHelp::swayKeys(CaptureShortcut::shiftCommandSpace), QStringLiteral("Shift+Ctrl+space"));
    const QString swayLine = QStringLiteral("sway: add “bindsym Ctrl+Mod1+space exec wrenfold --capture” to your sway config.");
    const struct
    {
        const char* xdgCurrentDesktop;
        QStringList starts; // after the first line
    } cases[] = {
        {"GNOME", {"GNOME: "}},
        {"ubuntu:GNOME", {"GNOME: "}},
        {"KDE", {"KDE Plasma: "}},
        {"sway", {"sway: "}},
        {"", {"GNOME: ", "KDE Plasma: ", "sway: "}},
        {"XFCE", {"GNOME: ", "KDE Plasma: ", "sway: "}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.xdgCurrentDesktop);
        const Desktop desktop = DesktopSession::currentDesktop(QString::fromLatin1(row.xdgCurrentDesktop));
        const QStringList lines =
            BindCommandHelp::lines(QStringLiteral("wrenfold --capture"), CaptureShortcut::controlOptionSpace, desktop);
        ASSERT_EQ(lines.size(), row.starts.size() + 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("This desktop lets no app set a global shortcut")));
        EXPECT_TRUE(lines[0].contains(label(CaptureShortcut::controlOptionSpace)));
        for (qsizetype i = 0; i < row.starts.size(); ++i)
            EXPECT_TRUE(lines[i + 1].startsWith(row.starts[i])) << lines[i + 1].toStdString();
        if (lines.last().startsWith(QStringLiteral("sway: "))) {
            EXPECT_EQ(lines.last(), swayLine);
        }
    }
    // The student said no in the desktop's own dialog: the help says so rather than blaming the desktop.
    const QStringList declined = BindCommandHelp::lines(QStringLiteral("wrenfold --capture"), CaptureShortcut::optionSpace,
                                                        Desktop::gnome, true);
    EXPECT_TRUE(declined[0].startsWith(QStringLiteral("You declined"))) << declined[0].toStdString();
}

TEST(BindCommandHelpTest, CopyCommandPutsTheCommandOnTheClipboard)
{
    BindCommandHelp help(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::sway);
    help.setShortcut(CaptureShortcut::optionSpace);
    EXPECT_TRUE(help.text().contains(QStringLiteral("bindsym Mod1+space")));
    help.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("wrenfold --capture"));
}

TEST(BindCommandHelpTest, OnGnomeTheCommandGoesIntoGnomesKeyboardShortcutsAndFollowsTheChoice)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    BindCommandHelp help(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::gnome, store.shortcut());
    help.setShortcut(CaptureShortcut::controlOptionSpace);
    ASSERT_NE(help.gnomeButton(), nullptr);
    EXPECT_EQ(help.gnomeButton()->text(), QStringLiteral("Add to GNOME Keyboard Shortcuts"));
    EXPECT_FALSE(help.gnomeButton()->isHidden());
    EXPECT_EQ(help.gnomeText(), QString());

    help.gnomeButton()->click();
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Control><Alt>space'"));
    EXPECT_EQ(store.entry("command"), QStringLiteral("'wrenfold --capture'"));
    EXPECT_EQ(help.gnomeText(), QStringLiteral("GNOME Keyboard Shortcuts runs this command with Ctrl+Alt+Space."));
    EXPECT_TRUE(help.gnomeButton()->isHidden());

    // A help made later (the settings opened after the first run's capture step) shows the entry and leaves it
    // alone, also when GNOME's own settings gave it other keys.
    store.setEntry("binding", QStringLiteral("<Super>c"));
    {
        BindCommandHelp later(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::gnome,
                              store.shortcut());
        later.setShortcut(CaptureShortcut::controlOptionSpace);
        EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Super>c'"));
        EXPECT_EQ(later.gnomeText(), QStringLiteral("GNOME Keyboard Shortcuts runs this command with <Super>c."));
    }
    store.setEntry("binding", QStringLiteral("<Control><Alt>space"));

    // The student picks other keys here: GNOME's entry follows, and off removes it.
    help.setShortcut(CaptureShortcut::shiftCommandSpace);
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Shift><Control>space'"));
    EXPECT_EQ(help.gnomeText(), QStringLiteral("GNOME Keyboard Shortcuts runs this command with Shift+Ctrl+Space."));
    EXPECT_FALSE(help.gnomeTaken());
    help.setShortcut(CaptureShortcut::off);
    EXPECT_EQ(store.listed(), QStringLiteral("[]"));
    EXPECT_EQ(help.gnomeText(), QString());

    // Elsewhere there is no such button.
    BindCommandHelp sway(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::sway, store.shortcut());
    EXPECT_EQ(sway.gnomeButton(), nullptr);
}

// GNOME's window menu holds Alt+Space: a custom shortcut on it would never run, so the help says the keys are taken
// (as an X11 grab's refusal does) instead of offering them or saying GNOME runs the command with them.
TEST(BindCommandHelpTest, OnGnomeKeysGnomeHoldsItselfAreTakenNotOffered)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const QString taken = QStringLiteral("Alt+Space is already used by another app (for example your window manager or "
                                         "a launcher). Pick another shortcut, or turn it off in that app.");
    BindCommandHelp help(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::gnome, store.shortcut());
    help.setShortcut(CaptureShortcut::optionSpace);
    EXPECT_TRUE(help.gnomeButton()->isHidden());
    EXPECT_TRUE(help.gnomeTaken());
    EXPECT_EQ(help.gnomeText(), taken);
    EXPECT_EQ(store.listed(), QStringLiteral("[]"));

    // A free choice is offered again.
    help.setShortcut(CaptureShortcut::controlOptionSpace);
    EXPECT_FALSE(help.gnomeButton()->isHidden());
    EXPECT_EQ(help.gnomeText(), QString());
    help.gnomeButton()->click();

    // Our entry moved onto taken keys (in GNOME's settings, or here) says so too.
    help.setShortcut(CaptureShortcut::optionSpace);
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Alt>space'"));
    EXPECT_EQ(help.gnomeText(), taken);
    // Once the window menu lets go of the keys, GNOME runs the command with them.
    store.setStrings("org.gnome.desktop.wm.keybindings", "activate-window-menu", {});
    help.setShortcut(CaptureShortcut::optionSpace);
    EXPECT_EQ(help.gnomeText(), QStringLiteral("GNOME Keyboard Shortcuts runs this command with Alt+Space."));
    EXPECT_FALSE(help.gnomeTaken());
}

} // namespace
} // namespace wren
