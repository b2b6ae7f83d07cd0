/*
 * Checks the small value types behind the focus sounds, mostly with local tables of inputs and
 * expected results. Raw values are the form that is written and parsed, so their exact spelling
 * matters, while titles and details are plain texts. The bands choose a soundscape from a length
 * in minutes, the music rule turns a timer state into a cue with a fade time, and GainRamp moves a
 * gain towards its target by one step per sample.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/GainRamp.h"
#include "Features/Focus/Sound/MusicRule.h"
#include "Features/Focus/Sound/SoundBands.h"
#include "Features/Focus/Sound/SoundMode.h"
#include "Features/Focus/Sound/Soundscape.h"
#include "WrenCore/Focus/TimerState.h"

#include <QJsonValue>

namespace wren {
namespace {

TEST(SoundscapeTest, CatalogueTexts)
{
    struct Row
    {
        int index;
        Soundscape scape;
        const char* raw;
        const char* title;
        const char* detail;
        std::optional<MusicStyle> style;
    };
    const Row rows[] = {
        {0, Soundscape::rain, "rain", "Rain", "Steady rain with soft drops and distant rumble", std::nullopt},
        {3, Soundscape::lofi, "lofi", "Lo-fi beats", "Dusty, mellow chords with a lazy beat", MusicStyle::lofi},
        {5, Soundscape::jazz, "jazz", "Café jazz", "Swinging piano, walking bass and a light ride", MusicStyle::jazz},
        {8, Soundscape::synthwave, "synthwave", "Synthwave", "Steady retro synths with a soft beat",
         MusicStyle::synthwave},
        {9, Soundscape::brownNoise, "brownNoise", "Brown noise", "Deep and smooth, like a waterfall far away",
         std::nullopt},
        {11, Soundscape::whiteNoise, "whiteNoise", "White noise", "Bright and even, covers sudden sounds",
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw);
        // Array position and index() must agree, because code that loops over allSoundscapes also
        // uses index() to look things up in tables.
        EXPECT_EQ(allSoundscapes[std::size_t(row.index)], row.scape);
        EXPECT_EQ(index(row.scape), row.index);
        EXPECT_EQ(toString(row.scape), QString::fromUtf8(row.raw));
        // "Café jazz" holds a character outside ASCII; read as Latin-1 its two UTF-8 bytes would
        // become two characters.
        EXPECT_EQ(title(row.scape), QString::fromUtf8(row.title));
        EXPECT_EQ(detail(row.scape), QString::fromUtf8(row.detail));
        EXPECT_EQ(musicStyle(row.scape), row.style);
    }
}

TEST(SoundscapeTest, EveryRawValueRoundTripsAndTheSixMusicScapesMapInOrder)
{
    int musicCount = 0;
    for (Soundscape scape : allSoundscapes) {
        EXPECT_EQ(fromString<Soundscape>(toString(scape)), scape);
        EXPECT_EQ(soundscapeFromJson(toJson(scape)), scape);
        if (const auto style = musicStyle(scape)) {
            // The music soundscapes sit together from index 3, in the order of MusicStyle: lofi 3
            // gives 0, jazz 5 gives 2, synthwave 8 gives 5. A soundscape inserted before or among
            // them shifts this.
            EXPECT_EQ(int(*style), index(scape) - 3);
            ++musicCount;
        }
    }
    EXPECT_EQ(musicCount, 6);
}

TEST(SoundscapeTest, OnlyExactRawValuesParse)
{
    // This is the title, which is not accepted in place of the raw value.
    EXPECT_EQ(fromString<Soundscape>(u"Brown noise"), std::nullopt);
    EXPECT_EQ(fromString<Soundscape>(u"BrownNoise"), std::nullopt);
    EXPECT_EQ(fromString<Soundscape>(u""), std::nullopt);
    EXPECT_EQ(soundscapeFromJson(QJsonValue(QStringLiteral("Brown noise"))), std::nullopt);
    // 9 is the index of brownNoise, but a number in JSON is refused; only the string form is read.
    EXPECT_EQ(soundscapeFromJson(QJsonValue(9)), std::nullopt);
    EXPECT_EQ(soundscapeFromJson(QJsonValue(QStringLiteral("brownNoise"))), Soundscape::brownNoise);
}

TEST(SoundModeTest, RawValues)
{
    EXPECT_EQ(toString(SoundMode::single), QStringLiteral("single"));
    EXPECT_EQ(toString(SoundMode::byLength), QStringLiteral("byLength"));
    EXPECT_EQ(fromString<SoundMode>(u"byLength"), SoundMode::byLength);
    EXPECT_EQ(fromString<SoundMode>(u"bylength"), std::nullopt);
}

TEST(SoundBandsTest, BandLimits)
{
    const SoundBands bands = SoundBands::defaults();
    // Both sides of each limit: 20, 45 and 90 minutes already belong to the next band. A negative
    // length falls into the first band, and the last has no upper limit.
    const std::pair<int, Soundscape> cases[] = {
        {-5, Soundscape::rain},    {0, Soundscape::rain},        {19, Soundscape::rain},
        {20, Soundscape::forest},  {44, Soundscape::forest},     {45, Soundscape::ambient},
        {89, Soundscape::ambient}, {90, Soundscape::brownNoise}, {180, Soundscape::brownNoise},
    };
    for (const auto& [minutes, scape] : cases)
        EXPECT_EQ(bands.scape(minutes), scape) << minutes << " minutes";
}

TEST(SoundBandsTest, FromRawValues)
{
    using S = Soundscape;
    struct Row
    {
        const char* name;
        // No list at all and an empty list are separate inputs that give the same defaults.
        std::optional<QStringList> raw;
        std::array<Soundscape, 4> expected;
    };
    // Each of the four places falls back on its own: "nope" in the second gives that place's
    // default, forest, while piano, lofi and pinkNoise around it are kept.
    const Row rows[] = {
        {"absent", std::nullopt, {S::rain, S::forest, S::ambient, S::brownNoise}},
        {"empty", QStringList{}, {S::rain, S::forest, S::ambient, S::brownNoise}},
        {"short", QStringList{"piano", "jazz"}, {S::piano, S::jazz, S::ambient, S::brownNoise}},
        {"titles and other case fall back, the fifth is ignored",
         QStringList{"rain", "Forest", "Ambient pads", "whiteNoise", "lofi"},
         {S::rain, S::forest, S::ambient, S::whiteNoise}},
        {"unknown in the middle",
         QStringList{"piano", "nope", "lofi", "pinkNoise"},
         {S::piano, S::forest, S::lofi, S::pinkNoise}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SoundBands::fromRawValues(row.raw).scapes, row.expected);
    }
}

TEST(SoundBandsTest, RawValuesRoundTrip)
{
    const SoundBands defaults = SoundBands::defaults();
    // Spells the strings out, since a round trip alone would also pass if a raw value were
    // renamed.
    EXPECT_EQ(defaults.rawValues(), (QStringList{"rain", "forest", "ambient", "brownNoise"}));
    EXPECT_EQ(SoundBands::fromRawValues(defaults.rawValues()), defaults);
}

TEST(MusicRuleTest, CueForEveryTimerState)
{
    const PlannedSession session(QUuid::fromString(QStringLiteral("{6f1c2c1e-8a5b-4a52-9a3e-0d6c3b1f2a10}")),
                                 Instant(1'700'000'000), 1500);
    // The session's start plus its 1500 s.
    const Instant at(1'700'001'500);
    struct Row
    {
        TimerState state;
        MusicCue cue;
    };
    // The cue depends on the kind of state alone: a running state whose instant is long past still
    // plays, and both failure reasons give the same fade. Fades are in seconds.
    const Row rows[] = {
        {TimerState::running(session, at), {true, 2.0}},
        {TimerState::running(session, Instant(0)), {true, 2.0}},
        {TimerState::paused(session, 300), {false, 0.8}},
        {TimerState::completed(session, at), {false, 5.0}},
        {TimerState::failed(session, at, 10, FailureReason::gaveUp), {false, 0.25}},
        {TimerState::failed(session, at, 10, FailureReason::leftAllowedApps), {false, 0.25}},
        {TimerState::idle(), {false, 0.8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state.name().toStdString());
        const MusicCue cue = MusicRule::cue(row.state);
        EXPECT_EQ(cue.playing, row.cue.playing);
        EXPECT_EQ(cue.fade, row.cue.fade);
    }
}

int samplesToReach(GainRamp& ramp, double target, double step)
{
    int samples = 0;
    // The loop ends only on exact equality, so the cap stops it if the ramp circles the target;
    // the count returned is then 1,000,000.
    while (ramp.value != target && samples < 1'000'000) {
        ramp.move(target, step);
        ++samples;
    }
    return samples;
}

TEST(GainRampTest, FadesLinearlyAndNeverOvershoots)
{
    GainRamp out{1.0};
    // 0.25 × 44100 = 11025. The exact count shows that rounding in the summed steps neither ends
    // the fade early nor costs an extra sample.
    EXPECT_EQ(samplesToReach(out, 0.0, 1.0 / 11025.0), 11025); // a 0.25 s fade
    EXPECT_EQ(out.value, 0.0);

    GainRamp partial{0.5};
    // The step sets a fixed speed, so a fade that starts partway takes less time: 0.5 × 88200 =
    // 44100 samples.
    EXPECT_EQ(samplesToReach(partial, 1.0, 1.0 / 88200.0), 44100); // half of a 2 s fade
    EXPECT_EQ(partial.value, 1.0);

    GainRamp big{0.3};
    // The step is larger than the 0.3 left, so the ramp must stop at 0 instead of reaching -0.7.
    // The second move checks that it then stays there.
    big.move(0.0, 1.0);
    EXPECT_EQ(big.value, 0.0);
    big.move(0.0, 1.0);
    EXPECT_EQ(big.value, 0.0);
}

} // namespace
} // namespace wren
