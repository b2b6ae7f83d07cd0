/*
 * Checks which screen gets the box for a given pointer position, and where the panel's top left
 * corner goes in a screen's available area. Rectangles and points are passed in as plain values,
 * so the results do not depend on the screens of the machine running the tests.
 */
#include "support/WrenTest.h"

#include "Features/Capture/CapturePlacement.h"

using namespace wren;

namespace {

struct ScreenCase
{
    const char* name;
    QList<QRect> screens;
    QPoint pointer;
    // Both are indexes into screens; nullopt stands for no screen, not for the first.
    std::optional<qsizetype> primary;
    std::optional<qsizetype> expected;
};

class ChooseScreenTest : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(ChooseScreenTest, PicksTheScreenUnderThePointer)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(CapturePlacement::chooseScreen(c.screens, c.pointer, c.primary), c.expected);
}

const QRect left(0, 0, 1920, 1080);
const QRect right(1920, 0, 2560, 1440);

INSTANTIATE_TEST_SUITE_P(
    Screens, ChooseScreenTest,
    ::testing::Values(ScreenCase{"oneScreen", {left}, QPoint(100, 100), 0, 0},
                      ScreenCase{"pointerOnTheRightOne", {left, right}, QPoint(3000, 700), 0, 1},
                      // Below the shorter left screen, beside the taller right one: on neither.
                      ScreenCase{"pointerBetweenScreens", {left, right}, QPoint(1000, 1300), 0, 0},
                      ScreenCase{"pointerOffTheOnlyScreenWithoutPrimary", {left}, QPoint(-5, -5), std::nullopt,
                                 std::nullopt},
                      ScreenCase{"noScreen", {}, QPoint(100, 100), std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The area starts at (1920, 30), so its origin counts in both sums: x is 3200 - 300 = 2900, y is
// 366 - 180 = 186.
TEST(CapturePlacementTest, PanelSitsCentredWithItsBottomAt32PercentFromTheTop)
{
    // Bottom edge 68 % of the height above the bottom: 0.32 × 1050 = 336 below the top of the available area.
    EXPECT_EQ(CapturePlacement::panelTopLeft(QRect(1920, 30, 2560, 1050), QSize(600, 180)),
              QPoint(1920 + 1280 - 300, 30 + 336 - 180));
}

} // namespace
