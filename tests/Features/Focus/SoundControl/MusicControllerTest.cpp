/*
 * Drives a MusicController whose surroundings are fakes and reads the outcome from its renderer,
 * engine and player and from the sets of app ids it publishes. A test writes the stored settings
 * first and then calls make() or launch(), because the controller reads them while it is built.
 * After that it changes session states, outputs or settings. Two clocks run apart:
 * m_scheduler.advance() runs delayed steps such as pausing the engine, while sound is rendered
 * when a test pulls frames from m_engine. Fades are therefore mostly checked by the renderer's
 * target and step, without rendering.
 */
#include "support/WrenTest.h"

#include "FakePlaylistPlayer.h"
#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeReduceMotionSource.h"
#include "support/FakeScheduler.h"
#include "support/LogCapture.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/SoundRenderer.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/UserDefaults.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

namespace wren {
namespace {

const QUuid musicControllerTestSessionA = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid musicControllerTestSessionB = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
const Instant musicControllerTestStartDate = Instant::fromUnixSeconds(1'800'000'000);

PlannedSession planned(double minutes, const QUuid& id = musicControllerTestSessionA)
{
    return PlannedSession(id, musicControllerTestStartDate, minutes * 60.0);
}

TimerState musicControllerTestRunning(double minutes = 25, const QUuid& id = musicControllerTestSessionA)
{
    return TimerState::running(planned(minutes, id), musicControllerTestStartDate + minutes * 60.0);
}

TimerState musicControllerTestPaused(double minutes = 25, const QUuid& id = musicControllerTestSessionA)
{
    return TimerState::paused(planned(minutes, id), 600.0);
}

TimerState completed(double minutes = 25)
{
    return TimerState::completed(planned(minutes), musicControllerTestStartDate + minutes * 60.0);
}

TimerState failed(double minutes = 25)
{
    return TimerState::failed(planned(minutes), musicControllerTestStartDate + 60.0, 60.0, FailureReason::gaveUp);
}

// The gain change per sample that leads from 0 to 1 in `fade` seconds at 44.1 kHz: 2 s are 88,200
// samples, so about 0.0000113 each. Tests compare it with EXPECT_EQ, so the result has to match
// the renderer's down to the rounding.
double stepFor(double fade)
{
    return 1.0 / (fade * 44100.0);
}

// Owns the fakes and the controller under test. The controller works on these very fakes, so
// m_controller is declared last and destroyed first, while they still exist.
class MusicControllerTest : public testing::Test
{
protected:
    // Builds the controller but tells it nothing: no app set is published and no session state
    // delivered. The lambda makes the engine when the controller first asks for one, so m_engine
    // stays null until sound is wanted. A second call replaces the controller, while
    // m_enginesMade, m_published and the defaults carry over.
    MusicController& make()
    {
        auto player = std::make_unique<test::FakePlaylistPlayer>();
        m_player = player.get();
        m_controller = std::make_unique<MusicController>(
            m_defaults,
            [this](AudioEngine::RenderCallback render) {
                auto engine = std::make_unique<test::FakeAudioEngine>(std::move(render));
                // Copied when the engine is made. Later changes to m_engineFailure reach only
                // engines made after them; an existing engine is changed through
                // m_engine->failure.
                engine->failure = m_engineFailure;
                m_engine = engine.get();
                ++m_enginesMade;
                return engine;
            },
            m_output, m_motion, m_scheduler, std::move(player));
        m_controller->setOnExternalAppChanged([this](const QSet<QString>& apps) { m_published.append(apps); });
        return *m_controller;
    }

    /// Launch as the focus model does, with sound on unless `enabled` is false.
    MusicController& launch(const TimerState& restored, bool enabled = true)
    {
        // Stored before make(), since the new controller takes its settings from the defaults. The
        // session state comes last, as news to a controller that has started.
        m_defaults.set(QStringLiteral("music.enabled"), enabled);
        MusicController& controller = make();
        controller.publishExternalApp();
        controller.start();
        controller.sessionStateChanged(restored);
        return controller;
    }

    // The gain the renderer is heading for, not the one it has reached, which is ramp().value.
    double target() const { return m_controller->renderer().target(); }
    double step() const { return m_controller->renderer().step(); }
    Soundscape playingScape() const { return allSoundscapes[size_t(m_controller->renderer().scapeIndex())]; }
    int pauses() const { return m_engine ? int(m_engine->calls.count(QStringLiteral("pause"))) : 0; }
    int starts() const { return m_engine ? int(m_engine->calls.count(QStringLiteral("start"))) : 0; }

    UserDefaults m_defaults;
    test::FakeScheduler m_scheduler;
    test::FakeAudioOutputSource m_output;
    test::FakeReduceMotionSource m_motion;
    std::optional<QString> m_engineFailure;
    // Not owned: the controller holds the engine and the player, so both pointers dangle once
    // m_controller is reset.
    test::FakeAudioEngine* m_engine = nullptr;
    int m_enginesMade = 0;
    test::FakePlaylistPlayer* m_player = nullptr;
    QList<QSet<QString>> m_published;
    std::unique_ptr<MusicController> m_controller;
};

// --- Settings

TEST_F(MusicControllerTest, FreshInstallReadsTheDefaults)
{
    const MusicController& controller = make();

    EXPECT_FALSE(controller.isEnabled());
    EXPECT_EQ(controller.volume(), 0.6);
    EXPECT_EQ(controller.source(), MusicSource::generated);
    EXPECT_EQ(controller.soundscape(), Soundscape::rain);
    EXPECT_EQ(controller.mode(), SoundMode::single);
    EXPECT_EQ(controller.bands(), SoundBands::defaults());
    EXPECT_TRUE(controller.shuffle());
    EXPECT_TRUE(controller.pausesOnHeadphoneRemoval());
    EXPECT_FALSE(controller.offWithReduceMotion());
    // The master gain is the square of the volume: 0.6 * 0.6 = 0.36. The target of 0 means that
    // nothing sounds yet.
    EXPECT_DOUBLE_EQ(controller.renderer().master(), 0.36);
    EXPECT_EQ(controller.renderer().target(), 0.0);
}

// One stored value and what a controller built on it must report. A QVariant can also hold a value
// of the wrong type, such as text for the volume.
struct StoredSettingCase
{
    const char* name;
    const char* key;
    QVariant stored;
    std::function<void(const MusicController&)> check;
};

class StoredSettingTest : public MusicControllerTest, public testing::WithParamInterface<StoredSettingCase>
{
};

TEST_P(StoredSettingTest, ReadsBack)
{
    m_defaults.set(QString::fromLatin1(GetParam().key), GetParam().stored);
    GetParam().check(make());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredSettingTest,
    testing::Values(
        StoredSettingCase{"ModeInOtherCase", "music.mode", QStringLiteral("ByLength"),
                          [](const MusicController& c) { EXPECT_EQ(c.mode(), SoundMode::single); }},
        StoredSettingCase{"ModeByLength", "music.mode", QStringLiteral("byLength"),
                          [](const MusicController& c) { EXPECT_EQ(c.mode(), SoundMode::byLength); }},
        StoredSettingCase{"SourceInOtherCase", "music.source", QStringLiteral("Spotify"),
                          [](const MusicController& c) { EXPECT_EQ(c.source(), MusicSource::generated); }},
        StoredSettingCase{"SourceAppleMusic", "music.source", QStringLiteral("appleMusic"),
                          [](const MusicController& c) { EXPECT_EQ(c.source(), MusicSource::appleMusic); }},
        StoredSettingCase{"BandsShortAndUnknown", "music.bands",
                          QStringList{QStringLiteral("piano"), QStringLiteral("x")},
                          [](const MusicController& c) {
                              // One known name and one unknown: piano keeps the first place and
                              // the other three are filled, so there are four bands again.
                              const SoundBands expected{{Soundscape::piano, Soundscape::forest, Soundscape::ambient,
                                                         Soundscape::brownNoise}};
                              EXPECT_EQ(c.bands(), expected);
                          }},
        StoredSettingCase{"VolumeAboveOne", "music.volume", 1.7,
                          [](const MusicController& c) {
                              EXPECT_EQ(c.volume(), 1.0);
                              EXPECT_EQ(c.renderer().master(), 1.0);
                          }},
        StoredSettingCase{"VolumeHalf", "music.volume", 0.5,
                          [](const MusicController& c) { EXPECT_EQ(c.renderer().master(), 0.25); }},
        StoredSettingCase{"VolumeNaN", "music.volume", std::numeric_limits<double>::quiet_NaN(),
                          [](const MusicController& c) {
                              // NaN can't be clamped, since comparisons with it are false, so the
                              // default 0.6 takes over. Infinity goes the same way, while the
                              // finite 1.7 is clamped to 1.0.
                              EXPECT_EQ(c.volume(), 0.6);
                              EXPECT_DOUBLE_EQ(c.renderer().master(), 0.36);
                          }},
        StoredSettingCase{"VolumeInfinite", "music.volume", std::numeric_limits<double>::infinity(),
                          [](const MusicController& c) { EXPECT_EQ(c.volume(), 0.6); }},
        StoredSettingCase{"VolumeAsText", "music.volume", QStringLiteral("loud"),
                          [](const MusicController& c) { EXPECT_EQ(c.volume(), 0.6); }},
        StoredSettingCase{"SoundscapeTitleIsNoRawValue", "music.soundscape", QStringLiteral("Brown noise"),
                          [](const MusicController& c) { EXPECT_EQ(c.soundscape(), Soundscape::rain); }},
        StoredSettingCase{"ShuffleOff", "music.shuffle", false,
                          [](const MusicController& c) { EXPECT_FALSE(c.shuffle()); }}),
    [](const testing::TestParamInfo<StoredSettingCase>& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, AssignmentsPersistAndVolumeIsStoredUnclamped)
{
    MusicController& controller = make();
    // The store keeps 1.5 as given while the renderer gets the clamped 1.0. A stored value above 1
    // is clamped again when it is read back, as VolumeAboveOne shows.
    controller.setVolume(1.5);
    controller.setBands({{Soundscape::jazz, Soundscape::lofi, Soundscape::piano, Soundscape::rain}});
    controller.setMode(SoundMode::byLength);
    controller.setPausesOnHeadphoneRemoval(false);

    EXPECT_EQ(m_defaults.doubleValue(QStringLiteral("music.volume")), 1.5);
    EXPECT_EQ(controller.renderer().master(), 1.0);
    EXPECT_EQ(m_defaults.stringArray(QStringLiteral("music.bands")),
              (QStringList{"jazz", "lofi", "piano", "rain"}));
    EXPECT_EQ(m_defaults.string(QStringLiteral("music.mode")), QStringLiteral("byLength"));
    EXPECT_EQ(m_defaults.optionalBool(QStringLiteral("music.pauseOnHeadphones")), false);
}

TEST_F(MusicControllerTest, SameSoundscapeWritesAndRefreshesButSameSourceDoesNothing)
{
    MusicController& controller = make();
    int soundscapeSignals = 0;
    int sourceSignals = 0;
    QObject::connect(&controller, &MusicController::soundscapeChanged, [&] { ++soundscapeSignals; });
    QObject::connect(&controller, &MusicController::musicSourceChanged, [&] { ++sourceSignals; });

    // Rain is already the current value. It is written nonetheless, which turns an unset key into
    // a stored choice, but without a change there is no signal.
    controller.setSoundscape(Soundscape::rain);
    EXPECT_EQ(m_defaults.string(QStringLiteral("music.soundscape")), QStringLiteral("rain"));
    EXPECT_EQ(soundscapeSignals, 0);

    controller.setSource(MusicSource::generated);
    // An invalid variant means the key was never written: setting the current source again stores,
    // signals and publishes nothing.
    EXPECT_FALSE(m_defaults.object(QStringLiteral("music.source")).isValid());
    EXPECT_EQ(sourceSignals, 0);
    EXPECT_TRUE(m_published.isEmpty());

    controller.setSource(MusicSource::spotify);
    EXPECT_EQ(m_defaults.string(QStringLiteral("music.source")), QStringLiteral("spotify"));
    EXPECT_EQ(sourceSignals, 1);
}

// --- Cues and fades

TEST_F(MusicControllerTest, LaunchingIdleOrPausedAppliesNothingButTakesTheSession)
{
    // Two launches in one test: the second replaces the controller, so `idle` must not be used
    // after it. The engine count spans both.
    MusicController& idle = launch(TimerState::idle());
    EXPECT_EQ(m_enginesMade, 0);
    EXPECT_FALSE(idle.isSessionPlaying());
    EXPECT_EQ(idle.sessionMinutes(), std::nullopt);

    MusicController& controller = launch(musicControllerTestPaused(50));
    EXPECT_EQ(m_enginesMade, 0);
    EXPECT_FALSE(controller.isSessionPlaying());
    // A paused session is taken on, so its length is known at once, though no cue plays and no
    // engine pause is scheduled.
    EXPECT_EQ(controller.sessionMinutes(), 50);
    EXPECT_EQ(m_scheduler.pendingCount(), 0);
}

TEST_F(MusicControllerTest, RestoredRunningSessionFadesInOverTwoSeconds)
{
    MusicController& controller = launch(musicControllerTestRunning());

    EXPECT_TRUE(controller.isSessionPlaying());
    EXPECT_EQ(m_enginesMade, 1);
    EXPECT_TRUE(m_engine->running);
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(2.0));

    // A stream of the same musicControllerTestRunning state changes nothing.
    controller.sessionStateChanged(musicControllerTestRunning());
    EXPECT_EQ(m_engine->calls, QStringList{"start"});
}

TEST_F(MusicControllerTest, PausingFadesOutAndPausesTheEngineOneSecondLater)
{
    MusicController& controller = launch(musicControllerTestRunning());
    controller.sessionStateChanged(musicControllerTestPaused());

    EXPECT_FALSE(controller.isSessionPlaying());
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(0.8));
    // The engine pause comes 200 ms after the end of the 0.8 s fade: 800 + 200 = 1000. An earlier
    // pause could cut the fade short, so the millisecond before it is checked too.
    m_scheduler.advance(999);
    EXPECT_EQ(pauses(), 0);
    m_scheduler.advance(1);
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(m_enginesMade, 1); // musicControllerTestPaused, never torn down

    controller.sessionStateChanged(musicControllerTestRunning());
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(m_engine->calls, (QStringList{"start", "pause", "start"}));
}

TEST_F(MusicControllerTest, ResumingWithinTheFadeCancelsThePause)
{
    MusicController& controller = launch(musicControllerTestRunning());
    controller.sessionStateChanged(musicControllerTestPaused());
    // Halfway to the pause due at 1000 ms. The resume has to cancel it, or the long advance that
    // follows would run it and silence a running session.
    m_scheduler.advance(500);
    controller.sessionStateChanged(musicControllerTestRunning());
    m_scheduler.advance(10'000);

    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(target(), 1.0);
    // The output is started again, so it drops the rest of the fade-out it has queued.
    EXPECT_EQ(m_engine->calls, (QStringList{"start", "start"}));
}

// A resume while the output may still hold rendered fade-out. The second pulled after the pause is
// 800 ms of fade and 200 ms of silence, so dropping 400 ms puts the ear 600 ms into the fade, at 1
// - 600 / 800 = 0.25. Dropping 200 ms or nothing leaves it at 0.
struct OwedResumeCase
{
    const char* name;
    int droppedMs; // the rest of the fade-out the output still held, dropped unheard
    int owedMs;    // what the output renders at once, inside its start
    double heard;  // the gain heard as the resume came
};

class OwedResumeTest : public MusicControllerTest, public testing::WithParamInterface<OwedResumeCase>
{
};

TEST_P(OwedResumeTest, WhatTheOutputRendersInsideItsStartRampsUpFromTheLevelHeard)
{
    const OwedResumeCase& moment = GetParam();
    MusicController& controller = launch(musicControllerTestRunning());
    std::vector<float> samples(44100 * 3);
    // 44.1 frames per millisecond in whole numbers: 2500 ms give 110,000 + 250 = 110,250 frames.
    // The buffer holds 3 s, more than the longest pull.
    const auto frames = [](int milliseconds) { return 44 * milliseconds + milliseconds / 10; };
    const auto pull = [&](int milliseconds) { m_engine->pull(frames(milliseconds), samples.data(), nullptr); };
    pull(2500);
    ASSERT_EQ(m_controller->renderer().ramp().value, 1.0);

    // Paused: the 0.8 s fade-out and silence are rendered ahead, and the engine is paused a second later.
    controller.sessionStateChanged(musicControllerTestPaused());
    pull(1000);
    m_scheduler.advance(1000);
    ASSERT_EQ(pauses(), 1);

    // No gain is negative, so a -1 left in place shows that the engine was not started again.
    double fromLevel = -1.0;
    // Runs inside the engine's start, in the middle of the resume. The negative pull takes back
    // frames that were rendered but not heard, which returns the gain to the level at the ear; the
    // owed frames are then rendered from there. The controller must have raised the target by this
    // time, or these frames would not ramp up.
    m_engine->onStart = [&] {
        if (moment.droppedMs > 0)
            m_engine->pull(-frames(moment.droppedMs), nullptr, nullptr);
        fromLevel = m_controller->renderer().ramp().value;
        pull(moment.owedMs);
    };
    controller.sessionStateChanged(musicControllerTestRunning());

    EXPECT_NEAR(fromLevel, moment.heard, 0.01);
    // The fade-in takes 2000 ms from 0 to 1, so 200 ms owed add 0.1, from 0.25 to 0.35 in the
    // first case. In the others 400 ms lead from 0 to 0.2.
    EXPECT_NEAR(m_controller->renderer().ramp().value, moment.heard + moment.owedMs / 2000.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Moments, OwedResumeTest,
                         testing::Values(
                             // Resumed while the output plays out what it queued: the end of the fade-out and
                             // silence are dropped, and what the server asked for meanwhile is owed.
                             OwedResumeCase{"whileTheFadeOutPlaysOut", 400, 200, 0.25},
                             OwedResumeCase{"asTheFadeOutEndsAtTheEar", 200, 400, 0.0},
                             // Resumed once the output ran dry and was held: all it queues is owed.
                             OwedResumeCase{"afterTheOutputRanDry", 0, 400, 0.0}),
                         [](const testing::TestParamInfo<OwedResumeCase>& info) {
                             return std::string(info.param.name);
                         });

// A way for a running session to end, with its fade and the delay until the engine pauses. The
// delay is the fade plus 200 ms: 5.0 s gives 5200 and 0.25 s gives 450.
struct EndCase
{
    const char* name;
    TimerState state;
    double fade;
    qint64 pauseAfterMs;
};

class SessionEndTest : public MusicControllerTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(SessionEndTest, FadesOutAndPausesTheEngineAfterTheFade)
{
    launch(musicControllerTestRunning());
    m_controller->sessionStateChanged(GetParam().state);

    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(GetParam().fade));
    m_scheduler.advance(GetParam().pauseAfterMs - 1);
    EXPECT_EQ(pauses(), 0);
    m_scheduler.advance(1);
    EXPECT_EQ(pauses(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SessionEndTest,
                         testing::Values(EndCase{"Completed", completed(), 5.0, 5200},
                                         EndCase{"Failed", failed(), 0.25, 450},
                                         EndCase{"Idle", TimerState::idle(), 0.8, 1000}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, EnablingMidSessionFadesInAndDisablingFadesOut)
{
    MusicController& controller = launch(musicControllerTestRunning(), false);
    EXPECT_EQ(m_enginesMade, 0);
    EXPECT_FALSE(controller.isSessionPlaying());

    controller.setEnabled(true);
    EXPECT_TRUE(controller.isSessionPlaying());
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(2.0));

    controller.setEnabled(false);
    EXPECT_FALSE(controller.isSessionPlaying());
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(2.0));
    // The switch fades over 2 s in both directions, longer than the 0.8 s of a pause, so the
    // engine pause moves to 2000 + 200 ms.
    m_scheduler.advance(2199);
    EXPECT_EQ(pauses(), 0);
    m_scheduler.advance(1);
    EXPECT_EQ(pauses(), 1);
}

// The parameter picks what is switched off: true for the system's reduced motion, false for the
// setting that obeys it. Silence needs both, so lifting either one brings the sound back.
class ReduceMotionTest : public MusicControllerTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ReduceMotionTest, SilentUntilEitherIsSwitchedOff)
{
    m_defaults.set(QStringLiteral("music.offWithReduceMotion"), true);
    // Set directly, as the state found at launch. The later m_motion.set() is a change during the
    // session, which the controller has to notice.
    m_motion.value = true;
    MusicController& controller = launch(musicControllerTestRunning());
    EXPECT_TRUE(controller.reduceMotion());
    EXPECT_FALSE(controller.isSessionPlaying());
    EXPECT_EQ(m_enginesMade, 0);

    if (GetParam())
        m_motion.set(false);
    else
        controller.setOffWithReduceMotion(false);
    EXPECT_TRUE(controller.isSessionPlaying());
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(2.0));
}

INSTANTIATE_TEST_SUITE_P(SwitchingOff, ReduceMotionTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ReduceMotion") : std::string("TheSetting");
                         });

// --- Headphones

const QString speakers = QStringLiteral("alsa_output.pci-0000_00_1f.3.analog-stereo");
// The ids fall into three kinds: speakers, headphones and, with HDMI, neither. A change from
// headphones to speakers mutes; the third kind shows that a change to speakers from elsewhere
// doesn't.
const QString headphones = QStringLiteral("bluez_output.00_11_22_33_44_55.1");
const QString hdmi = QStringLiteral("alsa_output.pci-0000_01_00.1.hdmi-stereo");

// `muted` has one entry fewer than `outputs`, as the first output is no switch: muted[0] is the
// state after the move to outputs[1].
struct HeadphoneCase
{
    const char* name;
    bool pausesOnRemoval;
    QStringList outputs; // the first is current at start
    QList<bool> muted;   // after each later switch
};

class HeadphoneTest : public MusicControllerTest, public testing::WithParamInterface<HeadphoneCase>
{
};

TEST_P(HeadphoneTest, MutesOnlyWhenHeadphonesGiveWayToSpeakers)
{
    m_defaults.set(QStringLiteral("music.pauseOnHeadphones"), GetParam().pausesOnRemoval);
    m_output.id = GetParam().outputs.first();
    MusicController& controller = launch(musicControllerTestRunning());
    for (qsizetype i = 1; i < GetParam().outputs.size(); ++i) {
        m_output.switchTo(GetParam().outputs[i]);
        EXPECT_EQ(controller.mutedByHeadphones(), GetParam().muted[i - 1]) << "after switch " << i;
        EXPECT_EQ(controller.isSessionPlaying(), !GetParam().muted[i - 1]) << "after switch " << i;
    }
}

// In the first row the mute outlasts the move from speakers to HDMI and ends when the headphones
// are back. In the last row speakers follow HDMI with no headphones before them, so the sound goes
// on.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadphoneTest,
    testing::Values(HeadphoneCase{"UnplugThenOtherThenPlugIn", true, {headphones, speakers, hdmi, headphones},
                                  {true, true, false}},
                    HeadphoneCase{"SettingOffNeverMutes", false, {headphones, speakers}, {false}},
                    HeadphoneCase{"SpeakersToHeadphonesToSpeakers", true, {speakers, headphones, speakers},
                                  {false, true}},
                    HeadphoneCase{"OtherToSpeakersKeepsPlaying", true, {hdmi, speakers}, {false}}),
    [](const testing::TestParamInfo<HeadphoneCase>& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, MutedSoundFadesOutWithTheCueFadeAndPlaysAgainAfterPauseAndResume)
{
    m_output.id = headphones;
    MusicController& controller = launch(musicControllerTestRunning());
    m_output.switchTo(speakers);
    // A mute uses the 2 s fade, not the 0.8 s of a pause, as the session itself goes on running.
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(2.0));

    // The output is still the speakers: the pause and resume clear the mute, not a return of the
    // headphones.
    controller.sessionStateChanged(musicControllerTestPaused());
    controller.sessionStateChanged(musicControllerTestRunning());
    EXPECT_FALSE(controller.mutedByHeadphones());
    EXPECT_TRUE(controller.isSessionPlaying());
    EXPECT_EQ(target(), 1.0);
}

TEST_F(MusicControllerTest, SwitchingTheSettingOffUnmutesAndOnDoesNotMute)
{
    m_output.id = headphones;
    MusicController& controller = launch(musicControllerTestRunning());
    m_output.switchTo(speakers);
    // Switching off clears a mute in force. Switching on again doesn't bring it back, although the
    // speakers are still current, because muting needs a switch away from headphones.
    controller.setPausesOnHeadphoneRemoval(false);
    EXPECT_FALSE(controller.mutedByHeadphones());
    EXPECT_EQ(target(), 1.0);

    controller.setPausesOnHeadphoneRemoval(true);
    EXPECT_FALSE(controller.mutedByHeadphones());
}

// --- Soundscapes

TEST_F(MusicControllerTest, ChangingBandsMidSessionSwitchesAtOnceWithoutAFade)
{
    m_defaults.set(QStringLiteral("music.mode"), QStringLiteral("byLength"));
    launch(musicControllerTestRunning(25));
    EXPECT_EQ(playingScape(), Soundscape::forest);
    m_scheduler.advance(100);

    // 25 minutes fall in the second band, which was forest and is now jazz. The running engine
    // just renders the other soundscape: the gain target stays at 1 and there is no second start.
    m_controller->setBands({{Soundscape::rain, Soundscape::jazz, Soundscape::ambient, Soundscape::brownNoise}});

    EXPECT_EQ(playingScape(), Soundscape::jazz);
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(2.0));
    EXPECT_EQ(m_engine->calls, QStringList{"start"});
}

// Planned minutes and the soundscape expected for them. The pairs sit on both sides of the borders
// at 20, 45 and 90: 19 still takes the first band, 20 already the second.
class ByLengthTest : public MusicControllerTest, public testing::WithParamInterface<std::pair<double, Soundscape>>
{
};

TEST_P(ByLengthTest, PlaysTheBandOfThePlannedLength)
{
    m_defaults.set(QStringLiteral("music.mode"), QStringLiteral("byLength"));
    m_defaults.set(QStringLiteral("music.bands"), QStringList{"piano", "jazz", "lofi", "whiteNoise"});
    launch(musicControllerTestRunning(GetParam().first));
    EXPECT_EQ(playingScape(), GetParam().second);
    EXPECT_EQ(m_controller->sourceSummary(), title(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Minutes, ByLengthTest,
                         testing::Values(std::pair(19.0, Soundscape::piano), std::pair(20.0, Soundscape::jazz),
                                         std::pair(44.0, Soundscape::jazz), std::pair(45.0, Soundscape::lofi),
                                         std::pair(89.0, Soundscape::lofi), std::pair(90.0, Soundscape::whiteNoise),
                                         std::pair(180.0, Soundscape::whiteNoise),
                                         // A hand-edited stored state: the minutes saturate.
                                         std::pair(1e300 / 60.0, Soundscape::whiteNoise)));

TEST_F(MusicControllerTest, AbsurdPlannedLengthSaturatesTheMinutes)
{
    launch(musicControllerTestRunning(1e300 / 60.0));
    // A plain cast of such a number to int would be undefined behaviour, so the minutes stop at
    // the largest int, which also falls in the last band.
    EXPECT_EQ(m_controller->sessionMinutes(), std::numeric_limits<int>::max());
}

TEST_F(MusicControllerTest, SummaryPerSource)
{
    m_defaults.set(QStringLiteral("music.mode"), QStringLiteral("byLength"));
    MusicController& controller = make();
    EXPECT_EQ(controller.sourceSummary(), QStringLiteral("Forest")); // no session: the band of 25 minutes

    controller.setSource(MusicSource::appleMusic);
    EXPECT_EQ(controller.sourceSummary(), QStringLiteral("Music: no playlist chosen"));
    controller.setAppleMusicPlaylist(QStringLiteral("Deep Focus"));
    EXPECT_EQ(controller.sourceSummary(), QStringLiteral("Music: Deep Focus"));

    controller.setSource(MusicSource::spotify);
    EXPECT_EQ(controller.sourceSummary(), QStringLiteral("Spotify: no playlist chosen"));
    // Even a single blank counts as a chosen link here, and the summary shows a fixed phrase
    // instead of the link.
    controller.setSpotifyLink(QStringLiteral(" "));
    EXPECT_EQ(controller.sourceSummary(), QStringLiteral("Spotify playlist"));
}

// --- Engine

TEST_F(MusicControllerTest, AnEngineThatCannotStartShowsNoOutputAndRetriesWhenTheOutputsChange)
{
    m_engineFailure = QStringLiteral("no audio output");
    test::LogCapture log("app.wrenfold.music");
    MusicController& controller = launch(musicControllerTestRunning());

    // Nothing sounds, so nothing claims to.
    EXPECT_FALSE(controller.isSessionPlaying());
    EXPECT_TRUE(controller.hasNoOutput());
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(log.take(), QStringList{"Could not start audio: no audio output"});

    m_output.switchTo(QStringLiteral("alsa_output.pci.analog-stereo"));
    // The engine that failed is kept and asked again when the output changes. Failed starts are
    // counted here as well.
    EXPECT_EQ(starts(), 2);
    EXPECT_FALSE(controller.isSessionPlaying());
    log.take();

    // Both places are cleared: the existing engine has its own copy, and a newly made one would
    // take m_engineFailure.
    m_engineFailure.reset();
    m_engine->failure.reset();
    // Created after the failures, so it counts the recovery alone: a single change from silent to
    // playing.
    QSignalSpy playing(&controller, &MusicController::isSessionPlayingChanged);
    m_output.switchTo(QStringLiteral("bluez_output.00_1B_66.1"));
    EXPECT_TRUE(controller.isSessionPlaying());
    EXPECT_FALSE(controller.hasNoOutput());
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(playing.count(), 1);

    // With the session paused the problem is no longer the session's.
    m_engine->failure = QStringLiteral("no audio output");
    m_engine->changeConfiguration();
    EXPECT_TRUE(controller.hasNoOutput());
    controller.sessionStateChanged(musicControllerTestPaused());
    EXPECT_FALSE(controller.hasNoOutput());
    // Taken after the pause, so an equal count at the end means that a new output brings no retry
    // while the session wants no sound.
    const int tries = starts();
    m_output.switchTo(QStringLiteral("alsa_output.pci.analog-stereo"));
    EXPECT_EQ(starts(), tries);
}

TEST_F(MusicControllerTest, ASampleThatCannotStartStaysOff)
{
    m_engineFailure = QStringLiteral("no audio output");
    MusicController& controller = launch(TimerState::idle());
    controller.togglePreview(Soundscape::forest);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_TRUE(controller.hasNoOutput());
    // Longer than the 12 s a sample lasts, so a timer left over from the failed sample would have
    // fired by now.
    m_scheduler.advance(20'000);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
}

TEST_F(MusicControllerTest, ConfigurationChangeRestartsOnlyWhileSoundShouldPlay)
{
    MusicController& controller = launch(musicControllerTestRunning());
    m_engine->changeConfiguration();
    EXPECT_EQ(starts(), 2);

    controller.sessionStateChanged(musicControllerTestPaused());
    // Lets the pending pause happen, so the change meets an engine that was stopped on purpose. A
    // restart would leave it running with nothing to play.
    m_scheduler.advance(1000);
    m_engine->changeConfiguration();
    EXPECT_EQ(starts(), 2);
    EXPECT_FALSE(m_engine->running);
}

TEST_F(MusicControllerTest, RendererFollowsTheFadeThroughTheEngine)
{
    launch(musicControllerTestRunning());
    std::vector<float> left(4410), right(4410);
    // 100 ms of the 2 s fade-in take the gain to 0.05, which is enough to count as not silent.
    // Both channels carry the same samples.
    m_engine->pull(4410, left.data(), right.data());
    EXPECT_FALSE(m_controller->renderer().isSilent());
    EXPECT_EQ(left, right);
}

namespace {

/// The loudest sample of the next 10 ms the engine pulls.
float peakOfNextTenMilliseconds(test::FakeAudioEngine& engine)
{
    std::vector<float> left(441), right(441);
    engine.pull(441, left.data(), right.data());
    float peak = 0.0f;
    for (const float sample : left)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

} // namespace

TEST_F(MusicControllerTest, SoundBackOnANewStreamFadesInFromSilenceInsteadOfStartingAtFullLevel)
{
    // The two passes have different fade-ins, 2 s for the session and 0.6 s for a sample, and both
    // are over within the 3 s pulled below. The scheduler stands still, so the sample's 12 s never
    // run out.
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "a sample" : "the session's sound");
        MusicController& controller = sample ? launch(TimerState::idle()) : launch(musicControllerTestRunning());
        if (sample)
            controller.togglePreview(Soundscape::rain);
        std::vector<float> left(44100 * 3), right(44100 * 3);
        m_engine->pull(int(left.size()), left.data(), right.data()); // well past the fade-in
        const float playing = peakOfNextTenMilliseconds(*m_engine);
        ASSERT_GT(playing, 0.02f);

        // The stream breaks mid-sound; a sample starts again on the next stream at once, the session's sound
        // once the server is back.
        if (sample) {
            m_engine->changeConfiguration();
        } else {
            m_engine->failure = QStringLiteral("no audio output");
            m_engine->changeConfiguration();
            m_engine->failure.reset();
            m_output.switchTo(QStringLiteral("alsa_output.pci.analog-stereo"));
        }
        ASSERT_TRUE(m_engine->running);
        // With a 2 s fade, 10 ms bring the gain to 0.005, and with 0.6 s to about 0.017, both far
        // below a tenth. A gain kept from the broken stream would come in at full level and fail
        // here.
        EXPECT_LT(peakOfNextTenMilliseconds(*m_engine), playing / 10);
        m_engine->pull(int(left.size()), left.data(), right.data());
        EXPECT_GT(peakOfNextTenMilliseconds(*m_engine), 0.02f);
        // Ends this pass's controller and its engine, so m_engine dangles until the next pass
        // makes its own.
        m_controller.reset();
    }
}

// --- Samples from the Sound settings

TEST_F(MusicControllerTest, SampleFadesInPlaysTwelveSecondsAndFadesOut)
{
    MusicController& controller = launch(TimerState::idle(), false); // samples play with the sound off too
    controller.togglePreview(Soundscape::forest);
    EXPECT_EQ(controller.previewScape(), Soundscape::forest);
    EXPECT_EQ(playingScape(), Soundscape::forest);
    EXPECT_TRUE(m_engine->running);
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(0.6));

    // Another soundscape switches at once, keeps the gain and gets a fresh 12 s.
    m_scheduler.advance(5000);
    controller.togglePreview(Soundscape::piano);
    EXPECT_EQ(playingScape(), Soundscape::piano);
    EXPECT_EQ(target(), 1.0);
    // 5000 + 11,999 ms is well past the first sample's 12 s, so the piano still playing shows that
    // its start replaced the earlier timer.
    m_scheduler.advance(11'999);
    EXPECT_EQ(controller.previewScape(), Soundscape::piano);
    m_scheduler.advance(1);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(0.8));
    EXPECT_EQ(playingScape(), Soundscape::piano); // until the session sound points elsewhere
    m_scheduler.advance(1000);
    EXPECT_EQ(pauses(), 1);

    // The same soundscape twice stops it at once with the 0.8 s fade.
    controller.togglePreview(Soundscape::jazz);
    controller.togglePreview(Soundscape::jazz);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(0.8));
    m_scheduler.advance(20'000);
    // One pause for the piano and one for jazz. The 20 s also cover the 12 s of the stopped jazz
    // sample, whose timer must not cause a third.
    EXPECT_EQ(pauses(), 2);
}

TEST_F(MusicControllerTest, SampleDuringAPausedSessionLastsUntilTheSessionResumes)
{
    MusicController& controller = launch(musicControllerTestPaused());
    controller.togglePreview(Soundscape::jazz);
    controller.sessionStateChanged(musicControllerTestPaused());
    controller.sessionStateChanged(completed()); // a silent cue leaves the sample alone
    EXPECT_EQ(controller.previewScape(), Soundscape::jazz);
    EXPECT_EQ(target(), 1.0);
    m_engine->changeConfiguration(); // and the engine comes back for it
    EXPECT_EQ(starts(), 2);

    // A new id, as session A has ended. Session sound takes over from the sample: the soundscape
    // goes back to rain and the 2 s fade replaces the sample's 0.6 s.
    controller.sessionStateChanged(musicControllerTestRunning(25, musicControllerTestSessionB));
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(playingScape(), Soundscape::rain);
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(step(), stepFor(2.0));
    m_scheduler.advance(20'000); // the sample's end was cancelled with it
    EXPECT_EQ(target(), 1.0);
    EXPECT_EQ(pauses(), 0);
}

TEST_F(MusicControllerTest, NoSampleOverSessionSoundOrForAPlayerSource)
{
    MusicController& controller = launch(musicControllerTestRunning());
    controller.togglePreview(Soundscape::forest);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(playingScape(), Soundscape::rain);

    // Switching to a player source during a sample fades it out over 0.3 s, and the player source takes none.
    controller.sessionStateChanged(musicControllerTestPaused());
    controller.togglePreview(Soundscape::forest);
    controller.setSource(MusicSource::spotify);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(target(), 0.0);
    EXPECT_EQ(step(), stepFor(0.3));
    controller.togglePreview(Soundscape::forest);
    EXPECT_EQ(controller.previewScape(), std::nullopt);
    EXPECT_EQ(target(), 0.0);
}

// --- The allowed app and quitting

TEST_F(MusicControllerTest, DisablingPublishesAnEmptySetEvenForAPlayerSource)
{
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    MusicController& controller = launch(TimerState::idle());
    // publishExternalApp() accounts for this one entry; start() and the idle state add none.
    ASSERT_EQ(m_published.size(), 1);
    EXPECT_EQ(m_published.last(), QSet<QString>{"org.example.Music"});

    // A player met while driving the app is allowed from then on.
    m_player->learn(MusicSource::appleMusic, QStringLiteral("org.example.Other"));
    EXPECT_EQ(m_published.last(), (QSet<QString>{"org.example.Music", "org.example.Other"}));

    controller.setEnabled(false);
    EXPECT_EQ(m_published.last(), QSet<QString>());
    // The player still learns apps while sound is off, but what is published has to stay empty
    // until sound is on again.
    m_player->learn(MusicSource::appleMusic, QStringLiteral("org.example.Third"));
    EXPECT_EQ(m_published.last(), QSet<QString>());
}

TEST_F(MusicControllerTest, QuittingWithTheGeneratedSourceSendsNothing)
{
    MusicController& controller = launch(musicControllerTestRunning());
    controller.stopAtQuit();
    // Covers the whole run, not just quitting: with generated sound the player gets no command at
    // launch either.
    EXPECT_TRUE(m_player->calls.isEmpty());
}

TEST_F(MusicControllerTest, PlayerProblemsAreKept)
{
    MusicController& controller = make();
    m_player->report(PlayerProblem::notInstalled(QStringLiteral("Spotify")));
    EXPECT_EQ(controller.playerProblem(), PlayerProblem::notInstalled(QStringLiteral("Spotify")));
    // An empty report clears the kept problem, which would otherwise outlive its cause.
    m_player->report(std::nullopt);
    EXPECT_EQ(controller.playerProblem(), std::nullopt);
}

} // namespace
} // namespace wren
