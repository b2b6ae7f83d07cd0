#include "support/WrenTest.h"

#include "Platform/DesktopSession.h"

namespace wren {
namespace {

struct SessionCase
{
    const char* name;
    const char* platform;
    const char* waylandDisplay; // null: unset
    const char* sessionType;    // null: unset
    bool isX11;
};

void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopSessionTest : public ::testing::TestWithParam<SessionCase>
{
};

TEST_P(DesktopSessionTest, isX11)
{
    const SessionCase& c = GetParam();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    if (c.waylandDisplay)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.waylandDisplay));
    if (c.sessionType)
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromUtf8(c.sessionType));
    EXPECT_EQ(DesktopSession::isX11(QString::fromUtf8(c.platform), environment), c.isX11);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopSessionTest,
                         ::testing::Values(SessionCase{"xcbAlone", "xcb", nullptr, nullptr, true},
                                           SessionCase{"xcbInX11Session", "xcb", nullptr, "x11", true},
                                           SessionCase{"xwaylandByDisplay", "xcb", "wayland-0", nullptr, false},
                                           SessionCase{"xwaylandBySessionType", "xcb", nullptr, "wayland", false},
                                           SessionCase{"emptyWaylandDisplayStillSet", "xcb", "", "x11", false},
                                           SessionCase{"nativeWayland", "wayland", "wayland-0", "wayland", false},
                                           SessionCase{"offscreen", "offscreen", nullptr, "x11", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wren
