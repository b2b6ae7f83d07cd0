/*
 * Checks a point in time held as seconds since 1970 in a double. It covers the conversions to and
 * from reference seconds, QDateTime and ISO text, which all have to agree on flooring. Values a
 * date cannot hold, such as infinity, must still convert to something valid. Reading text is
 * strict and accepts only the form that writing produces.
 */
#include "WrenCore/Instant.h"

#include "support/WrenTest.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace wren {
namespace {

// Reference seconds differ from Unix seconds by a fixed 978307200, so 763466400 here is 1741773600
// in Unix time.
TEST(InstantTest, ReferenceSecondsCountFrom2001)
{
    EXPECT_EQ(Instant::fromReferenceSeconds(0).toIso8601(), QStringLiteral("2001-01-01T00:00:00Z"));
    EXPECT_EQ(Instant::fromReferenceSeconds(0).unixSeconds(), 978307200.0);
    EXPECT_EQ(test::utc("2025-03-12 10:00").referenceSeconds(), 763466400.0);
    EXPECT_EQ(Instant::distantPast().toIso8601(), QStringLiteral("0001-01-01T00:00:00Z"));
}

TEST(InstantTest, DateTimeConversionFloorsToTheMillisecond)
{
    EXPECT_EQ(Instant(1.0009).toDateTime().toMSecsSinceEpoch(), 1000);
    // -0.0001 s is -0.1 ms, which floors to -1. Cutting off the fraction would give 0, a moment
    // later than the instant itself.
    EXPECT_EQ(Instant(-0.0001).toDateTime().toMSecsSinceEpoch(), -1);
    EXPECT_EQ(Instant(1.0009).toDateTime().offsetFromUtc(), 0);

    // Berlin's clocks go from 02:00 to 03:00 that night, so 03:30 is already summer time and two
    // hours ahead of UTC.
    const QDateTime berlin(QDate(2025, 3, 30), QTime(3, 30, 0, 250), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(Instant::fromDateTime(berlin), test::utc("2025-03-30 01:30") + 0.25);
}

TEST(InstantTest, NonFiniteAndHugeValuesSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    // NaN has no place in the order of time and becomes 1970. Infinities and huge values go to the
    // nearest end instead.
    EXPECT_EQ(Instant(std::numeric_limits<double>::quiet_NaN()).toDateTime().toMSecsSinceEpoch(), 0);
    const QDateTime late = Instant(inf).toDateTime();
    const QDateTime early = Instant(-inf).toDateTime();
    EXPECT_TRUE(late.isValid());
    EXPECT_TRUE(early.isValid());
    EXPECT_EQ(Instant(1e300).toDateTime(), late);
    // The lower end has to lie before distantPast, or distantPast itself would be cut off.
    EXPECT_LT(early, Instant::distantPast().toDateTime());
    // An invalid date-time has no instant of its own; it must not pick up the machine's zone.
    EXPECT_EQ(Instant::fromDateTime(QDateTime()), Instant(0));
}

TEST(InstantTest, IsoTextIsFlooredUtcSeconds)
{
    EXPECT_EQ(test::utc("2025-03-12 10:00").toIso8601(), QStringLiteral("2025-03-12T10:00:00Z"));
    EXPECT_EQ((test::utc("2025-03-12 10:00") + 0.999).toIso8601(), QStringLiteral("2025-03-12T10:00:00Z"));
    // Half a second before 1970 belongs to the last second of 1969. Dropping the fraction would
    // give 1970-01-01T00:00:00Z.
    EXPECT_EQ(Instant(-0.5).toIso8601(), QStringLiteral("1969-12-31T23:59:59Z"));
}

TEST(InstantTest, IsoTextMatchesQtsFormForEveryKindOfValue)
{
    // toIso8601 writes common years itself; it must agree with QDateTime's form everywhere.
    const double inf = std::numeric_limits<double>::infinity();
    QList<double> values{0.0, -0.0, 0.0009, -0.0009, -0.001, -1.0, 59.999, 86399.9995, 86400.0, -86400.0,
                         -86400.001, 951782400.0, 951868799.999, 4107542400.0, 253402300799.999, 253402300800.0,
                         -62135596800.0, -62135596800.001, -62135596801.0, -62198755200.0, 1e12, -1e12, 8.64e15,
                         -8.64e15, 9.3e15, -9.3e15, 1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min()};
    // A spread from year 1 to 9999 and beyond on both sides, on and just off day and second boundaries.
    for (double seconds = -7e10; seconds <= 3e11; seconds += 7.77e8 + 0.37)
        values << seconds << std::floor(seconds / 86400) * 86400 << std::floor(seconds / 86400) * 86400 - 0.0005;
    // The values half a millisecond before midnight must give 23:59:59 of the day before and not
    // be rounded into the new day.
    for (const double seconds : values) {
        const Instant instant(seconds);
        SCOPED_TRACE(seconds);
        EXPECT_EQ(instant.toIso8601(),
                  instant.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z'));
    }
}

TEST(InstantTest, ReadsOnlyTheFormItWrites)
{
    EXPECT_EQ(Instant::fromIso8601(u"2025-03-12T10:00:00Z"), test::utc("2025-03-12 10:00"));
    EXPECT_EQ(Instant::fromIso8601(u"0001-01-01T00:00:00Z"), Instant::distantPast());
    // Each text is close to the written form but breaks it, for instance by an offset, a fraction,
    // small letters, 30 February or hour 24. The last begins with a digit outside ASCII, which a
    // general digit test would let through. Its literal is split because the hex escape would
    // otherwise swallow the digits that follow.
    for (const char* text :
         {"", "2025-03-12T10:00:00", "2025-03-12T10:00:00+01:00", "2025-03-12T10:00:00.000Z", "2025-03-12 10:00:00Z",
          "2025-03-12t10:00:00z", "2025-02-30T10:00:00Z", "2025-03-12T24:00:00Z", "2025-03-12T10:60:00Z",
          "+025-03-12T10:00:00Z", "2025-03-12T10:00:00Z ",
          "\xd9\xa2"
          "025-03-12T10:00:00Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Instant::fromIso8601(QString::fromUtf8(text)), std::nullopt);
    }
}

// The two zeros compare equal but differ in their bits. Equal values need equal hashes, or a QSet
// would not find one by the other.
TEST(InstantTest, NegativeZeroHashesLikeZero)
{
    EXPECT_EQ(Instant(-0.0), Instant(0.0));
    EXPECT_EQ(qHash(Instant(-0.0), 7), qHash(Instant(0.0), 7));
    QSet<Instant> set{Instant(0.0)};
    EXPECT_TRUE(set.contains(Instant(-0.0)));
}

} // namespace
} // namespace wren
