/*
 * Runs each text through CalendarColor::parse and compares the result with an expected EventColor;
 * text that cannot be read as a colour, or is absent, gives EventColor::gray.
 */
#include "support/WrenTest.h"

#include "Platform/Calendar/CalendarColor.h"

using namespace wren;

namespace {

struct ColorCase
{
    const char* name;
    // No value and an empty string are separate inputs, and both have a case.
    std::optional<QString> text;
    // Channels run from 0 to 1: 0x3A is 58, and 58 / 255.0 is about 0.227. Dividing by the integer
    // 255 would give 0.
    EventColor expected;
};

class CalendarColorTest : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(CalendarColorTest, ReadsCalendarFileColours)
{
    EXPECT_EQ(CalendarColor::parse(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, CalendarColorTest,
    ::testing::Values(
        ColorCase{"SixDigits", QStringLiteral("#3A87AD"), {0x3A / 255.0, 0x87 / 255.0, 0xAD / 255.0}},
        // The alpha comes last in calendar files; read as Qt's #AARRGGBB it would give another colour.
        ColorCase{"EightDigitsAlphaLast", QStringLiteral("#FF2968FF"), {1.0, 0x29 / 255.0, 0x68 / 255.0}},
        ColorCase{"CssName", QStringLiteral("red"), {1.0, 0.0, 0.0}},
        ColorCase{"LineEndAroundIt", QStringLiteral(" #3a87ad\n"), {0x3A / 255.0, 0x87 / 255.0, 0xAD / 255.0}},
        ColorCase{"Nonsense", QStringLiteral("nonsense"), EventColor::gray},
        ColorCase{"ShortHex", QStringLiteral("#FFF"), EventColor::gray},
        ColorCase{"NotHex", QStringLiteral("#GG0000"), EventColor::gray},
        ColorCase{"Empty", QString(), EventColor::gray},
        ColorCase{"None", std::nullopt, EventColor::gray}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
