/*
 * Checks the setup steps in one table of neighbours, numbers and raw values. Its rows must follow
 * the order of SetupSteps::all, because the loop index is also the expected raw value.
 */
#include "support/WrenTest.h"

#include "WrenCore/SetupStep.h"

namespace wren {

void PrintTo(SetupStep step, std::ostream* os)
{
    *os << "SetupStep(" << static_cast<int>(step) << ')';
}

namespace {

using enum SetupStep;

TEST(SetupStep, navigationAndNumbers)
{
    struct Row
    {
        SetupStep step;
        std::optional<SetupStep> previous;
        std::optional<SetupStep> next;
        // Empty for welcome and done, which are steps but are not counted; courses to capture
        // carry 1 to 5, in line with countedSteps.
        std::optional<int> number;
    };
    const Row rows[] = {
        {welcome, std::nullopt, courses, std::nullopt},
        {courses, welcome, calendars, 1},
        {calendars, courses, habits, 2},
        {habits, calendars, focus, 3},
        {focus, habits, capture, 4},
        {capture, focus, done, 5},
        {done, capture, std::nullopt, std::nullopt},
    };
    // Must stop the test on a mismatch, since the loop indexes SetupSteps::all by row number.
    ASSERT_EQ(std::size(rows), SetupSteps::all.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(static_cast<int>(row.step));
        EXPECT_EQ(SetupSteps::all[i], row.step);
        EXPECT_EQ(previousStep(row.step), row.previous);
        EXPECT_EQ(nextStep(row.step), row.next);
        EXPECT_EQ(stepNumber(row.step), row.number);
        EXPECT_EQ(fromRaw<SetupStep>(static_cast<int>(i)), row.step);
    }
    EXPECT_EQ(SetupSteps::countedSteps, 5);
}

TEST(SetupStep, rawValuesOutsideTheStepsGiveNothing)
{
    // The seven steps use raw values 0 to 6, so 7 is the first one past the end.
    EXPECT_EQ(fromRaw<SetupStep>(7), std::nullopt);
    EXPECT_EQ(fromRaw<SetupStep>(-1), std::nullopt);
}

} // namespace
} // namespace wren
