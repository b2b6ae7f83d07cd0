/*
 * Table tests for the three TimeFormatting functions, which turn seconds or minutes into display
 * text. Each has a row type, an empty parameterised fixture, one comparison and a value list, so a
 * new case needs only a new row. The lists concentrate on rounding, negative, huge and non-finite
 * input.
 */
#include "WrenCore/Focus/TimeFormatting.h"

#include "support/WrenTest.h"

#include <limits>

namespace wren {
namespace {

struct CountdownCase
{
    double seconds;
    const char* expected;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase>
{
};

// Rounding up comes before the choice of format: 3599.5 becomes 3600 and shows as 1:00:00, not
// 60:00. Hours are not wrapped into days, so 90000 s gives 25:00:00, and negative input shows
// zero.
TEST_P(CountdownTest, RoundsUpAndSwitchesToHoursFromTheRoundedValue)
{
    EXPECT_EQ(TimeFormatting::countdown(GetParam().seconds), QString::fromUtf8(GetParam().expected));
}

constexpr double timeFormattingTestInf = std::numeric_limits<double>::infinity();

// The two longest results are the largest 64-bit signed integer taken as seconds, where both 1e300
// and infinity end up.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownTest,
    ::testing::Values(CountdownCase{0, "00:00"}, CountdownCase{0.01, "00:01"}, CountdownCase{59.01, "01:00"},
                      CountdownCase{3599, "59:59"}, CountdownCase{3599.5, "1:00:00"}, CountdownCase{3661, "1:01:01"},
                      CountdownCase{-3, "00:00"}, CountdownCase{-0.5, "00:00"}, CountdownCase{90000, "25:00:00"},
                      // Not finite: no undefined conversion, a fixed text.
                      CountdownCase{std::numeric_limits<double>::quiet_NaN(), "00:00"}, CountdownCase{-timeFormattingTestInf, "00:00"},
                      CountdownCase{timeFormattingTestInf, "2562047788015215:30:07"}, CountdownCase{1e300, "2562047788015215:30:07"}));

struct LabelCase
{
    int minutes;
    const char* expected;
};

class DurationLabelTest : public ::testing::TestWithParam<LabelCase>
{
};

// A part that is zero is dropped, so 180 gives "3 h", but 0 itself still prints "0 min".
TEST_P(DurationLabelTest, MinutesAndHours)
{
    EXPECT_EQ(TimeFormatting::durationLabel(GetParam().minutes), QString::fromUtf8(GetParam().expected));
}

// For the smallest int, -2147483648 / 60 truncates to -35791394 and leaves -8. Negating the input
// first would overflow.
INSTANTIATE_TEST_SUITE_P(Table, DurationLabelTest,
                         ::testing::Values(LabelCase{0, "0 min"}, LabelCase{5, "5 min"}, LabelCase{59, "59 min"},
                                           LabelCase{60, "1 h"}, LabelCase{90, "1 h 30 min"}, LabelCase{180, "3 h"},
                                           LabelCase{185, "3 h 5 min"}, LabelCase{1500, "25 h"},
                                           // Negative counts truncate toward zero in both parts.
                                           LabelCase{-5, "-5 min"}, LabelCase{-59, "-59 min"}, LabelCase{-60, "-1 h"},
                                           LabelCase{-90, "-1 h -30 min"},
                                           LabelCase{std::numeric_limits<int>::min(), "-35791394 h -8 min"}));

struct RoundedLabelCase
{
    double minutes;
    const char* expected;
};

class RoundedDurationLabelTest : public ::testing::TestWithParam<RoundedLabelCase>
{
};

// Rounding happens before the split into hours, so 59.5 becomes 60 and prints "1 h". The 12.5 and
// 44.5 rows would fail with rounding to even, which gives 12 and 44.
TEST_P(RoundedDurationLabelTest, RoundsHalvesAwayFromZeroAndSaturates)
{
    EXPECT_EQ(TimeFormatting::roundedDurationLabel(GetParam().minutes), QString::fromUtf8(GetParam().expected));
}

// 1e300 is held at the largest int, 2147483647 minutes, which is 35791394 h 7 min. Infinity gives
// "0 min" instead, unlike in countdown.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundedDurationLabelTest,
    ::testing::Values(RoundedLabelCase{59.4, "59 min"}, RoundedLabelCase{59.5, "1 h"}, RoundedLabelCase{12.5, "13 min"},
                      RoundedLabelCase{29.5, "30 min"}, RoundedLabelCase{44.5, "45 min"}, RoundedLabelCase{-0.5, "-1 min"},
                      RoundedLabelCase{1e300, "35791394 h 7 min"},
                      // Not finite: nothing focused, never an undefined conversion.
                      RoundedLabelCase{timeFormattingTestInf, "0 min"}, RoundedLabelCase{-timeFormattingTestInf, "0 min"},
                      RoundedLabelCase{std::numeric_limits<double>::quiet_NaN(), "0 min"}));

} // namespace
} // namespace wren
