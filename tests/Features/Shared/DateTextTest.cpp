/*
 * Checks, one table row at a time, that a single instant and a field skeleton give the date text
 * each locale expects, with the zone and locale both carried by the calendar.
 */
#include "Features/Shared/DateText.h"

#include "support/TestTime.h"
#include "support/WrenTest.h"

namespace wren {
namespace {

struct DateTextCase
{
    const char* locale;
    // Names the fields and their widths, not their order: "MMMd" gives "Mar 3" in en_US but "3
    // Mar" in en_GB.
    const char* skeleton;
    const char* expected;
};

class DateTextTest : public ::testing::TestWithParam<DateTextCase>
{
};

TEST_P(DateTextTest, FormatsTheSkeletonsFieldsInTheLocalesOrder)
{
    const Calendar calendar = test::berlin(QLocale(QString::fromLatin1(GetParam().locale)));
    // 00:30 in Berlin is still Sunday in UTC: the date is read in the calendar's zone.
    const Instant monday = test::at(QStringLiteral("2025-03-03 00:30"), calendar);
    // Read in UTC the instant is 23:30 on 2 March, so a wrong zone changes both weekday and day
    // number.
    EXPECT_EQ(DateText::text(QString::fromLatin1(GetParam().skeleton), monday, calendar),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DateTextTest,
                         ::testing::Values(DateTextCase{"en_US", "E", "Mon"}, DateTextCase{"en_US", "MMMd", "Mar 3"},
                                           DateTextCase{"en_US", "yMMMd", "Mar 3, 2025"},
                                           DateTextCase{"en_US", "EEEEMMMd", "Monday, Mar 3"},
                                           DateTextCase{"en_GB", "MMMd", "3 Mar"},
                                           DateTextCase{"en_GB", "yMMMd", "3 Mar 2025"},
                                           DateTextCase{"de_DE", "E", "Mo"}));

} // namespace
} // namespace wren
