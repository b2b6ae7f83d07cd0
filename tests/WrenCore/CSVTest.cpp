/*
 * Pins the CSV output character for character: whole tables, single fields and dates are compared
 * with literal text, so any change in quoting, line ends or time zone shows up here.
 */
#include "support/WrenTest.h"

#include "WrenCore/CSV.h"

namespace wren {
namespace {

TEST(CSV, writesHeaderAndRowsWithCrLfAfterEveryLine)
{
    // The second row holds one field under a two-column header and is written as one field; short
    // rows are not padded.
    const QString text = CSV::text({"a", "b"}, {{"x,y", "he said \"hi\""}, {" sp "}});
    EXPECT_EQ(text, QStringLiteral("a,b\r\n\"x,y\",\"he said \"\"hi\"\"\"\r\n sp \r\n"));
}

TEST(CSV, headerAloneAndEmptyHeader)
{
    EXPECT_EQ(CSV::text({"id", "na,me"}, {}), QStringLiteral("id,\"na,me\"\r\n"));
    EXPECT_EQ(CSV::text({}, {}), QStringLiteral("\r\n"));
}

TEST(CSV, quotesOnlyFieldsHoldingCommaQuoteOrLineBreak)
{
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a\"b", "\"a\"\"b\""},
        {"a,b", "\"a,b\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"  ", "  "},
        {" lead and trail ", " lead and trail "},
        {"=SUM(A1)", "=SUM(A1)"}, // the student's text, exactly as typed
    };
    for (const auto& [value, written] : cases) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(CSV::field(value), written);
    }
}

TEST(CSV, datesAreUtcIsoTextInWholeSeconds)
{
    EXPECT_EQ(CSV::date(std::nullopt), QString());
    EXPECT_EQ(CSV::date(test::at("2026-03-05 15:30", test::berlin())), QStringLiteral("2026-03-05T14:30:00Z"));
    // 14:30:59.999 is cut to 14:30:59. Rounding would carry it into the next minute, 14:31:00.
    EXPECT_EQ(CSV::date(test::utc("2026-03-05 14:30:59") + 0.999), QStringLiteral("2026-03-05T14:30:59Z"));
}

} // namespace
} // namespace wren
