/*
 * Checks when the audio module is loaded and what its users do with and without it. A clip player,
 * an engine and an output source share one AudioModule, which is built from a list of folders and
 * stays unloaded until a user needs it. The parameterized test gives it a folder with no usable
 * library, while the two plain tests use the standard folders and load it through play() or
 * follow().
 */
#include "support/WrenTest.h"

#include "Platform/AudioModule.h"
#include "Platform/ModuleAudioClipPlayer.h"
#include "Platform/ModuleAudioEngine.h"
#include "Platform/ModuleAudioOutputSource.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wren::test {
namespace {

/// Silence; a negative count (frames dropped, no buffers) writes nothing.
AudioEngine::RenderCallback silentRender()
{
    // Without the check, a negative count would put the end of the range before its start, which
    // std::fill does not allow.
    return [](int frames, float* left, float*) {
        if (frames > 0)
            std::fill(left, left + frames, 0.0f);
    };
}

struct UnloadableModuleCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    /// Fills the folder the module is looked for in.
    void (*prepare)(const QDir& folder);
};

class UnloadableAudioModuleTest : public ::testing::TestWithParam<UnloadableModuleCase>
{
};

TEST_P(UnloadableAudioModuleTest, WarnsOnceAndPlaysNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GetParam().prepare(QDir(folder.path()));
    // Capturing starts before the module exists and spans all its users, so the single warning
    // expected below counts for play, start and follow together.
    LogCapture log("app.wrenfold.audio");
    AudioModule module({folder.path()});

    ModuleAudioClipPlayer player(module);
    EXPECT_EQ(player.play(QByteArray("RIFF"), 1.0), nullptr);
    // An engine object comes back even without a module; the failure shows only in the text
    // start() returns.
    const std::unique_ptr<AudioEngine> engine = makeAudioEngine(module, silentRender());
    EXPECT_EQ(engine->start(), QStringLiteral("no audio output"));
    EXPECT_FALSE(engine->isRunning());
    ModuleAudioOutputSource outputs(module);
    int changes = 0;
    QObject::connect(&outputs, &AudioOutputSource::changed, [&] { ++changes; });
    outputs.follow();
    // Lets a queued change signal arrive, so that the count of zero below means none was sent.
    QCoreApplication::processEvents();

    EXPECT_FALSE(module.isLoaded());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(outputs.defaultOutputId(), QString());
    const QStringList warnings = log.take();
    // An ASSERT, because first() must not be called on an empty list.
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Sound is off: the audio module could not be loaded")))
        << warnings.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AudioModuleTest, UnloadableAudioModuleTest,
    ::testing::Values(UnloadableModuleCase{"missing", [](const QDir&) {}},
                      UnloadableModuleCase{"notALibrary",
                                           [](const QDir& folder) {
                                               // Leaving the lambda destroys the QFile, which
                                               // closes it and flushes the text before the module
                                               // is looked for.
                                               QFile file(folder.filePath(AudioModule::fileName()));
                                               ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                               file.write("not a shared object\n");
                                           }}),
    [](const ::testing::TestParamInfo<UnloadableModuleCase>& info) { return std::string(info.param.name); });

// The build's own module, found the way every program of the build finds it. Only refused data is played, so no
// sound server or sound card is involved.
TEST(AudioModuleTest, LoadsTheBuildsModuleWithTheFirstSoundNotWhenAsked)
{
    LogCapture log("app.wrenfold.audio");
    AudioModule module(AudioModule::standardDirectories());
    ModuleAudioClipPlayer player(module);
    ModuleAudioOutputSource outputs(module);
    int changes = 0;
    QObject::connect(&outputs, &AudioOutputSource::changed, [&] { ++changes; });

    // What the app does at launch: no module yet, and no default output to report.
    EXPECT_EQ(outputs.defaultOutputId(), QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(module.isLoaded());

    // Null is also what a failed load gives, so the next two checks are what show that the module
    // was loaded.
    EXPECT_EQ(player.play(QByteArray("RIFF"), 1.0), nullptr);
    EXPECT_TRUE(module.isLoaded());
    EXPECT_NE(module.backend(), nullptr);
    // The outputs are followed from then on; they report it as one change.
    EXPECT_TRUE(waitUntil([&] { return changes == 1; }));
    // Following a second time must not report another change; the count stays at 1 after pending
    // events have run.
    outputs.follow();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log.take(), QStringList());
}

TEST(AudioModuleTest, FollowingTheOutputsLoadsTheModuleAndReportsThemOnce)
{
    AudioModule module(AudioModule::standardDirectories());
    ModuleAudioOutputSource outputs(module);
    int changes = 0;
    QObject::connect(&outputs, &AudioOutputSource::changed, [&] { ++changes; });

    outputs.follow();
    EXPECT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_TRUE(module.isLoaded());
    const std::unique_ptr<AudioEngine> engine = makeAudioEngine(module, silentRender());
    // The cast gives null for an engine of another type, so this tells the module's engine from a
    // fallback.
    EXPECT_NE(dynamic_cast<ModuleAudioEngine*>(engine.get()), nullptr);
}

} // namespace
} // namespace wren::test
