/*
 * Runs SoundRenderer the way its users do: setters choose master, target, step and soundscape, and
 * the next render() acts on them. The ramp moves by one step per frame towards the target, and its
 * value times master scales the generator's samples. After a call the tests look at the buffers,
 * the ramp, isSilent() and the generator's time; the time tells whether sound was generated or
 * skipped.
 */
#include "support/WrenTest.h"

#include "support/AllocationCounter.h"

#include "Features/Focus/Sound/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace wren {
namespace {

struct Buffers
{
    // 9.0 is far outside the output range, so a slot that render() left alone differs from both
    // sound and silence.
    explicit Buffers(int frames) : left(size_t(frames), 9.0f), right(size_t(frames), 9.0f) {}
    std::vector<float> left;
    std::vector<float> right;
};

// Renders `frames` in callbacks of at most 4096 frames, as a sound card would ask.
void renderFrames(SoundRenderer& renderer, int frames)
{
    std::vector<float> left(4096), right(4096);
    while (frames > 0) {
        // The last callback takes the remainder: 88199 frames are 21 × 4096 and then 2183.
        const int chunk = std::min(frames, 4096);
        renderer.render(chunk, left.data(), right.data());
        frames -= chunk;
    }
}

bool allZero(const std::vector<float>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
}

TEST(SoundRendererTest, SilentBeforeAnyFadeInWithoutAdvancingTheGenerator)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::rain);
    // Master is at full level, so the silence comes from the ramp, which has been given no target.
    renderer->setMaster(1.0);
    Buffers buffers(512);

    renderer->render(512, buffers.left.data(), buffers.right.data());

    EXPECT_TRUE(renderer->isSilent());
    EXPECT_TRUE(allZero(buffers.left));
    EXPECT_TRUE(allZero(buffers.right));
    EXPECT_EQ(renderer->generator().time(), 0.0);
}

TEST(SoundRendererTest, TwoSecondFadeInReachesExactlyOneAfter88200Frames)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::brownNoise);
    renderer->setMaster(1.0);
    renderer->setTarget(1.0);
    renderer->setStep(1.0 / 88200.0);

    // Stops one frame short, so a ramp that ends early through rounding is noticed as well.
    renderFrames(*renderer, 88199);
    EXPECT_LT(renderer->ramp().value, 1.0);
    renderFrames(*renderer, 1);
    // Exact equality: the summed steps carry rounding errors, so the ramp has to land on the
    // target itself.
    EXPECT_EQ(renderer->ramp().value, 1.0);
    renderFrames(*renderer, 1000);
    EXPECT_EQ(renderer->ramp().value, 1.0);
    EXPECT_FALSE(renderer->isSilent());
}

TEST(SoundRendererTest, FadeOutEndingMidCallbackWritesZeroGainThenSilence)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::whiteNoise);
    renderer->setMaster(1.0);
    renderer->setTarget(1.0);
    renderer->setStep(1.0); // full gain on the first frame
    renderFrames(*renderer, 16);
    renderer->setTarget(0.0);
    renderer->setStep(0.01); // reaches 0 after 100 frames

    Buffers buffers(256);
    renderer->render(256, buffers.left.data(), buffers.right.data());
    // The callback in which the fade ends still counts as sounding; the next one is the first
    // silent one.
    EXPECT_FALSE(renderer->isSilent());
    EXPECT_NE(buffers.left[0], 0.0f);
    // From gain 1 the fade takes 1 / 0.01 = 100 frames, so index 100 and later are zero.
    EXPECT_TRUE(std::all_of(buffers.left.begin() + 100, buffers.left.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(buffers.left, buffers.right);
    const double timeAfterFade = renderer->generator().time();

    renderer->render(256, buffers.left.data(), buffers.right.data());
    EXPECT_TRUE(renderer->isSilent());
    EXPECT_TRUE(allZero(buffers.left));
    // A silent renderer does not advance the generator, so its time stands still.
    EXPECT_EQ(renderer->generator().time(), timeAfterFade);
}

TEST(SoundRendererTest, FramesDroppedUnheardTakeTheGainBackToTheLevelHeard)
{
    // A pause's 0.8 s fade-out, rendered 0.4 s ahead of the ear: 1 s after the pause the output drops the 0.4 s
    // it queued, of which the ear heard nothing yet. The resume's fade-in goes up from the 0.25 heard, not from
    // the silence the queue ended in, also where the controller expected a new stream.
    const int sampleRate = 44100;
    struct Case
    {
        const char* name;
        int heardFrames; // of the fade-out
        // Level of the fade at that point: 1 - 0.6 / 0.8 = 0.25, 0 once the 0.8 s are over, and 1
        // when nothing was heard.
        double heard;
    };
    const Case cases[] = {
        {"within the fade", int(0.6 * sampleRate), 0.25},
        {"after the fade, in its silence", int(1.0 * sampleRate), 0.0},
        {"just after the fade-out began", 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto renderer = std::make_unique<SoundRenderer>(Soundscape::brownNoise);
        renderer->setMaster(1.0);
        renderer->setTarget(1.0);
        renderer->setStep(1.0);
        renderFrames(*renderer, 4410);
        renderer->setTarget(0.0);
        renderer->setStep(1.0 / (0.8 * sampleRate));
        const int dropped = int(0.4 * sampleRate);
        // Renders the heard part and the 0.4 s queued behind it. In the first case that makes 1.0
        // s, so the ramp is already at 0 and has to be taken back.
        renderFrames(*renderer, c.heardFrames + dropped);

        // Comes before the drop is reported, so the level heard must win over the announced
        // restart from zero.
        renderer->restartFromSilence();
        // A negative count reports frames that were dropped; nothing is written, so the buffers
        // may be null.
        renderer->render(-dropped, nullptr, nullptr);
        EXPECT_NEAR(renderer->ramp().value, c.heard, 1e-3);
        renderer->setTarget(1.0);
        renderer->setStep(1.0 / (2.0 * sampleRate));
        renderFrames(*renderer, 1);
        // One frame of the 2 s fade-in adds only 1 / 88200, far below the tolerance, so this shows
        // where the new fade starts.
        EXPECT_NEAR(renderer->ramp().value, c.heard, 1e-3);
    }
}

TEST(SoundRendererTest, ZeroMasterWritesZerosButKeepsPlaying)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::rain);
    renderer->setMaster(0.0);
    renderer->setTarget(1.0);
    renderer->setStep(1.0 / 88200.0);
    Buffers buffers(512);

    renderer->render(512, buffers.left.data(), buffers.right.data());

    EXPECT_TRUE(allZero(buffers.left));
    // Silence follows the ramp and not master, so at volume zero the sound runs on.
    EXPECT_FALSE(renderer->isSilent());
    EXPECT_GT(renderer->generator().time(), 0.0);
}

TEST(SoundRendererTest, WhiteNoiseStaysWithinRampTimesMaster)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::rain);
    renderer->setMaster(0.25); // volume 0.5
    renderer->setTarget(1.0);
    renderer->setStep(1.0);
    renderer->setScapeIndex(index(Soundscape::whiteNoise));
    Buffers buffers(4096);

    renderer->render(4096, buffers.left.data(), buffers.right.data());

    EXPECT_EQ(renderer->generator().scape(), Soundscape::whiteNoise);
    // max_element compares magnitudes but returns the signed sample, hence the outer abs.
    const float peak = std::abs(*std::max_element(buffers.left.begin(), buffers.left.end(),
                                                  [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.0f);
    // Master 0.25 × ramp 1.0 × 0.25 for the noise's own peak, 0.0625 in all.
    EXPECT_LE(peak, float(0.25 * 1.0 * 0.25));
}

TEST(SoundRendererTest, OutOfRangeIndicesAreClamped)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::pinkNoise);
    Buffers buffers(8);

    renderer->setScapeIndex(-3);
    // The switch takes place inside render(), even while the ramp is silent: -3 becomes index 0,
    // and 40 below becomes 11.
    renderer->render(8, buffers.left.data(), nullptr);
    EXPECT_EQ(renderer->generator().scape(), Soundscape::rain);

    renderer->setScapeIndex(40);
    renderer->render(8, buffers.left.data(), nullptr);
    EXPECT_EQ(renderer->generator().scape(), Soundscape::whiteNoise);
}

TEST(SoundRendererTest, OneBufferAloneAndTheSameBufferTwice)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::whiteNoise);
    renderer->setMaster(1.0);
    renderer->setTarget(1.0);
    renderer->setStep(1.0);
    Buffers buffers(256);

    renderer->render(256, buffers.left.data(), nullptr);
    EXPECT_TRUE(std::none_of(buffers.left.begin(), buffers.left.end(), [](float s) { return s == 9.0f; }));
    // The right buffer was never handed over, so it keeps its fill value.
    EXPECT_TRUE(std::all_of(buffers.right.begin(), buffers.right.end(), [](float s) { return s == 9.0f; }));

    // Written once: copying a buffer onto itself is an overlapping memcpy, which the address sanitizer reports.
    const double before = renderer->generator().time();
    renderer->render(256, buffers.left.data(), buffers.left.data());
    // 256 frames and not 512: one pointer given for both channels does not generate the sound
    // twice.
    EXPECT_NEAR(renderer->generator().time() - before, 256.0 / 44100.0, 1e-12);
    EXPECT_TRUE(std::none_of(buffers.left.begin(), buffers.left.end(), [](float s) { return s == 9.0f; }));
}

TEST(SoundRendererTest, SwitchingSoundscapeOnTheRenderThreadAllocatesNothing)
{
    auto renderer = std::make_unique<SoundRenderer>(Soundscape::rain);
    renderer->setMaster(1.0);
    renderer->setTarget(1.0);
    renderer->setStep(1.0 / 88200.0);
    std::vector<float> left(1024), right(1024);
    renderer->setScapeIndex(index(Soundscape::jazz)); // main thread: draws the next seed

    // Opened after the vectors and setters, so only the two render() calls are counted.
    test::AllocationScope scope;
    renderer->render(1024, left.data(), right.data());
    renderer->render(1024, left.data(), right.data());
    // Read before the checks, as GoogleTest may allocate while it evaluates them.
    const auto allocations = scope.count();

    EXPECT_EQ(allocations, 0u);
    // Confirms that the switch really happened, so the count of zero covers it.
    EXPECT_EQ(renderer->generator().scape(), Soundscape::jazz);
    EXPECT_TRUE(renderer->generator().music().has_value());
}

} // namespace
} // namespace wren
