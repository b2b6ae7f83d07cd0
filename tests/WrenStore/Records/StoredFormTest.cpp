/*
 * Pins down how StoredForm turns instants and ids into stored values, and what it accepts when
 * reading them back. Dates go through two tables of named cases, one for writing and one for
 * reading. The reading table feeds two tests, so QString text and raw UTF-8 bytes must give the
 * same answers. Expected readings are offsets from march3, the base instant both tables share.
 * Plain tests cover the round trip, NaN and ids.
 */
#include "support/WrenTest.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/StoredForm.h"

#include <cmath>
#include <limits>

using namespace wren;

namespace {

// The name becomes the suffix of the generated test's name, so it has to be unique within the
// table and hold just letters, digits or underscores.
struct WrittenDate
{
    const char* name;
    Instant instant;
    const char* text;
};

class DateTextTest : public ::testing::TestWithParam<WrittenDate>
{
};

TEST_P(DateTextTest, WritesFixedWidthUtcFlooredToTheMillisecond)
{
    EXPECT_EQ(StoredForm::dateText(GetParam().instant), QString::fromLatin1(GetParam().text));
}

const Instant march3 = test::utc(QStringLiteral("2026-03-03 13:05:09"));
const Instant newYearsEve = test::utc(QStringLiteral("2026-12-31 23:59:59"));

// Flooring shows at two edges. 0.9996 s is 999.6 ms and must give .999, since rounding to 1000
// would carry into 2027. -0.0005 s is -0.5 ms and floors to -1 ms, the last millisecond of 1969,
// where cutting toward zero would give 1970. Instants out of range land on the first or last text
// a four-digit year allows.
INSTANTIATE_TEST_SUITE_P(
    StoredForm, DateTextTest,
    ::testing::Values(WrittenDate{"quarterSecond", march3 + 0.25, "2026-03-03 13:05:09.250"},
                      WrittenDate{"wholeSecond", march3, "2026-03-03 13:05:09.000"},
                      // Never rounded up into the next day (or year).
                      WrittenDate{"floorsAtTheEndOfTheYear", newYearsEve + 0.9996, "2026-12-31 23:59:59.999"},
                      WrittenDate{"subMillisecondFloored", march3 + 0.0019, "2026-03-03 13:05:09.001"},
                      WrittenDate{"epoch", Instant(0), "1970-01-01 00:00:00.000"},
                      WrittenDate{"beforeTheEpochFloorsDown", Instant(-0.0005), "1969-12-31 23:59:59.999"},
                      WrittenDate{"leapDay", test::utc(QStringLiteral("2024-02-29 06:00")), "2024-02-29 06:00:00.000"},
                      WrittenDate{"firstYear", Instant::distantPast(), "0001-01-01 00:00:00.000"},
                      WrittenDate{"beforeTheFirstYearClamps", Instant(-1e15), "0001-01-01 00:00:00.000"},
                      WrittenDate{"afterTheLastYearClamps", Instant(1e15), "9999-12-31 23:59:59.999"},
                      WrittenDate{"infinityClamps", Instant(std::numeric_limits<double>::infinity()),
                                  "9999-12-31 23:59:59.999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredFormTest, EveryMillisecondReadsBackToTheInstantThatWritesIt)
{
    // Reading and writing again must never drift, or every update would move a date by a millisecond.
    for (qint64 millis = 1772543109000; millis < 1772543109000 + 2000; ++millis) {
        // Many thousandths have no exact double, so the quotient can lie slightly below its
        // millisecond, and a bare floor would then write the one before. The range starts at
        // march3 and covers each of the 1000 fractions twice.
        const QString text = StoredForm::dateText(Instant(static_cast<double>(millis) / 1000.0));
        const std::optional<Instant> read = StoredForm::dateFromText(text);
        ASSERT_TRUE(read) << text.toStdString();
        ASSERT_EQ(StoredForm::dateText(*read), text);
        // Compared exactly: reading has to yield the very double this division gives, not a near
        // one.
        ASSERT_EQ(read->unixSeconds(), static_cast<double>(millis) / 1000.0);
    }
}

TEST(StoredFormTest, ANaNDateIsRefusedRatherThanStoredAsSomeOtherDay)
{
    // NaN compares false with both ends of a range, so a clamp built on comparisons alone would
    // let it through.
    EXPECT_THROW(StoredForm::dateText(Instant(std::nan(""))), DatabaseError);
}

struct ReadDate
{
    const char* name;
    const char* text;
    std::optional<double> secondsAfterMarch3; // nothing: the text is refused
};

class DateReadingTest : public ::testing::TestWithParam<ReadDate>
{
};

TEST_P(DateReadingTest, ReadsTheWrittenFormAndTheChosenExtraForms)
{
    const std::optional<Instant> read = StoredForm::dateFromText(QString::fromLatin1(GetParam().text));
    if (!GetParam().secondsAfterMarch3) {
        // The streamed value is evaluated only when the expectation fails, which is just when read
        // holds something to dereference.
        EXPECT_FALSE(read) << read->unixSeconds();
        return;
    }
    ASSERT_TRUE(read);
    // Doubles of this size, about 1.77e9, lie some 2.4e-7 apart, so nine fraction digits cannot
    // survive exactly and the comparison needs a tolerance.
    EXPECT_NEAR(read->unixSeconds(), march3.unixSeconds() + *GetParam().secondsAfterMarch3, 1e-6);
}

TEST_P(DateReadingTest, TheDatabasesUtf8BytesReadExactlyAsTheirText)
{
    // Rows are decoded from SQLite's bytes with no QString in between: same instant, same refusals.
    const std::string_view bytes = GetParam().text;
    const std::optional<Instant> fromBytes = StoredForm::dateFromUtf8(bytes);
    const std::optional<Instant> fromText =
        StoredForm::dateFromText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    ASSERT_EQ(fromBytes.has_value(), fromText.has_value());
    if (fromBytes) {
        EXPECT_EQ(fromBytes->unixSeconds(), fromText->unixSeconds());
    }
}

// A fraction may be left out or have one to nine digits. The leapDay offset is 728 days from 3
// March 2026 to 29 February 2028, 62899200 s, less the 47109 s of 13:05:09, which gives 62852091.
INSTANTIATE_TEST_SUITE_P(
    StoredForm, DateReadingTest,
    ::testing::Values(ReadDate{"written", "2026-03-03 13:05:09.250", 0.25},
                      ReadDate{"noFraction", "2026-03-03 13:05:09", 0.0},
                      ReadDate{"oneDigit", "2026-03-03 13:05:09.5", 0.5},
                      ReadDate{"nineDigits", "2026-03-03 13:05:09.123456789", 0.123456789},
                      ReadDate{"withT", "2026-03-03T13:05:09.250", 0.25},
                      ReadDate{"tenDigits", "2026-03-03 13:05:09.1234567890", std::nullopt},
                      ReadDate{"pointWithoutDigits", "2026-03-03 13:05:09.", std::nullopt},
                      ReadDate{"zoneSuffix", "2026-03-03 13:05:09.250Z", std::nullopt},
                      ReadDate{"noSeconds", "2026-03-03 13:05", std::nullopt},
                      ReadDate{"dateOnly", "2026-03-03", std::nullopt},
                      ReadDate{"february30", "2026-02-30 13:05:09.250", std::nullopt},
                      ReadDate{"hour24", "2026-03-03 24:00:00.000", std::nullopt},
                      ReadDate{"yearZero", "0000-03-03 13:05:09.250", std::nullopt},
                      ReadDate{"signInADigit", "2026-03-03 13:05:+9.250", std::nullopt},
                      ReadDate{"otherSeparator", "2026/03/03 13:05:09.250", std::nullopt},
                      ReadDate{"accentInTheFraction", "2026-03-03 13:05:09.25\u00e9", std::nullopt},
                      ReadDate{"fullWidthDigit", "\uff12026-03-03 13:05:09.250", std::nullopt},
                      ReadDate{"invalidUtf8", "2026-03-03 13:05:09.2\xff", std::nullopt},
                      ReadDate{"leapDay", "2028-02-29 00:00:00", 62852091.0},
                      ReadDate{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredFormTest, IdsAreTheirSixteenBytesAndNothingElseReadsAsAnId)
{
    const QUuid id(QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
    const QByteArray blob = StoredForm::idBlob(id);
    EXPECT_EQ(blob.toHex(), QByteArray("6ba7b8109dad11d180b400c04fd430c8"));
    EXPECT_EQ(StoredForm::idFromBlob(blob), id);
    // The refused inputs are one byte short, one byte long, and the 38-character braced text of
    // the same id.
    EXPECT_FALSE(StoredForm::idFromBlob(blob.left(15)));
    EXPECT_FALSE(StoredForm::idFromBlob(blob + '\0'));
    EXPECT_FALSE(StoredForm::idFromBlob(id.toString().toLatin1()));
}

} // namespace
