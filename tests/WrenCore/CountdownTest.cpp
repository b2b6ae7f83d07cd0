/*
 * Checks both steps of a countdown, from a moment to whole minutes and from minutes to text,
 * including values at the ends of the number range.
 */
#include "support/WrenTest.h"

#include "WrenCore/Countdown.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

TEST(Countdown, textOfMinutes)
{
    // Hours are not folded into days, a part that is zero is dropped, and negative counts read as
    // "0 min". The largest count is 153722867280912930 times 60 plus 7.
    const std::pair<qint64, const char*> rows[] = {
        {0, "0 min"},
        {-5, "0 min"},
        {1, "1 min"},
        {59, "59 min"},
        {60, "1 h"},
        {61, "1 h 1 min"},
        {135, "2 h 15 min"},
        {1440, "24 h"},
        {1501, "25 h 1 min"},
        {std::numeric_limits<qint64>::min(), "0 min"},
        {std::numeric_limits<qint64>::max(), "153722867280912930 h 7 min"},
    };
    for (const auto& [minutes, text] : rows) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(Countdown::text(minutes), QString::fromLatin1(text));
    }
}

TEST(Countdown, minutesRoundUpAndAreAtLeastOne)
{
    const Instant now = test::utc(QStringLiteral("2025-03-12 10:00"));
    // Part of a minute counts as a whole one: 60.5 s gives 2. A moment already past gives 1, not
    // zero or a negative count.
    const std::pair<double, qint64> rows[] = {
        {0, 1}, {-3600, 1}, {59.5, 1}, {60, 1}, {60.5, 2}, {61, 2}, {7200, 120},
    };
    for (const auto& [seconds, minutes] : rows) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(Countdown::minutes(now + seconds, now), minutes);
    }
}

TEST(Countdown, farOffAndNonFiniteMomentsSaturate)
{
    const Instant now = test::utc(QStringLiteral("2025-03-12 10:00"));
    const double inf = std::numeric_limits<double>::infinity();
    const qint64 max = std::numeric_limits<qint64>::max();

    const Instant year9999 = test::utc(QStringLiteral("9999-12-31 23:59"));
    EXPECT_EQ(Countdown::minutes(year9999, now), qint64(std::ceil((year9999 - now) / 60.0)));
    // 1e300 seconds fit no qint64, and converting such a double directly would be undefined, so
    // the count has to be limited first.
    EXPECT_EQ(Countdown::minutes(Instant(1e300), now), max);
    EXPECT_EQ(Countdown::minutes(Instant(inf), now), max);
    EXPECT_EQ(Countdown::minutes(Instant(-inf), now), 1);
    EXPECT_EQ(Countdown::minutes(Instant(std::nan("")), now), 1);
    EXPECT_EQ(Countdown::minutes(now, Instant(std::nan(""))), 1);
}

} // namespace
} // namespace wren
