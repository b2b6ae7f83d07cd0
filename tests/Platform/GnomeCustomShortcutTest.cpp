#include "support/WrenTest.h"

#include "Platform/GnomeCustomShortcut.h"
#include "support/EventLoop.h"
#include "support/GnomeSettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gio/gio.h>

namespace wren {
namespace {

const QString own = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/");
const QString ours = QString::fromLatin1(GnomeCustomShortcut::path);

TEST(GnomeCustomShortcutTest, WritesKeepsInStepAndRemovesOnlyItsOwnEntry)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<GnomeCustomShortcut> shortcut = store.shortcut();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->bound(), std::nullopt);
    // The student's own custom shortcut stays first and untouched.
    store.setListed({own});

    shortcut->write(CaptureShortcut::controlOptionSpace, QStringLiteral("wrenfold --capture"));
    EXPECT_EQ(shortcut->bound(), QStringLiteral("<Control><Alt>space"));
    const QString both = QStringLiteral("['%1', '%2']").arg(own, ours);
    EXPECT_EQ(store.listed(), both);
    EXPECT_EQ(store.entry("name"), QStringLiteral("'Wrenfold Quick Capture'"));
    EXPECT_EQ(store.entry("command"), QStringLiteral("'wrenfold --capture'"));
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Control><Alt>space'"));

    // A new choice: the same entry, listed once.
    shortcut->write(CaptureShortcut::shiftCommandSpace, QStringLiteral("wrenfold --capture"));
    EXPECT_EQ(shortcut->bound(), QStringLiteral("<Shift><Control>space"));
    EXPECT_EQ(store.listed(), both);

    shortcut->write(CaptureShortcut::off, QStringLiteral("wrenfold --capture"));
    EXPECT_EQ(shortcut->bound(), std::nullopt);
    EXPECT_EQ(store.listed(), QStringLiteral("['%1']").arg(own));
    EXPECT_EQ(store.entry("binding"), QStringLiteral("''"));

    EXPECT_EQ(GnomeCustomShortcut::binding(CaptureShortcut::optionSpace), QStringLiteral("<Alt>space"));
    EXPECT_EQ(GnomeCustomShortcut::binding(CaptureShortcut::off), QString());
}

// A custom shortcut on keys GNOME grabs itself never runs (gsd-media-keys: "Failed to grab accelerator").
TEST(GnomeCustomShortcutTest, FindsWhatInGnomeAlreadyHoldsTheKeys)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<GnomeCustomShortcut> shortcut = store.shortcut();
    ASSERT_NE(shortcut, nullptr);
    const auto holderOf = [&](CaptureShortcut choice) { return shortcut->holder(GnomeCustomShortcut::binding(choice)); };

    // GNOME's defaults: the window menu holds Alt+Space; the two others are free.
    EXPECT_EQ(holderOf(CaptureShortcut::optionSpace), QStringLiteral("activate-window-menu"));
    EXPECT_EQ(holderOf(CaptureShortcut::controlOptionSpace), std::nullopt);
    EXPECT_EQ(holderOf(CaptureShortcut::shiftCommandSpace), std::nullopt);
    EXPECT_EQ(shortcut->holder(QStringLiteral("<Super>space")), QStringLiteral("switch-input-source"));
    EXPECT_EQ(shortcut->holder(QStringLiteral("<Super>s")), QStringLiteral("toggle-overview"));
    EXPECT_EQ(shortcut->holder(QStringLiteral("<Super>L")), QStringLiteral("screensaver"));
    EXPECT_EQ(shortcut->holder(QString()), std::nullopt);

    // The student moved the window menu away (or turned it off): Alt+Space is free.
    store.setStrings("org.gnome.desktop.wm.keybindings", "activate-window-menu", {QStringLiteral("disabled")});
    EXPECT_EQ(holderOf(CaptureShortcut::optionSpace), std::nullopt);
    // The shell's keys, written in other words for the same keys.
    store.setStrings("org.gnome.shell.keybindings", "toggle-overview", {QStringLiteral("<Shift><Primary>Space")});
    EXPECT_EQ(holderOf(CaptureShortcut::shiftCommandSpace), QStringLiteral("toggle-overview"));
    // Another custom shortcut of the student's; our own entry holds nothing against us.
    store.setCustom(own, QStringLiteral("Terminal"), QStringLiteral("<Ctrl><Mod1>space"));
    store.setListed({own});
    EXPECT_EQ(holderOf(CaptureShortcut::controlOptionSpace), QStringLiteral("Terminal"));
    store.setCustom(own, QStringLiteral("Terminal"), QStringLiteral("<Super>t"));
    shortcut->write(CaptureShortcut::controlOptionSpace, QStringLiteral("wrenfold --capture"));
    EXPECT_EQ(holderOf(CaptureShortcut::controlOptionSpace), std::nullopt);
}

TEST(GnomeCustomShortcutTest, SameKeysReadsGnomesKeyNames)
{
    EXPECT_TRUE(GnomeCustomShortcut::sameKeys(QStringLiteral("<Alt>space"), QStringLiteral("<Mod1>Space")));
    EXPECT_TRUE(GnomeCustomShortcut::sameKeys(QStringLiteral("<Control><Alt>space"),
                                              QStringLiteral("<Alt><Primary>space")));
    EXPECT_FALSE(GnomeCustomShortcut::sameKeys(QStringLiteral("<Alt>space"), QStringLiteral("<Control><Alt>space")));
    EXPECT_FALSE(GnomeCustomShortcut::sameKeys(QStringLiteral("<Alt>space"), QStringLiteral("<Alt>s")));
    EXPECT_FALSE(GnomeCustomShortcut::sameKeys(QStringLiteral("disabled"), QStringLiteral("disabled")));
    EXPECT_FALSE(GnomeCustomShortcut::sameKeys(QString(), QString()));
    EXPECT_FALSE(GnomeCustomShortcut::sameKeys(QStringLiteral("<Bogus>space"), QStringLiteral("<Bogus>space")));
}

// Added while Wrenfold ran from its build or unpacked folder, the entry must run the copy that runs now once it is
// installed: the command follows, the keys the student may have changed in GNOME stay.
TEST(GnomeCustomShortcutTest, FollowsTheCommandOfTheRunningCopyAndKeepsTheKeys)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<GnomeCustomShortcut> shortcut = store.shortcut();
    ASSERT_NE(shortcut, nullptr);
    const QString installed = QStringLiteral("wrenfold --capture");

    // Nothing of ours listed: nothing is added.
    EXPECT_FALSE(shortcut->followCommand(installed));
    EXPECT_EQ(shortcut->command(), std::nullopt);
    EXPECT_EQ(store.listed(), QStringLiteral("[]"));

    store.setListed({own});
    shortcut->write(CaptureShortcut::optionSpace, QStringLiteral("\"/home/sam/Downloads/wrenfold 1.0/wrenfold\" --capture"));
    store.setEntry("binding", QStringLiteral("<Super>c"));
    EXPECT_TRUE(shortcut->followCommand(installed));
    EXPECT_EQ(shortcut->command(), installed);
    EXPECT_EQ(store.entry("command"), QStringLiteral("'wrenfold --capture'"));
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Super>c'"));
    EXPECT_EQ(store.entry("name"), QStringLiteral("'Wrenfold Quick Capture'"));
    EXPECT_EQ(store.listed(), QStringLiteral("['%1', '%2']").arg(own, ours));
    // Already the running copy's: no write.
    EXPECT_FALSE(shortcut->followCommand(installed));

    // Removed in GNOME: it stays removed.
    store.setListed({own});
    EXPECT_FALSE(shortcut->followCommand(QStringLiteral("/opt/wrenfold/wrenfold --capture")));
    EXPECT_EQ(store.listed(), QStringLiteral("['%1']").arg(own));
}

// A change made in GNOME's own settings reaches the handler: our entry's keys, the list, and a keybinding that holds
// or frees keys.
TEST(GnomeCustomShortcutTest, ReportsChangesMadeInGnome)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<GnomeCustomShortcut> shortcut = store.shortcut();
    ASSERT_NE(shortcut, nullptr);
    shortcut->write(CaptureShortcut::controlOptionSpace, QStringLiteral("wrenfold --capture"));
    int changes = 0;
    shortcut->setChangedHandler([&] { ++changes; });
    const std::function<void()> changesInGnome[] = {
        [&] { store.setEntry("binding", QStringLiteral("<Super>c")); },
        [&] { store.setStrings("org.gnome.desktop.wm.keybindings", "activate-window-menu", {}); },
        [&] { store.setListed({}); },
    };
    for (const std::function<void()>& change : changesInGnome) {
        changes = 0;
        change();
        EXPECT_TRUE(test::waitUntil([&] { return changes > 0; }));
    }
    shortcut->setChangedHandler(nullptr);
    changes = 0;
    store.setListed({ours});
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
}

TEST(GnomeCustomShortcutTest, NoneWithoutGnomesSchemas)
{
    QTemporaryDir empty;
    if (QProcess::execute(QStringLiteral("glib-compile-schemas"), {empty.path()}) != 0)
        GTEST_SKIP() << "glib-compile-schemas did not run";
    GSettingsSchemaSource* source =
        g_settings_schema_source_new_from_directory(QFile::encodeName(empty.path()).constData(), nullptr, FALSE, nullptr);
    test::GnomeSettingsStore store;
    EXPECT_EQ(GnomeCustomShortcut::make(source, store.backend()), nullptr);
    if (source)
        g_settings_schema_source_unref(source);
    EXPECT_EQ(GnomeCustomShortcut::make(nullptr, store.backend()), nullptr);
}

} // namespace
} // namespace wren
