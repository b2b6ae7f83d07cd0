/*
 * Reads from the render device with scripted callbacks and checks the bytes that come out. A read
 * is split into requests no larger than the scratch buffer, the callback fills one channel, and
 * the device writes that channel to both sides in the chosen encoding. The null engine is checked
 * as well: it reports an error text instead of starting.
 */
#include "support/WrenTest.h"

#include "QtAudio/AudioRenderDevice.h"
#include "Platform/NullAudioEngine.h"

#include <cstring>
#include <vector>

namespace wren {
namespace {

// A ramp 0, 1, 2, ... scaled into the sample range, so every frame's origin shows; records each request.
struct CountingRender
{
    std::vector<int> requests;
    int next = 0;
    float scale = 1e-5f;

    AudioEngine::RenderCallback callback()
    {
        // The lambda keeps a pointer to this object, so the object must outlive the device that
        // calls it.
        return [this](int frames, float* left, float* right) {
            requests.push_back(frames);
            EXPECT_EQ(right, nullptr);
            for (int i = 0; i < frames; ++i)
                left[i] = float(next++) * scale;
        };
    }
};

TEST(AudioRenderDeviceTest, FillsEveryFrameAskedForInChunksAndCopiesLeftToRight)
{
    CountingRender render;
    const AudioEngine::RenderCallback callback = render.callback();
    AudioRenderDevice device(callback, AudioRenderDevice::Encoding::float32);
    // The 100 frames beyond one scratch buffer force a second request.
    const int frames = AudioRenderDevice::scratchFrames + 100;
    std::vector<char> bytes(size_t(frames) * 8 + 5); // a partial frame at the end is left alone

    EXPECT_EQ(device.read(bytes.data(), qint64(bytes.size())), qint64(frames) * 8);

    EXPECT_EQ(render.requests, (std::vector<int>{AudioRenderDevice::scratchFrames, 100}));
    // Samples both ends and the first frame of the second chunk, where a wrong offset between
    // chunks would show.
    for (int frame : {0, 1, AudioRenderDevice::scratchFrames, frames - 1}) {
        float left = 0.0f;
        float right = 0.0f;
        std::memcpy(&left, bytes.data() + frame * 8, 4);
        std::memcpy(&right, bytes.data() + frame * 8 + 4, 4);
        EXPECT_EQ(left, float(frame) * render.scale) << frame;
        EXPECT_EQ(right, left) << frame;
    }
}

TEST(AudioRenderDeviceTest, SixteenBitSamplesAreClamped)
{
    const AudioEngine::RenderCallback callback = [](int frames, float* left, float*) {
        const float samples[] = {1.5f, -2.0f, 0.5f};
        for (int i = 0; i < frames; ++i)
            left[i] = samples[i % 3];
    };
    AudioRenderDevice device(callback, AudioRenderDevice::Encoding::int16);
    std::vector<qint16> out(6);

    // Three frames of two 16-bit channels take 3 * 2 * 2 = 12 bytes.
    EXPECT_EQ(device.read(reinterpret_cast<char*>(out.data()), 12), 12);

    // 1.5 is clamped to 1 and gives 32767; -2 is clamped to -1 and gives -32767, not -32768; 0.5 *
    // 32767 = 16383.5 loses its fraction.
    EXPECT_EQ(out, (std::vector<qint16>{32767, 32767, -32767, -32767, 16383, 16383}));
}

TEST(NullAudioEngineTest, NeverStarts)
{
    NullAudioEngine engine([](int, float*, float*) {});
    EXPECT_EQ(engine.start(), QStringLiteral("no audio output"));
    EXPECT_FALSE(engine.isRunning());
}

} // namespace
} // namespace wren
