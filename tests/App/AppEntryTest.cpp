/*
 * Checks that the start window's factory gives back a window and that its title is exactly
 * "Wrenfold".
 */
#include "App/AppEntry.h"

#include "support/WrenTest.h"

#include <QMainWindow>

namespace wren {
namespace {

TEST(AppEntryTest, StartWindowIsTitledWrenfold)
{
    auto window = makeStartWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wrenfold"));
}

} // namespace
} // namespace wren
