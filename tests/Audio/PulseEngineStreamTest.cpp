#include "support/CountingRender.h"
#include "support/EventLoop.h"
#include "support/PrivateSoundServer.h"
#include "support/WrenTest.h"

#include "Audio/PulseEngineStream.h"

#include <QCoreApplication>

using namespace wren;
using namespace wren::test;

namespace {

using PulseEngineStreamTest = PrivateSoundServerTest;

} // namespace

TEST_F(PulseEngineStreamTest, AStreamLeftWithTheServerBeforeItsFirstStartIsHeldAndStartsWithoutADrop)
{
    connectToPrivateServer("pulseaudio and pactl", {QStringLiteral("pactl")});
    if (!pulse)
        return;

    CountingRender counted;
    const AudioEngine::RenderCallback render = counted.callback();
    const std::unique_ptr<EngineStream> stream = PulseEngineStream::make(*pulse, render, [] {});
    ASSERT_NE(stream, nullptr);
    const qint64 pid = QCoreApplication::applicationPid();

    // The server has the stream and has asked it for its first bytes: until the first start it is held, and
    // nothing is rendered that would be thrown away.
    ASSERT_TRUE(test::waitUntil([&] { return corkedOf(pid).has_value(); }));
    EXPECT_EQ(corkedOf(pid), true);
    EXPECT_FALSE(stream->isRunning());

    // The first start is no resume: nothing queued is dropped, and the stream plays from the first sample.
    ASSERT_EQ(stream->start(), std::nullopt);
    EXPECT_TRUE(stream->isRunning());
    EXPECT_TRUE(test::waitUntil([&] { return corkedOf(pid) == false && counted.rendered() > 22050; }));
    EXPECT_EQ(counted.dropped(), 0);
}
