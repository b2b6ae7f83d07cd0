/*
 * Holds session lengths to 5 to 180 minutes in steps of 5, first by probing the validity check and
 * then by comparing it with the list of lengths. The two must agree, so a new bound or step has to
 * reach both.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/SessionDuration.h"

namespace wren {
namespace {

TEST(SessionDuration, AcceptsOnlyFiveToOneEightyInStepsOfFive)
{
    for (qint64 minutes : {5, 25, 175, 180})
        EXPECT_TRUE(SessionDuration::isValid(minutes)) << minutes;
    // 2^32 + 25 would pass if the count were truncated to 32 bits on the way in.
    for (qint64 minutes : {qint64(0), qint64(4), qint64(7), qint64(179), qint64(185), qint64(-5),
                           (qint64(1) << 32) + 25, std::numeric_limits<qint64>::min()})
        EXPECT_FALSE(SessionDuration::isValid(minutes)) << minutes;
}

TEST(SessionDuration, AllMinutesListsEveryValidLength)
{
    const auto& all = SessionDuration::allMinutes;
    // 180 / 5 = 36 lengths.
    ASSERT_EQ(all.size(), 36u);
    EXPECT_EQ(all.front(), 5);
    EXPECT_EQ(all.back(), 180);
    // Runs past both ends, so -10 to 0 and 185 to 200 must be both unlisted and invalid.
    for (int minutes = -10; minutes <= 200; ++minutes) {
        const bool listed = std::find(all.begin(), all.end(), minutes) != all.end();
        EXPECT_EQ(listed, SessionDuration::isValid(minutes)) << minutes;
    }
    EXPECT_TRUE(SessionDuration::isValid(SessionDuration::defaultMinutes));
    EXPECT_EQ(SessionDuration::defaultMinutes, 25);
}

} // namespace
} // namespace wren
