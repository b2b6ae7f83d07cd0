#include "support/WrenTest.h"

#include "Features/Settings/ShellExtensionRow.h"
#include "support/EventLoop.h"

#include <QPushButton>

namespace wren {
namespace {

TEST(ShellExtensionRowTest, WantedOnGnomeWaylandOnly)
{
    using Kind = DesktopSession::Kind;
    EXPECT_TRUE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("GNOME")));
    EXPECT_TRUE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("ubuntu:GNOME")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::x11, QStringLiteral("GNOME")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("KDE")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("GNOME-Flashback-ish")));
}

TEST(ShellExtensionRowTest, SaysWhenItTakesEffectOrWhatWentWrong)
{
    const struct
    {
        const char* name;
        std::optional<QString> installError;
        ScriptResult enabled;
        QString expected;
        bool enables;
    } cases[] = {
        {"installed and enabled", std::nullopt, {0, {}, {}}, QStringLiteral("Installed. It takes effect at your next login."),
         true},
        {"enable failed",
         std::nullopt,
         {2, {}, QStringLiteral("Extension does not exist\nmore")},
         QStringLiteral("Installed, but it could not be turned on (Extension does not exist). Turn it on in the "
                        "Extensions app after your next login."),
         true},
        {"not written", QStringLiteral("Could not write extension.js: disk full"), {}, QStringLiteral("Could not write extension.js: disk full"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int enables = 0;
        ShellExtensionRow row({[&] { return c.installError; },
                               [&] {
                                   ++enables;
                                   return c.enabled;
                               }});
        EXPECT_TRUE(row.status().isEmpty());
        bool finished = false;
        QObject::connect(&row, &ShellExtensionRow::finished, [&] { finished = true; });
        row.button()->click();
        ASSERT_TRUE(test::waitUntil([&] { return finished; }));
        EXPECT_EQ(row.status(), c.expected);
        EXPECT_EQ(enables, c.enables ? 1 : 0);
        EXPECT_TRUE(row.button()->isEnabled());
    }
}

} // namespace
} // namespace wren
