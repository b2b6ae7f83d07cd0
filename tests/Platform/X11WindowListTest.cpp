/*
 * Checks the static helpers that turn raw reply bytes into 32-bit items, split a window class into
 * its two strings and decide whether a window belongs in the taskbar, all on input built by hand.
 */
#include "support/WrenTest.h"

#include "Platform/X11WindowList.h"

#include <array>

namespace wren {
namespace {

TEST(X11WindowListTest, ItemsStayWithinTheReply)
{
    const std::array<quint32, 2> windows{0x400001, 0x400002};
    EXPECT_EQ(X11WindowList::items32(windows.data(), 8, 32), (QList<quint32>{0x400001, 0x400002}));
    // An odd length leaves out the incomplete item instead of reading past the reply.
    EXPECT_EQ(X11WindowList::items32(windows.data(), 7, 32), QList<quint32>{0x400001});
    EXPECT_TRUE(X11WindowList::items32(nullptr, 8, 32).isEmpty());
    // Eight bytes would hold two items, but a format of 8 bits is not a list of 32-bit values, so
    // the result is empty.
    EXPECT_TRUE(X11WindowList::items32(windows.data(), 8, 8).isEmpty());
    EXPECT_TRUE(X11WindowList::items32(windows.data(), 3, 32).isEmpty());
}

TEST(X11WindowListTest, WmClassWithoutItsLastTerminator)
{
    using Parts = std::pair<std::optional<QString>, std::optional<QString>>;
    // The explicit length, 9 + 1 + 7 + 1 = 18, keeps the inner terminator; without it QByteArray
    // would stop after "navigator".
    EXPECT_EQ(X11WindowList::wmClass(QByteArray("navigator\0firefox\0", 18)),
              (Parts{QStringLiteral("navigator"), QStringLiteral("firefox")}));
    EXPECT_EQ(X11WindowList::wmClass(QByteArray("navigator\0firefox", 17)),
              (Parts{QStringLiteral("navigator"), QStringLiteral("firefox")}));
    EXPECT_EQ(X11WindowList::wmClass(QByteArray("navigator")), (Parts{QStringLiteral("navigator"), std::nullopt}));
    EXPECT_EQ(X11WindowList::wmClass(QByteArray()), (Parts{std::nullopt, std::nullopt}));
}

TEST(X11WindowListTest, TaskbarWindowsAreNormalAndNotSkipped)
{
    constexpr quint32 normal = 10, dock = 11, skip = 20, above = 21;
    // A window that states no type counts as normal.
    EXPECT_TRUE(X11WindowList::isTaskbarWindow({}, {}, normal, skip));
    EXPECT_TRUE(X11WindowList::isTaskbarWindow({normal}, {above}, normal, skip));
    // Having the normal type somewhere in the list is not enough when dock stands before it.
    EXPECT_FALSE(X11WindowList::isTaskbarWindow({dock, normal}, {}, normal, skip));
    EXPECT_FALSE(X11WindowList::isTaskbarWindow({normal}, {above, skip}, normal, skip));
}

} // namespace
} // namespace wren
