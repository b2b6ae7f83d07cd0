// Runs against a private Xvfb (see tests/CMakeLists.txt) with Qt on the xcb platform.

#include "support/WrenTest.h"

#include "Platform/IdleTime.h"

namespace wren {
namespace {

TEST(IdleTimeX11, ReadsTheServersIdleSecondsOnQtsConnection)
{
    std::unique_ptr<IdleTime> idle = makeX11IdleTime();
    ASSERT_TRUE(idle) << "no screen-saver extension on Qt's connection";
    // A fresh server has had no input since it started a moment ago: seconds, not milliseconds.
    const double seconds = idle->seconds();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 300.0);
}

} // namespace
} // namespace wren
