/*
 * Checks which sounds and notes SessionFeedback produces for countdown beeps, session starts and
 * session ends. Events go in through a fixture with user defaults, a fake clip player and a fake
 * notification center, and the tests read back what the two fakes recorded. Expected audio is
 * built here from the sample and WAV functions, so clips can be compared by content, while
 * comparing buffer addresses tells a cached clip from a rebuilt one. Two parameterised suites
 * cover the sound switches and the note texts.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/MagicChime.h"
#include "Features/Focus/Feedback/NamedSound.h"
#include "Features/Focus/Feedback/SessionFeedback.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/UserDefaults.h"
#include "support/FakeAudioClipPlayer.h"
#include "support/FakeNotificationCenter.h"

using namespace wren;
using wren::test::FakeAudioClipPlayer;
using wren::test::FakeNotificationCenter;

namespace {

// Grown and dead trees both post under this one identifier.
const QString ended = QStringLiteral("wrenfold.session-ended");
const QString started = QStringLiteral("wrenfold.session-started");

// The id and start instant are fixed, so two sessions made here differ only in length and species.
PlannedSession planned(double seconds, TreeSpecies species = TreeSpecies::oak)
{
    return PlannedSession(QUuid::fromString(u"{6f1c2d3e-0000-4000-8000-000000000001}"), Instant(1.8e9), seconds,
                          species);
}

TimerState completed(double seconds, TreeSpecies species = TreeSpecies::oak)
{
    return TimerState::completed(planned(seconds, species), Instant(1.8e9 + seconds));
}

// The session fails 60 s after its start, and the third argument is what then remains of it: 1440
// for a session of 1500 s.
TimerState failed(double seconds, FailureReason reason)
{
    return TimerState::failed(planned(seconds), Instant(1.8e9 + 60), seconds - 60, reason);
}

QByteArray beepWav(CountdownBeep::Style style, int index)
{
    return WavFile::data(CountdownBeep::samples(style, index));
}

QByteArray namedWav(const char* name)
{
    return WavFile::data(NamedSound::samples(QString::fromLatin1(name)));
}

class SessionFeedbackTest : public ::testing::Test
{
protected:
    UserDefaults defaults;
    FakeAudioClipPlayer player;
    FakeNotificationCenter center;
    // Built from the three members above, so it has to be declared after them.
    SessionFeedback feedback{defaults, player, center};
};

} // namespace

// The test stores nothing itself, so these values have to be in place once the fixture has
// constructed feedback.
TEST_F(SessionFeedbackTest, RegistersTheFeedbackDefaults)
{
    EXPECT_EQ(defaults.object(SessionFeedback::soundsEnabledKey), QVariant(true));
    EXPECT_EQ(defaults.object(SessionFeedback::countdownBeepEnabledKey), QVariant(true));
    EXPECT_EQ(defaults.object(SessionFeedback::countdownBeepStyleKey), QVariant(QStringLiteral("softPluck")));
    EXPECT_EQ(defaults.object(SessionFeedback::deathSoundStyleKey), QVariant(QStringLiteral("shatter")));
}

namespace {

// The expected counts belong to one beep, one start and two ends, which is why endPlays is 2 when
// sounds are on.
struct GateCase
{
    const char* name;
    bool sounds;
    bool beeps;
    int beepPlays;
    int startPlays;
    int endPlays;
};

} // namespace

class SessionFeedbackGateTest : public SessionFeedbackTest, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(SessionFeedbackGateTest, SwitchesGateSoundsButNeverNotes)
{
    const GateCase& c = GetParam();
    defaults.set(SessionFeedback::soundsEnabledKey, c.sounds);
    defaults.set(SessionFeedback::countdownBeepEnabledKey, c.beeps);

    feedback.countdownBeep(6);
    EXPECT_EQ(int(player.plays().size()), c.beepPlays);
    // Clearing the player between steps keeps each count to its own event. The center is left
    // alone, so the last check sees the notes of the whole run.
    player.clear();

    feedback.sessionStarted(25, true);
    EXPECT_EQ(int(player.plays().size()), c.startPlays);
    player.clear();

    feedback.sessionEnded(completed(1500));
    feedback.sessionEnded(failed(1500, FailureReason::gaveUp));
    EXPECT_EQ(int(player.plays().size()), c.endPlays);

    // The same list is expected for every combination of switches. The beep adds no entry of its
    // own.
    EXPECT_EQ(center.calls(), QStringList({"post " + started, "post " + ended, "post " + ended}));
}

// The sounds switch outranks the beep switch: with sounds off and beeps on, nothing plays, while
// with only beeps off the start and end sounds remain. The case names become part of the test
// names, so they may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switches, SessionFeedbackGateTest,
                         ::testing::Values(GateCase{"allOn", true, true, 1, 1, 2},
                                           GateCase{"beepsOff", true, false, 0, 1, 2},
                                           GateCase{"soundsOff", false, true, 0, 0, 0},
                                           GateCase{"bothOff", false, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionFeedbackTest, BeepsRunFromIndexZeroToFiveAtBeepVolume)
{
    defaults.set(SessionFeedback::countdownBeepStyleKey, QStringLiteral("bellPing"));
    // The index is 6 minus the number, held within 0 to 5: 6 gives 0, 1 gives 5, 9 would give -3
    // and becomes 0, and 0 would give 6 and becomes 5. The extreme rows matter because 6 minus the
    // smallest int does not fit in an int.
    const std::vector<std::pair<int, int>> numberToIndex = {{6, 0}, {1, 5}, {9, 0}, {0, 5},
                                                            {std::numeric_limits<int>::min(), 5},
                                                            {std::numeric_limits<int>::max(), 0}};
    for (const auto& [number, index] : numberToIndex) {
        SCOPED_TRACE(number);
        player.clear();
        feedback.countdownBeep(number);
        ASSERT_EQ(player.plays().size(), 1u);
        EXPECT_EQ(player.plays()[0].wav, beepWav(CountdownBeep::Style::bellPing, index));
        EXPECT_EQ(player.plays()[0].volume, 0.6);
    }
}

TEST_F(SessionFeedbackTest, ASecondGracePlaysCachedBeepsAndANewBeepStopsTheLast)
{
    for (int number = 6; number >= 1; --number)
        feedback.countdownBeep(number);
    for (int number = 6; number >= 1; --number)
        feedback.countdownBeep(number);
    // Two graces of six beeps each, so plays i and i + 6 come from the same number. Copies of a
    // QByteArray share their buffer until one is modified, and constData() does not detach, so
    // equal pointers do prove reuse.
    ASSERT_EQ(player.plays().size(), 12u);
    // The same buffer, not an equal copy: nothing was synthesised for the second grace.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(player.plays()[i].wav.constData(), player.plays()[i + 6].wav.constData()) << i;
    EXPECT_EQ(player.playingCount(), 1);
    EXPECT_TRUE(player.plays().back().playing());
}

TEST_F(SessionFeedbackTest, AChangedStyleAppliesAtTheNextBeep)
{
    feedback.countdownBeep(4);
    defaults.set(SessionFeedback::countdownBeepStyleKey, QStringLiteral("woodTap"));
    feedback.countdownBeep(3);
    ASSERT_EQ(player.plays().size(), 2u);
    // Number 4 maps to index 2 and number 3 to index 3. The style is looked up for each beep, so
    // the changed setting takes effect without rebuilding feedback.
    EXPECT_EQ(player.plays()[0].wav, beepWav(CountdownBeep::Style::softPluck, 2));
    EXPECT_EQ(player.plays()[1].wav, beepWav(CountdownBeep::Style::woodTap, 3));
}

TEST_F(SessionFeedbackTest, UnreadableStylesFallBackToTheFirst)
{
    // Covers a missing value, a string that is no style name, and wrong types. The last one spells
    // a real style but as bytes, so a reader that converted it to a string would pick bellPing and
    // fail here.
    const std::vector<QVariant> values = {QVariant(), QVariant(QStringLiteral("Soft pluck")), QVariant(qint64(3)),
                                          QVariant(true), QVariant(QByteArray("bellPing"))};
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        // An invalid variant stands for a missing value, so the keys are removed rather than set.
        if (value.isValid()) {
            defaults.set(SessionFeedback::countdownBeepStyleKey, value);
            defaults.set(SessionFeedback::deathSoundStyleKey, value);
        } else {
            defaults.remove(SessionFeedback::countdownBeepStyleKey);
            defaults.remove(SessionFeedback::deathSoundStyleKey);
        }
        EXPECT_EQ(feedback.beepStyle(), CountdownBeep::Style::softPluck);
        EXPECT_EQ(feedback.deathStyle(), DeathSound::Style::shatter);
    }
    // A readable name must still win; without this check, a getter that always returned the first
    // style would pass.
    defaults.set(SessionFeedback::deathSoundStyleKey, QStringLiteral("gong"));
    EXPECT_EQ(feedback.deathStyle(), DeathSound::Style::gong);
}

TEST_F(SessionFeedbackTest, StartPlaysPopWhateverTheAnnouncement)
{
    // The false withholds only the note. The sound still plays, at full volume.
    feedback.sessionStarted(25, false);
    ASSERT_EQ(player.plays().size(), 1u);
    EXPECT_EQ(player.plays()[0].wav, namedWav("Pop"));
    EXPECT_EQ(player.plays()[0].volume, 1.0);
    EXPECT_TRUE(center.posts().empty());
}

// The failure plays the chosen death sound at 0.9, an ordinary species plays "Glass", and the
// elder plays the chime. The elder ends twice, so that reuse and replacement of the chime can both
// be seen.
TEST_F(SessionFeedbackTest, EndSoundsByOutcome)
{
    defaults.set(SessionFeedback::deathSoundStyleKey, QStringLiteral("woodCrack"));
    feedback.sessionEnded(failed(1500, FailureReason::leftAllowedApps));
    feedback.sessionEnded(completed(1500, TreeSpecies::maple));
    feedback.sessionEnded(completed(1500, TreeSpecies::elder));
    feedback.sessionEnded(completed(1500, TreeSpecies::elder));
    ASSERT_EQ(player.plays().size(), 4u);
    EXPECT_EQ(player.plays()[0].wav, WavFile::data(DeathSound::samples(DeathSound::Style::woodCrack)));
    EXPECT_EQ(player.plays()[0].volume, 0.9);
    EXPECT_EQ(player.plays()[1].wav, namedWav("Glass"));
    EXPECT_EQ(player.plays()[1].volume, 1.0);
    EXPECT_EQ(player.plays()[2].wav, MagicChime::wavData());
    EXPECT_EQ(player.plays()[2].volume, 1.0);
    // The chime is built once.
    EXPECT_EQ(player.plays()[3].wav.constData(), player.plays()[2].wav.constData());
    // The new chime replaced the old one; the death sound and "Glass" have their own slots.
    EXPECT_FALSE(player.plays()[2].playing());
    EXPECT_TRUE(player.plays()[3].playing());
    // Three clips started after the death sound, and none of them stopped it.
    EXPECT_TRUE(player.plays()[0].playing());
}

TEST_F(SessionFeedbackTest, DeathSoundsAreRebuiltAtEveryEnd)
{
    feedback.sessionEnded(failed(1500, FailureReason::gaveUp));
    feedback.sessionEnded(failed(1500, FailureReason::gaveUp));
    ASSERT_EQ(player.plays().size(), 2u);
    EXPECT_EQ(player.plays()[0].wav, player.plays()[1].wav);
    // Equal content in different buffers means that the samples were built again. The fake still
    // holds both clips, so the addresses differ for that reason and cannot be one block of memory
    // used twice.
    EXPECT_NE(player.plays()[0].wav.constData(), player.plays()[1].wav.constData());
    // A new death sound does stop the previous one, since they share a slot.
    EXPECT_FALSE(player.plays()[0].playing());
}

// The player turns down both clips, yet the end note is still posted: notes do not depend on the
// sound having started. The single post comes from the session end, as a beep posts nothing.
TEST_F(SessionFeedbackTest, ARefusedClipIsSilentlyDropped)
{
    player.setRefusing(true);
    feedback.countdownBeep(6);
    feedback.sessionEnded(completed(1500, TreeSpecies::elder));
    EXPECT_EQ(player.playingCount(), 0);
    EXPECT_EQ(center.posts().size(), 1u);
}

namespace {

struct NoteCase
{
    const char* name;
    // Holds the event to trigger, so one test body serves both starts and ends.
    std::function<void(SessionFeedback&)> act;
    QString identifier;
    QString title;
    QString body;
};

} // namespace

class SessionFeedbackNoteTest : public SessionFeedbackTest, public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P(SessionFeedbackNoteTest, PostsTheNote)
{
    const NoteCase& c = GetParam();
    c.act(feedback);
    ASSERT_EQ(center.posts().size(), 1u);
    const auto& post = center.posts()[0];
    EXPECT_EQ(post.identifier, c.identifier);
    EXPECT_EQ(post.title, c.title);
    EXPECT_EQ(post.body, c.body);
    // The note itself is silent, because the sound for the same event goes through the clip
    // player. It is not time sensitive either.
    EXPECT_FALSE(post.playsSound);
    EXPECT_FALSE(post.timeSensitive);
}

// Lengths are cut to whole minutes and zero parts are left out: 3600 s reads "1 h", 5400 s "1 h 30
// min", and 1554 s, which is 25.9 minutes, "25 min". 1e300 s saturates at 2147483647 minutes,
// which is 35791394 * 60 + 7. The negative case stops at -2147483648, and since integer division
// truncates towards zero, both of its parts are negative: -35791394 h and -8 min.
INSTANTIATE_TEST_SUITE_P(
    Notes, SessionFeedbackNoteTest,
    ::testing::Values(
        NoteCase{"start", [](SessionFeedback& f) { f.sessionStarted(25, true); }, started,
                 QStringLiteral("Focus session started 🌱"),
                 QStringLiteral("Stay focused for 25 min. Your tree grows while you work.")},
        NoteCase{"gaveUp", [](SessionFeedback& f) { f.sessionEnded(failed(3600, FailureReason::gaveUp)); }, ended,
                 QStringLiteral("Your tree didn't make it"), QStringLiteral("You gave up on a 1 h session.")},
        NoteCase{"leftApps",
                 [](SessionFeedback& f) { f.sessionEnded(failed(3600, FailureReason::leftAllowedApps)); }, ended,
                 QStringLiteral("Your tree didn't make it"),
                 QStringLiteral("You left your allowed apps for too long.")},
        NoteCase{"completed", [](SessionFeedback& f) { f.sessionEnded(completed(5400, TreeSpecies::pine)); }, ended,
                 QStringLiteral("Your tree has grown! 🌳"), QStringLiteral("1 h 30 min of focus.")},
        NoteCase{"elder", [](SessionFeedback& f) { f.sessionEnded(completed(1500, TreeSpecies::elder)); }, ended,
                 QStringLiteral("Your Ancient Elder has awakened! ✨"),
                 QStringLiteral("25 min of focus. A legendary tree.")},
        NoteCase{"plannedMinutesTruncate", [](SessionFeedback& f) { f.sessionEnded(completed(1554)); }, ended,
                 QStringLiteral("Your tree has grown! 🌳"), QStringLiteral("25 min of focus.")},
        // A hand-edited stored state: the minutes saturate instead of overflowing.
        NoteCase{"absurdLength", [](SessionFeedback& f) { f.sessionEnded(completed(1e300)); }, ended,
                 QStringLiteral("Your tree has grown! 🌳"), QStringLiteral("35791394 h 7 min of focus.")},
        NoteCase{"absurdNegativeLength",
                 [](SessionFeedback& f) { f.sessionEnded(failed(-1e300, FailureReason::gaveUp)); }, ended,
                 QStringLiteral("Your tree didn't make it"),
                 QStringLiteral("You gave up on a -35791394 h -8 min session.")}),
    [](const auto& info) { return std::string(info.param.name); });

// sessionEnded() acts only on completed and failed states. Running, paused and idle ones pass
// through without a sound or a note, so a caller may hand them in without filtering first.
TEST_F(SessionFeedbackTest, ActiveAndIdleStatesPostAndPlayNothing)
{
    feedback.sessionEnded(TimerState::running(planned(1500), Instant(1.8e9 + 1500)));
    feedback.sessionEnded(TimerState::paused(planned(1500), 700));
    feedback.sessionEnded(TimerState::idle());
    EXPECT_TRUE(player.plays().empty());
    EXPECT_TRUE(center.posts().empty());
}
