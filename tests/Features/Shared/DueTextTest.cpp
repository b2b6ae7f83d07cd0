/*
 * Pins the label made from an item's due instant, its time flag, the current instant and a
 * calendar. The table fixes now at 10:00 on 12 March 2025 in Berlin and varies the due date.
 * There, today and tomorrow get words, while other days show weekday, day and month, without a
 * year even for 2026. The separate tests move now across midnight and change the locale.
 */
#include "support/WrenTest.h"

#include "Features/Shared/DueText.h"

using namespace wren;

namespace {

struct DueCase
{
    const char* name;
    std::optional<QString> due; // Berlin wall time
    bool hasTime;
    std::optional<QString> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const DueCase& c, std::ostream* os)
{
    *os << c.name;
}

class DueTextTest : public ::testing::TestWithParam<DueCase>
{
};

TEST_P(DueTextTest, Label)
{
    const DueCase& c = GetParam();
    const Calendar calendar = test::berlin();
    Item item;
    if (c.due)
        item.dueAt = test::at(*c.due, calendar);
    // Set even without a due date, so "noneWithTimeFlag" shows that the flag alone yields no
    // label.
    item.dueHasTime = c.hasTime;
    EXPECT_EQ(DueText::text(item, test::at(QStringLiteral("2025-03-12 10:00"), calendar), calendar), c.expected);
}

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Debian's ICU (CLDR 42) puts a comma after the British weekday ("Fri, 14 Mar"); the locale's data decides.
INSTANTIATE_TEST_SUITE_P(EnglishBerlin, DueTextTest,
                         ::testing::Values(DueCase{"today", q("2025-03-12 00:00"), false, q("Today")},
                                           DueCase{"todayWithTime", q("2025-03-12 14:00"), true, q("Today, 14:00")},
                                           DueCase{"tomorrow", q("2025-03-13 00:00"), false, q("Tomorrow")},
                                           DueCase{"dayAfterTomorrow", q("2025-03-14 00:00"), false, q("Fri, 14 Mar")},
                                           DueCase{"yesterday", q("2025-03-11 00:00"), false, q("Tue, 11 Mar")},
                                           DueCase{"nextYear", q("2026-03-14 00:00"), false, q("Sat, 14 Mar")},
                                           DueCase{"none", std::nullopt, false, std::nullopt},
                                           DueCase{"noneWithTimeFlag", std::nullopt, true, std::nullopt}));

TEST(DueText, DaysChangeAtTheCalendarsMidnight)
{
    const Calendar calendar = test::berlin();
    Item item;
    item.dueAt = test::at(QStringLiteral("2025-03-12 23:30"), calendar);
    item.dueHasTime = true;
    EXPECT_EQ(DueText::text(item, test::at(QStringLiteral("2025-03-12 00:10"), calendar), calendar),
              QStringLiteral("Today, 23:30"));
    // Only 40 minutes after the due time the label has left "Today": calendar days count, not
    // elapsed hours.
    EXPECT_EQ(DueText::text(item, test::at(QStringLiteral("2025-03-13 00:10"), calendar), calendar),
              QStringLiteral("Wed, 12 Mar, 23:30"));
}

TEST(DueText, FollowsTheCalendarsLocale)
{
    const Calendar calendar = test::berlin(QLocale(QStringLiteral("en_US")));
    Item item;
    item.dueAt = test::at(QStringLiteral("2025-03-14 15:00"), calendar);
    item.dueHasTime = true;
    const std::optional<QString> text =
        DueText::text(item, test::at(QStringLiteral("2025-03-12 10:00"), calendar), calendar);
    ASSERT_TRUE(text.has_value());
    // Only the start is compared, because the space and day-period marker after "3:00" vary with
    // the locale data.
    EXPECT_TRUE(text->startsWith(QStringLiteral("Fri, Mar 14, 3:00"))) << text->toStdString();
}

} // namespace
