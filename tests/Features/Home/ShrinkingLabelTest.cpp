/*
 * Checks that a label shrinks its font to fit a given width but stops at its floor, here 0.8 of
 * full size, and that its minimum size hint lets a layout squeeze it that far.
 */
#include "support/WrenTest.h"

#include "Features/Home/ShrinkingLabel.h"

#include <QFontMetricsF>

namespace {

struct ShrinkRow
{
    const char* name;
    double widthShare; // of the text's width at full size
    double expectedFactor;
};

class ShrinkingLabelWidths : public ::testing::TestWithParam<ShrinkRow>
{
};

TEST_P(ShrinkingLabelWidths, DrawsTheLargestSizeThatFitsButNoSmallerThanItsFloor)
{
    wren::ShrinkingLabel label(0.8);
    QFont font = label.font();
    font.setPixelSize(40);
    label.setFont(font);
    label.setText(QStringLiteral("23 h 59 min"));
    const double full = QFontMetricsF(font).horizontalAdvance(label.text());
    const QFont fitted = label.fittedFont(full * GetParam().widthShare);
    // At 40 px the floor is 32 px, even for half the width. A share of 0.93 would allow 37 px but
    // expects 36, so sizes go down in steps.
    EXPECT_EQ(fitted.pixelSize(), qRound(40 * GetParam().expectedFactor));
}

// Test names may hold only letters, digits and underscores, hence the joined words.
INSTANTIATE_TEST_SUITE_P(ShrinkingLabel, ShrinkingLabelWidths,
                         ::testing::Values(ShrinkRow{"roomy", 1.2, 1.0}, ShrinkRow{"exact", 1.0, 1.0},
                                           ShrinkRow{"aLittleShort", 0.93, 0.9}, ShrinkRow{"atTheFloor", 0.8, 0.8},
                                           ShrinkRow{"belowTheFloor", 0.5, 0.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShrinkingLabel, LetsALayoutSqueezeItToTheSmallestSize)
{
    wren::ShrinkingLabel label(0.8);
    QFont font = label.font();
    font.setPixelSize(40);
    label.setFont(font);
    label.setText(QStringLiteral("1 h 30 min"));
    EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width());
    // Rounded down to allow for a fractional text width.
    EXPECT_GE(label.minimumSizeHint().width(),
              qFloor(QFontMetricsF(label.fittedFont(0)).horizontalAdvance(label.text())));
}

} // namespace
