/*
 * Checks how keptInside fits a window together with its frame into the free area of a screen. A
 * table of cases covers moving and shrinking. A separate test covers the minimum size, which wins
 * over fitting.
 */
#include "support/WrenTest.h"

#include "Features/Shared/WindowFrame.h"

using namespace wren;

namespace {

struct InsideCase
{
    const char* name;
    QRect inner;
    QMargins frame;
    QRect area;
    QRect expected;
};

class KeptInsideTest : public ::testing::TestWithParam<InsideCase>
{
};

TEST_P(KeptInsideTest, TheFrameEndsInsideTheFreeAreaMovedAsLittleAsNeeded)
{
    const InsideCase& c = GetParam();
    // This minimum is below every expected size, so it never decides a case.
    const QRect kept = WindowFrame::keptInside(c.inner, c.frame, c.area, QSize(300, 100));
    EXPECT_EQ(kept, c.expected);
    EXPECT_TRUE(c.area.contains(kept.marginsAdded(c.frame)));
}

// The capture box (600 × 188 in a tall font, frameless) at 68 % of a 150 % laptop's height sat above the screen, and
// above or over a dock; the main window with openbox's frame at the foot of a 125 % screen ran past it.
const QRect laptop150(0, 0, 911, 512);
const QMargins none;
const QMargins openbox(1, 22, 1, 5);

// QMargins run left, top, right, bottom. In pastTheFootWithItsFrame, 590 + 22 + 5 = 617 exceeds
// 614, so the height drops to 587 and y to 22. In pastARightDockAndTheFoot the window only moves:
// x is 1030 - 1 - 600 = 429, y is 614 - 5 - 300 = 309.
INSTANTIATE_TEST_SUITE_P(
    Areas, KeptInsideTest,
    ::testing::Values(
        InsideCase{"aboveTheScreen", QRect(156, -24, 600, 188), none, laptop150, QRect(156, 0, 600, 188)},
        InsideCase{"aboveABottomDock", QRect(156, -42, 600, 188), none, QRect(0, 0, 911, 457),
                   QRect(156, 0, 600, 188)},
        InsideCase{"overATopDock", QRect(156, 3, 600, 188), none, QRect(0, 40, 911, 472), QRect(156, 40, 600, 188)},
        InsideCase{"alreadyInside", QRect(156, 100, 600, 188), none, laptop150, QRect(156, 100, 600, 188)},
        InsideCase{"pastTheFootWithItsFrame", QRect(40, 30, 1000, 590), openbox, QRect(0, 0, 1093, 614),
                   QRect(40, 22, 1000, 587)},
        InsideCase{"pastARightDockAndTheFoot", QRect(500, 320, 600, 300), openbox, QRect(0, 0, 1030, 614),
                   QRect(429, 309, 600, 300)},
        InsideCase{"onASecondScreen", QRect(1500, 200, 800, 500), openbox, QRect(1366, 0, 1366, 728),
                   QRect(1500, 200, 800, 500)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptInsideMinimumTest, AWindowNeverShrinksBelowItsMinimum)
{
    const QRect kept = WindowFrame::keptInside(QRect(0, 0, 1000, 680), WindowFrame::assumed, QRect(0, 0, 911, 512),
                                               QSize(760, 560));
    // The width can shrink to the area's 911, still above 760; the height stops at 560 although
    // the area has only 512.
    EXPECT_EQ(kept.size(), QSize(911, 560));
}

} // namespace
