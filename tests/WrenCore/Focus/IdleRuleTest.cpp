/*
 * Checks the rule that decides when inactivity stops a session, how little idle time counts as
 * activity, and how a grace period is put into words. The functions are called directly with fixed
 * instants, so no clock or controller takes part.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/IdleRule.h"

#include <limits>

namespace wren {
namespace {

constexpr Instant now(1'700'000'000.0);
constexpr Instant longAgo = now - 10'000;

TEST(IdleRuleTest, StopDate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row
    {
        const char* name;
        double idleSeconds;
        double grace;
        Instant notBefore;
        std::optional<Instant> expected;
    };
    // The stop is dated back to the moment the grace ran out: 400 idle seconds with a grace of 300
    // give now - 100. That candidate is raised to the last start if it is earlier, and the result
    // never passes now.
    const Row rows[] = {
        {"grace not run out", 299, 300, longAgo, std::nullopt},
        {"grace just run out", 300, 300, longAgo, now},
        {"backdated to the end of the grace", 400, 300, longAgo, now - 100},
        {"never before the last start", 400, 300, now - 50, now - 50},
        {"last start equal to the candidate", 400, 300, now - 100, now - 100},
        {"never after now", 400, 300, now + 20, now},
        {"no reading pauses nothing", nan, 300, longAgo, std::nullopt},
        {"no grace pauses nothing", 400, nan, longAgo, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IdleRule::stopDate(now, row.idleSeconds, row.grace, row.notBefore), row.expected);
    }
}

TEST(IdleRuleTest, ActivityThreshold)
{
    EXPECT_TRUE(IdleRule::isActive(0));
    EXPECT_TRUE(IdleRule::isActive(1.49));
    // The bound itself is no longer active.
    EXPECT_FALSE(IdleRule::isActive(1.5));
}

TEST(IdleRuleTest, GraceLabels)
{
    const QStringList expected{"30 seconds", "1 min", "2 min", "5 min"};
    ASSERT_EQ(IdleRule::graceOptions.size(), size_t(4));
    for (size_t i = 0; i < IdleRule::graceOptions.size(); ++i)
        EXPECT_EQ(IdleRule::label(IdleRule::graceOptions[i]), expected[qsizetype(i)]);
    EXPECT_EQ(IdleRule::label(IdleRule::defaultGrace), "5 min");
}

TEST(IdleRuleTest, LabelTruncatesAndSaturates)
{
    EXPECT_EQ(IdleRule::label(59.9), "59 seconds");
    EXPECT_EQ(IdleRule::label(119.9), "1 min");
    // 5400 seconds are 90 minutes, so hours appear.
    EXPECT_EQ(IdleRule::label(5400), "1 h 30 min");
    EXPECT_EQ(IdleRule::label(std::numeric_limits<double>::quiet_NaN()), "0 min");
    // 1e300 fits no integer type; the wording is left open.
    EXPECT_FALSE(IdleRule::label(1e300).isEmpty());
}

} // namespace
} // namespace wren
