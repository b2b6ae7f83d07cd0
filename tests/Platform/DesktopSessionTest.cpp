/*
 * Checks how the kind of desktop session is told from Qt's platform name and two environment
 * variables, and how a back-end is picked from the answers of several. isX11 and kind get a built
 * environment, not that of the process, so the results do not depend on the desktop the tests run
 * on. choose takes a list in order of preference and returns an index only once the first back-end
 * that has not refused works.
 */
#include "support/WrenTest.h"

#include "Platform/DesktopSession.h"

namespace wren {
namespace {

// One session as the program would find it, with the answer expected from isX11.
struct SessionCase
{
    const char* name;
    const char* platform;
    const char* waylandDisplay; // null: unset
    const char* sessionType;    // null: unset
    bool isX11;
};

// Makes a failure show the case name instead of the bytes of the struct.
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
    // DISPLAY is set in every case, because XWayland sets it too: its presence must not be taken
    // as proof of an X11 session.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    // A null leaves the variable unset, while "" sets it to an empty value. The two are different
    // inputs here.
    if (c.waylandDisplay)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.waylandDisplay));
    if (c.sessionType)
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromUtf8(c.sessionType));
    EXPECT_EQ(DesktopSession::isX11(QString::fromUtf8(c.platform), environment), c.isX11);
}

// True needs the xcb platform, no WAYLAND_DISPLAY and a session type other than wayland. Either
// Wayland sign is enough to turn xcb into XWayland and so into false, and an empty WAYLAND_DISPLAY
// still counts as one, even next to the session type x11.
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

namespace wren {
namespace {

// Like the cases above, but with three outcomes, since not being X11 does not yet mean Wayland.
struct KindCase
{
    const char* name;
    const char* platform;
    const char* waylandDisplay; // null: unset
    const char* sessionType;    // null: unset
    DesktopSession::Kind kind;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopSessionKindTest : public ::testing::TestWithParam<KindCase>
{
};

// The Wayland back-ends open their own connections, so Qt's plugin (XWayland or native) does not matter.
TEST_P(DesktopSessionKindTest, kind)
{
    const KindCase& c = GetParam();
    QProcessEnvironment environment;
    if (c.waylandDisplay)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.waylandDisplay));
    if (c.sessionType)
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromUtf8(c.sessionType));
    EXPECT_EQ(DesktopSession::kind(QString::fromUtf8(c.platform), environment), c.kind);
}

using Kind = DesktopSession::Kind;
// A named Wayland display or the session type wayland is enough, whether the platform is xcb or
// wayland. An empty WAYLAND_DISPLAY next to the session type x11 falls between the two: being set
// rules out x11, but it names no display to connect to, so the kind is other.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopSessionKindTest,
                         ::testing::Values(KindCase{"x11", "xcb", nullptr, "x11", Kind::x11},
                                           KindCase{"xwayland", "xcb", "wayland-0", "wayland", Kind::wayland},
                                           KindCase{"nativeWayland", "wayland", "wayland-1", nullptr, Kind::wayland},
                                           KindCase{"sessionTypeOnly", "xcb", nullptr, "wayland", Kind::wayland},
                                           KindCase{"emptyDisplayInX11Session", "xcb", "", "x11", Kind::other},
                                           KindCase{"headless", "offscreen", nullptr, nullptr, Kind::other}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopSessionChooseTest, FirstNotRefusedOnceItWorks)
{
    using A = BackendAnswer;
    struct Case
    {
        const char* name;
        QList<A> answers;
        std::optional<qsizetype> chosen;
    };
    // A back-end still asking holds up those after it: with asking, works the result stays open,
    // because the preferred one may yet work. Refused ones are passed over, so refused, refused,
    // works, asking gives index 2, and the last answer no longer matters.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"firstWorks", {A::works, A::works}, 0},
        {"laterWorksButFirstStillAsking", {A::asking, A::works}, std::nullopt},
        {"refusedAreSkipped", {A::refused, A::refused, A::works, A::asking}, 2},
        {"skippedToOneStillAsking", {A::refused, A::asking, A::works}, std::nullopt},
        {"allRefused", {A::refused, A::refused}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the loop shares one check.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopSession::choose(c.answers), c.chosen);
    }
}

TEST(DesktopSessionChooseTest, WaylandWindowServicesInOrder)
{
    using S = DesktopWindows::Service;
    // The order is the ranking: given the answers in this order, choose prefers an earlier service
    // to a later one that works as well.
    EXPECT_EQ(DesktopSession::waylandWindowServices(),
              (QList<S>{S::wlrToplevels, S::kwinScript, S::gnomeShellExtension}));
}

} // namespace
} // namespace wren
