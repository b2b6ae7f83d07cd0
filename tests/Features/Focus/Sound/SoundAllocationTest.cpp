#include "support/WrenTest.h"

#include "support/AllocationCounter.h"

#include "Features/Focus/Sound/SoundGenerator.h"

#include <cmath>
#include <memory>

namespace wren {
namespace {

// The renderer runs these on the real-time audio thread: no allocation after construction, also not when it
// switches soundscape in place.
class SoundAllocationTest : public testing::TestWithParam<Soundscape>
{
};

TEST_P(SoundAllocationTest, NextAndResetNeverAllocate)
{
    const Soundscape scape = GetParam();
    auto generator = std::make_unique<SoundGenerator>(scape, 44100.0, 42);
    // Switch to a music soundscape from a plain one and back, so both directions of reset are covered.
    const Soundscape other = musicStyle(scape) ? Soundscape::rain : Soundscape::jazz;

    double sum = 0.0;
    test::AllocationScope scope;
    for (int i = 0; i < 5 * 44100; ++i)
        sum += generator->next();
    generator->reset(other, 44100.0, 7);
    for (int i = 0; i < 4410; ++i)
        sum += generator->next();
    generator->reset(scape, 44100.0, 8);
    sum += generator->next();
    const auto allocations = scope.count();

    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(std::isfinite(sum));
}

INSTANTIATE_TEST_SUITE_P(All, SoundAllocationTest, testing::ValuesIn(allSoundscapes),
                         [](const testing::TestParamInfo<Soundscape>& info) {
                             return toString(info.param).toStdString();
                         });

TEST(AllocationCounterTest, SeesAnAllocation)
{
    test::AllocationScope scope;
    int* volatile p = new int(3); // volatile, so the compiler cannot drop the pair
    delete p;
    EXPECT_GE(scope.count(), 1u);
}

} // namespace
} // namespace wren
