/*
 * Checks which due-date phrase DueDateParser::find picks from a line, which day it means and which
 * characters it covers. The tables run through read(), which searches with a Berlin calendar and
 * turns the found moment and range back into a date and a piece of text. Their reference is
 * Wednesday 12 March 2025, and a null day means that no phrase may be found. The single tests that
 * follow cover UTF-16 positions, clock changes, other capture days and calendars with a different
 * first weekday.
 */
#include "WrenCore/DueDateParser.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

// When day is null, cut isn't read and is null as well.
struct FindCase
{
    const char* text;
    const char* day; // "yyyy-MM-dd", or nullptr for no phrase
    const char* cut; // the text the range covers
};

// Shows the case by its text; without a printer GoogleTest would dump the bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

// Found as a readable pair: the local day and the text the range covers.
struct Reading
{
    QDate day;
    QString cut;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os)
{
    *os << r.day.toString(Qt::ISODate).toStdString() << " cutting \"" << r.cut.toStdString() << '"';
}

// Runs the parser as if the text had been captured at the given Berlin wall time, and checks on
// the way what must hold for each find. The caller then has just the day and the covered text to
// compare.
std::optional<Reading> read(const QString& text, const QString& capturedAt)
{
    const Calendar cal = test::berlin();
    const std::optional<DueDateParser::Found> found = DueDateParser::find(text, test::at(capturedAt, cal), cal);
    if (!found)
        return std::nullopt;
    const QDate day = cal.dateOf(found->day);
    // The date alone would hide a wrong time of day: noon on 14 March gives the same date as its
    // start. Hence the moment itself is compared with the start of that day.
    EXPECT_EQ(found->day, cal.startOfDay(day)) << "not a day start";
    EXPECT_GE(found->range.start, 0);
    EXPECT_LE(found->range.end(), text.size());
    // Cutting the text by the returned range proves start and length together, and it keeps the
    // writer's own capitals, as in "Next FRIDAY".
    return Reading{day, text.mid(found->range.start, found->range.length)};
}

class DueDateFindTest : public testing::TestWithParam<FindCase>
{
};

// Captured on Wednesday 12 March 2025, 10:00 in Berlin.
TEST_P(DueDateFindTest, ReadsTheLeftmostPhrase)
{
    const FindCase& c = GetParam();
    // The day alone decides whether a phrase is expected.
    const std::optional<Reading> expected =
        c.day
            ? std::optional(Reading{QDate::fromString(QString::fromUtf8(c.day), Qt::ISODate), QString::fromUtf8(c.cut)})
            : std::nullopt;
    EXPECT_EQ(read(QString::fromUtf8(c.text), "2025-03-12 10:00"), expected);
}

// Seen from Wednesday 12 March, "by friday" is the 14th, while "next friday" is the 21st, in the
// week that starts on Monday the 17th. "before next friday" steps one day back from there, to the
// 20th. "on wednsday" gives the 12th, so the capture day itself counts. A bare "fri" or "sat" is
// no phrase, though "by fri" is. In "by monday 12/5" the phrase further left wins, and the date
// after it isn't added to the range.
INSTANTIATE_TEST_SUITE_P(
    Weekdays, DueDateFindTest,
    testing::Values(
        FindCase{"essay draft by friday", "2025-03-14", "by friday"},
        FindCase{"Next FRIDAY", "2025-03-21", "Next FRIDAY"}, FindCase{"by: friday", "2025-03-14", "by: friday"},
        FindCase{"by fri", "2025-03-14", "by fri"}, FindCase{"until friday", "2025-03-14", "until friday"},
        FindCase{"on wednsday", "2025-03-12", "on wednsday"}, FindCase{"due thurs", "2025-03-13", "due thurs"},
        FindCase{"on firday", "2025-03-14", "on firday"}, FindCase{"on fridays", "2025-03-14", "on fridays"},
        FindCase{"for frid", "2025-03-14", "for frid"}, // a prefix of four letters
        FindCase{"by munday", nullptr, nullptr},        // one edit from both Monday and Sunday
        FindCase{"by frd", nullptr, nullptr},           // typos need five letters
        FindCase{"this friday", "2025-03-14", "this friday"},
        FindCase{"before next friday", "2025-03-20", "before next friday"}, FindCase{"fri", nullptr, nullptr},
        FindCase{"sat", nullptr, nullptr}, FindCase{"next week", nullptr, nullptr},
        FindCase{"this week", nullptr, nullptr}, FindCase{"friday or tomorrow", "2025-03-14", "friday"},
        FindCase{"by monday 12/5", "2025-03-17", "by monday"}));

// "before" moves the day back by one, so "before the 20th" is the 19th, but "before today" stays
// on the 12th instead of going into the past. A count of days is accepted at 365 and refused at 0
// and 366. "day after tmrw" finds nothing at all, whereas "after tmrw" still finds "tmrw".
INSTANTIATE_TEST_SUITE_P(
    RelativeDays, DueDateFindTest,
    testing::Values(FindCase{"tomorrow or friday", "2025-03-13", "tomorrow"},
                    FindCase{"call mum 2morrow", "2025-03-13", "2morrow"},
                    FindCase{"the day after tomorrow", "2025-03-14", "the day after tomorrow"},
                    FindCase{"day after tmrw", nullptr, nullptr}, FindCase{"after tmrw", "2025-03-13", "tmrw"},
                    FindCase{"tonight", "2025-03-12", "tonight"}, FindCase{"in 3 days", "2025-03-15", "in 3 days"},
                    FindCase{"due in 2 weeks", "2025-03-26", "due in 2 weeks"},
                    FindCase{"in 365 days", "2026-03-12", "in 365 days"}, FindCase{"in 0 days", nullptr, nullptr},
                    FindCase{"in 366 days", nullptr, nullptr}, FindCase{"in a week", nullptr, nullptr},
                    FindCase{"in 99999999999999999999 days", nullptr, nullptr}, // overflow is no number
                    FindCase{"before friday", "2025-03-13", "before friday"},
                    FindCase{"due before friday", "2025-03-13", "due before friday"},
                    FindCase{"prior to friday", "2025-03-13", "prior to friday"},
                    FindCase{"before today", "2025-03-12", "before today"},
                    FindCase{"before the 20th", "2025-03-19", "before the 20th"}));

// Without a year the next such date is taken: "5 march" has passed and moves to 2026, "march 12"
// is the capture day, and "29 feb" waits for 2028. A past date with its year, "5 march 2020",
// gives the capture day and covers the year as well. In "5 march 1999" the number isn't taken as a
// year, so the range ends before it. "31st feb" is no date, which leaves "31st" to be read alone
// as 31 March.
INSTANTIATE_TEST_SUITE_P(
    CalendarDates, DueDateFindTest,
    testing::Values(FindCase{"5 march", "2026-03-05", "5 march"},
                    FindCase{"5th of march", "2026-03-05", "5th of march"},
                    FindCase{"march 5th", "2026-03-05", "march 5th"}, FindCase{"march 12", "2025-03-12", "march 12"},
                    FindCase{"may 5", "2025-05-05", "may 5"}, FindCase{"5 march 2020", "2025-03-12", "5 march 2020"},
                    FindCase{"5 march 1999", "2026-03-05", "5 march"}, FindCase{"the 31st", "2025-03-31", "the 31st"},
                    FindCase{"the 5th", "2025-04-05", "the 5th"},
                    FindCase{"exam on the 1st", "2025-04-01", "on the 1st"},
                    FindCase{"the 1th", "2025-04-01", "the 1th"}, // the suffix need not suit the number
                    FindCase{"31st feb", "2025-03-31", "31st"}, FindCase{"29 feb", "2028-02-29", "29 feb"},
                    FindCase{"feb 30", nullptr, nullptr}, FindCase{"3rd of jun 2026", "2026-06-03", "3rd of jun 2026"},
                    FindCase{"june 3 2031", "2031-06-03", "june 3 2031"}, FindCase{"june 05", "2025-06-05", "june 05"},
                    FindCase{"june 32", nullptr, nullptr}, FindCase{"june 5x", nullptr, nullptr},
                    FindCase{"123rd", nullptr, nullptr}, FindCase{"chapter 5", nullptr, nullptr},
                    FindCase{"may", nullptr, nullptr}, FindCase{"mar", nullptr, nullptr}));

// The day comes first: "12/5" is 12 May, and "12/25" is nothing because there is no month 25. It
// isn't retried with the month first. Two-digit years fall in this century, so "5/3/24" lies in
// the past and gives the capture day.
INSTANTIATE_TEST_SUITE_P(
    NumericDates, DueDateFindTest,
    testing::Values(FindCase{"12/5", "2025-05-12", "12/5"}, FindCase{"25/12/25", "2025-12-25", "25/12/25"},
                    FindCase{"5/3/24", "2025-03-12", "5/3/24"}, FindCase{"1/1", "2026-01-01", "1/1"},
                    FindCase{"1/1/2030", "2030-01-01", "1/1/2030"}, FindCase{"12/25", nullptr, nullptr},
                    FindCase{"31/4", nullptr, nullptr}, FindCase{"31/2", nullptr, nullptr},
                    FindCase{"123/4", nullptr, nullptr})); // "123" and "4" are two words

INSTANTIATE_TEST_SUITE_P(Nothing, DueDateFindTest,
                         testing::Values(FindCase{"", nullptr, nullptr}, FindCase{"  ,;!? ", nullptr, nullptr},
                                         FindCase{"überfällig", nullptr, nullptr}));

TEST(DueDateParserTest, RangesAreUtf16PositionsInTheLine)
{
    // "😀" takes two UTF-16 units and "é" splits "café" into words without joining "friday" to them.
    EXPECT_EQ(read(QString::fromUtf8("😀 café by friday"), "2025-03-12 10:00"),
              (Reading{QDate(2025, 3, 14), QStringLiteral("by friday")}));
    const Calendar cal = test::berlin();
    const auto found = DueDateParser::find(QString::fromUtf8("😀 by fri"), test::at("2025-03-12 10:00", cal), cal);
    ASSERT_TRUE(found);
    // The emoji takes units 0 and 1 and the space unit 2, so the phrase starts at 3 and has 6
    // units. Counting whole characters would give a start of 2.
    EXPECT_EQ(found->range, (TextRange{3, 6}));
}

TEST(DueDateParserTest, DayStartsFollowTheZone)
{
    const Calendar cal = test::berlin();
    const auto found = DueDateParser::find(u"in 3 weeks", test::at("2025-03-12 10:00", cal), cal);
    ASSERT_TRUE(found);
    // The day is 2 April, which begins in Berlin at 22:00 UTC the evening before. Adding 21 times
    // 24 hours to the start of 12 March would end at 23:00 UTC, an hour into the day.
    EXPECT_EQ(found->day, test::utc("2025-04-01 22:00")); // summer time began in between

    // In Santiago 8 September 2024 begins at 01:00: the found day is that moment, not a missing midnight.
    const Calendar santiago = test::calendar("America/Santiago");
    const auto skipped = DueDateParser::find(u"in 2 days", test::at("2024-09-06 10:00", santiago), santiago);
    ASSERT_TRUE(skipped);
    // 01:00 local time is 04:00 UTC, three hours behind UTC once the clocks have gone forward.
    EXPECT_EQ(skipped->day, test::utc("2024-09-08 04:00"));
}

struct OtherDayCase
{
    const char* text;
    const char* capturedAt;
    QDate expected;
};

TEST(DueDateParserTest, WeekdaysFromOtherCaptureDays)
{
    // 14 March 2025 is a Friday: "friday" means that same day, even at 23:59, while "next friday"
    // is a week on. From Saturday the 15th, "this friday" goes forward to the 21st and not back to
    // the day before.
    const OtherDayCase cases[] = {
        {"this friday", "2025-03-15 09:00", QDate(2025, 3, 21)}, // captured on a Saturday
        {"next monday", "2025-03-16 09:00", QDate(2025, 3, 17)}, // on a Sunday: the week after starts tomorrow
        {"next friday", "2025-03-14 09:00", QDate(2025, 3, 21)}, {"friday", "2025-03-14 09:00", QDate(2025, 3, 14)},
        {"by friday", "2025-03-14 23:59", QDate(2025, 3, 14)},
    };
    for (const OtherDayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.capturedAt);
        const std::optional<Reading> reading = read(QString::fromUtf8(c.text), QString::fromUtf8(c.capturedAt));
        // Guards the access below; a case without a find ends the whole test, so later cases don't
        // run.
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->day, c.expected);
    }
}

TEST(DueDateParserTest, NextIsTheMondayWeekWhateverTheCalendarsFirstWeekday)
{
    const QDate ref(2025, 3, 16); // a Sunday, the first day of the week in the US
    // The two calendars differ in locale and in the first weekday, 1 for Sunday and 2 for Monday.
    // If "next" followed the calendar, the Sunday-based week would already have begun on the 16th
    // and "next monday" would be the 24th. Both have to give the 17th.
    for (const Calendar& cal : {test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 1),
                                test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_GB")), 2)}) {
        const auto found = DueDateParser::find(u"next monday", cal.startOfDay(ref) + 3600, cal);
        ASSERT_TRUE(found);
        EXPECT_EQ(cal.dateOf(found->day), QDate(2025, 3, 17));
    }
}

} // namespace
} // namespace wren
