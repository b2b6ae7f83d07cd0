/*
 * Checks the two axis helpers of StatsFormat with tables of minutes: ticks, which picks the tick
 * positions for a maximum, and axis, which turns a tick into its label. The label table is run
 * three times, under the default settings, a German Qt locale and a German C locale, and must give
 * the same texts. Both locales are process-wide, so the tests that change them put them back.
 */
#include "Features/Focus/Stats/StatsFormat.h"

#include "support/WrenTest.h"

#include <QLocale>

#include <clocale>
#include <limits>
#include <string>

namespace wren {
namespace {

constexpr double statsFormatTestInf = std::numeric_limits<double>::infinity();

struct TicksCase
{
    double max;
    QList<double> expected;
};

class StatsTicksTest : public ::testing::TestWithParam<TicksCase>
{
};

TEST_P(StatsTicksTest, RoundStepsUpToTheMaximum)
{
    EXPECT_EQ(StatsFormat::ticks(GetParam().max), GetParam().expected);
}

// In these rows the step grows so that at most four steps reach the maximum. 60 fits four steps of
// 15, but 61 would need five, so the step becomes 30 and the axis ends at 90. A maximum of 0 still
// gets one step.
INSTANTIATE_TEST_SUITE_P(
    Table, StatsTicksTest,
    ::testing::Values(TicksCase{0, {0, 15}}, TicksCase{45, {0, 15, 30, 45}}, TicksCase{60, {0, 15, 30, 45, 60}},
                      TicksCase{61, {0, 30, 60, 90}}, TicksCase{100, {0, 30, 60, 90, 120}},
                      TicksCase{120, {0, 30, 60, 90, 120}}, TicksCase{240, {0, 60, 120, 180, 240}},
                      TicksCase{241, {0, 120, 240, 360}}, TicksCase{7200, {0, 1800, 3600, 5400, 7200}},
                      TicksCase{7200.5, {0, 3600, 7200, 10800}}, TicksCase{7201, {0, 3600, 7200, 10800}},
                      // Not produced by the charts, but damaged data: read as nothing.
                      TicksCase{-5, {0, 15}}, TicksCase{std::numeric_limits<double>::quiet_NaN(), {0, 15}},
                      TicksCase{-statsFormatTestInf, {0, 15}}));

TEST(StatsTicks, AnAbsurdMaximumStopsAtSixtyFourFallbackSteps)
{
    EXPECT_EQ(StatsFormat::ticks(statsFormatTestInf), (QList<double>{0, 15}));
    // 64 steps of 3600 reach 230400, so 230401 is the first whole maximum that the axis no longer
    // covers. With the tick at 0 that makes 65 entries. Infinity does not get here: it reads as
    // nothing.
    for (const double max : {1e300, 230'401.0}) {
        SCOPED_TRACE(max);
        const QList<double> ticks = StatsFormat::ticks(max);
        ASSERT_EQ(ticks.size(), 65);
        EXPECT_EQ(ticks.first(), 0);
        EXPECT_EQ(ticks.last(), 230'400);
        EXPECT_EQ(ticks.at(1), 3600);
    }
}

struct AxisCase
{
    double minutes;
    const char* expected;
};

// Below an hour the minutes are cut, not rounded, so 59.99 stays 59m and never shows 60m. Hours
// that are not whole get one decimal: 100 / 60 is 1.67 and reads 1.7h. 1e300 saturates at the
// largest 64-bit integer.
const AxisCase statsAxisCases[] = {
    {0, "0m"},       {15, "15m"},     {59.9, "59m"},   {59.99, "59m"},  {60, "1h"},       {120, "2h"},
    {1800, "30h"},   {3600, "60h"},   {90, "1.5h"},    {150, "2.5h"},   {100, "1.7h"},    {75, "1.2h"},
    {statsFormatTestInf, "0m"},       {std::numeric_limits<double>::quiet_NaN(), "0m"},
    {1e300, "9223372036854775807h"},
};

/// Every axis case; the labels never follow the locale.
void expectStatsAxisCases()
{
    for (const AxisCase& row : statsAxisCases) {
        SCOPED_TRACE(row.minutes);
        EXPECT_EQ(StatsFormat::axis(row.minutes), QString::fromLatin1(row.expected));
    }
}

TEST(StatsAxis, MinutesWholeHoursAndOneDecimal)
{
    expectStatsAxisCases();
}

TEST(StatsAxis, IgnoresAGermanDefaultLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    expectStatsAxisCases();
    QLocale::setDefault(before);
}

TEST(StatsAxis, IgnoresAGermanNumericCLocale)
{
    // A later setlocale call may overwrite the returned string, so it is copied. A failed call
    // leaves the locale as it was, so the skip needs no restore.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed on this machine";
    expectStatsAxisCases();
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
} // namespace wren
