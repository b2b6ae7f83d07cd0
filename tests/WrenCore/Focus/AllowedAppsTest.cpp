/*
 * Checks which application IDs AllowedApps lets through and how its editable list changes. Some
 * IDs, such as the app's own and the lock screen's, are allowed without being in bundleIDs, so the
 * tests look at isAllowed and the stored list separately.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/AllowedApps.h"

namespace wren {
namespace {

TEST(AllowedAppsTest, EmptyListStillAllowsOurOwnWindowsAndTheLockScreen)
{
    const AllowedApps apps;
    // A null QString is a present but empty ID, while nullopt means no ID at all. Both are
    // refused.
    const std::pair<std::optional<QString>, bool> rows[] = {
        {QStringLiteral("com.apple.loginwindow"), true},
        {QStringLiteral("com.apple.ScreenSaver.Engine"), true},
        {QStringLiteral("app.wrenfold.mac"), true},
        {AllowedApps::wrenfoldBundleID, true},
        {AllowedApps::screenLockedID, true},
        {QStringLiteral("org.gnome.Evince"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const auto& [id, allowed] : rows) {
        SCOPED_TRACE(id.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(apps.isAllowed(id), allowed);
    }
}

TEST(AllowedAppsTest, DefaultsMatchExactly)
{
    EXPECT_EQ(AllowedApps::defaultBundleIDs(),
              QStringList({"org.gnome.Evince", "org.gnome.TextEditor", "libreoffice-writer", "libreoffice-impress",
                           "org.kde.okular", "org.kde.dolphin", "org.gnome.Nautilus"}));
    // IDs are compared whole and with case, so neither another capitalisation nor an added suffix
    // matches.
    const AllowedApps apps{AllowedApps::defaultBundleIDs()};
    EXPECT_TRUE(apps.isAllowed(QStringLiteral("org.gnome.Evince")));
    EXPECT_FALSE(apps.isAllowed(QStringLiteral("org.gnome.evince")));
    EXPECT_FALSE(apps.isAllowed(QStringLiteral("org.gnome.Evince.desktop")));
}

TEST(AllowedAppsTest, AddAppendsNewIdsOnly)
{
    // The second firefox-esr is dropped as a duplicate, and the three built-in IDs are not stored
    // because they are allowed anyway. Firefox-esr differs in case and so counts as a new entry.
    AllowedApps apps{{"org.kde.okular"}};
    apps.add(QStringLiteral("firefox-esr"));
    apps.add(QStringLiteral("firefox-esr"));
    apps.add(QStringLiteral("app.wrenfold.mac"));
    apps.add(AllowedApps::wrenfoldBundleID);
    apps.add(AllowedApps::screenLockedID);
    apps.add(QStringLiteral("Firefox-esr"));
    EXPECT_EQ(apps.bundleIDs, QStringList({"org.kde.okular", "firefox-esr", "Firefox-esr"}));
}

TEST(AllowedAppsTest, RemoveDropsEveryEqualEntry)
{
    AllowedApps apps{{"a", "b", "a", "c"}};
    apps.remove(QStringLiteral("a"));
    EXPECT_EQ(apps.bundleIDs, QStringList({"b", "c"}));
    apps.remove(QStringLiteral("missing"));
    // Removing a built-in ID changes nothing, since its permission does not come from the list.
    apps.remove(QStringLiteral("com.apple.ScreenSaver.Engine"));
    EXPECT_EQ(apps.bundleIDs, QStringList({"b", "c"}));
    EXPECT_TRUE(apps.isAllowed(QStringLiteral("com.apple.ScreenSaver.Engine")));
}

} // namespace
} // namespace wren
