/*
 * Checks the text ExportNumber::decimal gives for a double in a given locale. One parameterised
 * test body runs over a table of cases covering separators, rounding at six decimals, carries,
 * signs, very large values and infinity.
 */
#include "support/WrenTest.h"

#include "WrenStore/Export/ExportNumber.h"

#include <limits>

using namespace wren;

namespace {

struct DecimalCase
{
    // Becomes the end of the test's name, so it must be unique within the table and made of ASCII
    // letters and digits.
    const char* name;
    double value;
    const char* locale;
    const char* expected;
};

class ExportNumberTest : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(ExportNumberTest, Decimal)
{
    const DecimalCase& c = GetParam();
    // The expected text is read as UTF-8 because the Arabic separator lies outside Latin-1; locale
    // names are plain ASCII.
    EXPECT_EQ(ExportNumber::decimal(c.value, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.expected));
}

// Rounding looks at the digits after the sixth decimal. 2.5e-6 is 0.000002|5, a tie, and the kept
// 2 is even, so it stays; 3.5e-6 is 0.000003|5 and goes up to 4. 5.000001e-7 is just above a tie
// and gives 0.000001. In 9.9999996 the dropped 6 carries through all the nines to 10, and the
// zeros left after the separator are not written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNumberTest,
    ::testing::Values(DecimalCase{"WholeHasNoSeparator", 25, "en_GB", "25"},
                      DecimalCase{"WholeInGerman", 25, "de_DE", "25"},
                      DecimalCase{"HalfInEnglish", 1.5, "en_GB", "1.5"},
                      DecimalCase{"HalfInGerman", 1.5, "de_DE", "1,5"},
                      DecimalCase{"RepeatingRoundsToSixDigits", 100.0 / 60.0, "en_GB", "1.666667"},
                      DecimalCase{"LargeHasNoExponentNorGrouping", 1e21, "de_DE", "1000000000000000000000"},
                      DecimalCase{"GroupingNeverUsed", 1234567.25, "en_US", "1234567.25"},
                      // Ties are judged on the shortest decimal digits, not on the binary value: half to even.
                      DecimalCase{"TieRoundsDownToEven", 2.5e-6, "en_GB", "0.000002"},
                      DecimalCase{"TieRoundsUpToEven", 3.5e-6, "en_GB", "0.000004"},
                      DecimalCase{"TieToZeroIsZero", 5e-7, "en_GB", "0"},
                      DecimalCase{"AboveTieRoundsUp", 5.000001e-7, "en_GB", "0.000001"},
                      DecimalCase{"CarryReachesWholePart", 9.9999996, "en_GB", "10"},
                      DecimalCase{"CarryAddsWholeDigit", 999.9999999, "en_GB", "1000"},
                      DecimalCase{"TieOnOddDigitRoundsUp", 1.5e-6, "en_GB", "0.000002"},
                      DecimalCase{"FirstDroppedDigitRoundsUp", 9.9e-7, "en_GB", "0.000001"},
                      DecimalCase{"FarBelowSixDigitsIsZero", 4e-300, "en_GB", "0"},
                      DecimalCase{"WholeBeyondItsDigits", 123456789012345678.0, "en_GB", "123456789012345680"},
                      DecimalCase{"NegativeKeepsSign", -0.25, "de_DE", "-0,25"},
                      DecimalCase{"NegativeRoundedToZeroHasNoSign", -1e-9, "en_GB", "0"},
                      DecimalCase{"NegativeZero", -0.0, "en_GB", "0"},
                      // Digits stay ASCII where the locale writes its own; the separator is the locale's.
                      DecimalCase{"ArabicSeparatorAsciiDigits", 1.5, "ar_EG", "1\u066b5"},
                      DecimalCase{"Infinity", std::numeric_limits<double>::infinity(), "en_GB", "inf"}),
    [](const ::testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

} // namespace
