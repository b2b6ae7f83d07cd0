/*
 * Checks that the sound button and its popover tell the truth about the background sound, in the
 * icon, the status text and the names a screen reader gets. One test puts the causes of a status
 * text in order as plain values. The fixture's tests share one MusicController with the button and
 * pass it the session's state by hand, since nothing else does. The last two build a controller
 * from fakes, so that an engine or a playlist player can fail on demand. State runs from the
 * controller to the button and popover; only the user's own moves run the other way.
 */
#include "Features/Focus/Timer/SoundButton.h"

#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/SoundControl/FakePlaylistPlayer.h"
#include "Features/Focus/Timer/SoundPopover.h"
#include "Features/Focus/Timer/SoundStatus.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/UserDefaults.h"
#include "support/AccessibleTree.h"
#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeReduceMotionSource.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>

#include <cstdio>
#include <cstdlib>

namespace wren::test {

// Several rows set lower causes along with the one that should win, so a wrong order gives a wrong
// text. The third row, for instance, also has a problem and no output, yet must name the
// headphones.
TEST(SoundStatus, OffWinsThenHeadphonesThenTheProblemThenNoOutputThenTheSource)
{
    const std::optional<PlayerProblem> problem = PlayerProblem::notInstalled(QStringLiteral("Spotify"));
    const QString summary = QStringLiteral("Music: Deep Work");
    const QString off = QStringLiteral("Off. Choose the sound in Settings \u203a Sound.");
    const QString headphones =
        QStringLiteral("Paused: headphones were removed. Resume the session to turn it back on.");
    // The inputs in order of precedence, then the text expected for them.
    struct Row
    {
        bool enabled;
        bool muted;
        std::optional<PlayerProblem> problem;
        bool noOutput;
        QString text;
    };
    const QString noOutput = QStringLiteral("No sound output");
    const Row rows[] = {
        {false, true, problem, true, off},
        {false, false, std::nullopt, false, off},
        {true, true, problem, true, headphones},
        {true, false, problem, true, problem->message()},
        {true, false, std::nullopt, true, noOutput},
        {true, false, std::nullopt, false, summary},
    };
    for (const Row& row : rows) {
        // Names the failing row by its text, because the rows have no names of their own.
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(SoundStatus::text(row.enabled, row.muted, row.problem, row.noOutput, summary), row.text);
    }
}

class SoundButtonTest : public FocusScreenFixture
{
protected:
    // The same controller the button is built on, so a test can change it behind the button's
    // back.
    MusicController& music() const { return *m_services.music; }

    // The window takes over the button, so the reference is good for as long as that window
    // exists.
    SoundButton& makeButton()
    {
        auto* button = new SoundButton(music());
        showInWindow(button, 60, 40);
        return *button;
    }
};

TEST_F(SoundButtonTest, TheIconFollowsOnlyWhetherSoundPlaysForTheSession)
{
    SoundButton& button = makeButton();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Background sound"));
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.slash"));

    // Switching the sound on isn't playing it: with no session running, the icon has to stay
    // crossed out.
    button.popover().enabledBox().click();
    EXPECT_TRUE(music().isEnabled());
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.slash"));

    // The quiet services never tell the controller about sessions; the test does.
    controller().start(25, false);
    music().sessionStateChanged(controller().state());
    ASSERT_TRUE(music().isSessionPlaying());
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.wave.2.fill"));
}

TEST_F(SoundButtonTest, AReaderHearsWhatTheIconShowsAndFindsTheOpenPopoverUnderTheButton)
{
    SoundButton& button = makeButton();
    // The interface is fetched once and asked again after each change, so its answers have to be
    // current rather than stored when it was made.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Background sound, not playing"));
    music().setEnabled(true);
    controller().start(25, false);
    music().sessionStateChanged(controller().state());
    ASSERT_TRUE(music().isSessionPlaying());
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Background sound, playing"));
    // The popover exists already as a child widget, but while it is closed a reader must not find
    // it.
    EXPECT_EQ(face->childCount(), 0);

    // Opened by the reader's press: the popup is the button's child, and the walk from the window reaches it.
    ASSERT_NE(face->actionInterface(), nullptr);
    // Opens the popover through the accessibility interface, the way a reader does, rather than
    // with click().
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(button.isOpen());
    EXPECT_TRUE(face->state().expanded);
    ASSERT_EQ(face->childCount(), 1);
    QAccessibleInterface* dialog = face->child(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->object(), &button.popover());
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    // The link has to hold in both directions: from the button down to the dialog, and from the
    // dialog back up with the right index. A reader walks either way.
    ASSERT_NE(dialog->parent(), nullptr);
    EXPECT_EQ(dialog->parent()->object(), &button);
    EXPECT_EQ(face->indexOfChild(dialog), 0);
    // Searches from the window down, so it succeeds only if each step of the tree on the way to
    // the slider is joined up.
    EXPECT_NE(AccessibleTree::find(*button.window(), QAccessible::Slider, QStringLiteral("Volume")), nullptr);
    button.popover().close();
    EXPECT_EQ(face->childCount(), 0);
}

TEST_F(SoundButtonTest, TheFirstButtonOfAProcessHasItsPopoverAsADialogUnderItToo)
{
    // A reader's interface is made once for each object and kept, and the first popover is made while the first
    // button is: only a process of its own, with no button made before, shows that first one.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // This style starts the test program anew for the child and runs only this test in it, which
    // gives a process where no button was made before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, whose failed expectations wouldn't reach this process. The
    // verdict travels as the exit code instead: 0 if the open popover is a dialog under the
    // button, 1 if not.
    EXPECT_EXIT(
        {
            SoundButton& button = makeButton();
            button.click();
            QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&button.popover());
            const bool underButton = button.isOpen() && dialog && dialog->role() == QAccessible::Dialog
                && dialog->parent() && dialog->parent()->object() == &button;
            std::fprintf(stderr, "popover role %d\n", dialog ? int(dialog->role()) : -1);
            // `_Exit` runs no destructor: the child's own data folder would be left in the temporary folder.
            m_dir.remove();
            std::_Exit(underButton ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(SoundButtonTest, OnlyTheUsersMovesWriteAndTheControllerShowsThrough)
{
    SoundButton& button = makeButton();
    SoundPopover& popover = button.popover();
    // The slider counts in percent and the controller in fractions, so 50 has to arrive as 0.5.
    popover.volumeSlider().setValue(50); // percent
    EXPECT_DOUBLE_EQ(music().volume(), 0.5);

    int writes = 0;
    // Connected after the slider's own move above, so only the change made below is counted. A
    // second signal would mean the popover had sent the value back.
    QObject::connect(&music(), &MusicController::volumeChanged, &popover, [&] { ++writes; });
    music().setVolume(0.25);
    EXPECT_EQ(popover.volumeSlider().value(), 25);
    EXPECT_EQ(writes, 1); // the slider's move was not written back
    music().setEnabled(true);
    EXPECT_TRUE(popover.enabledBox().isChecked());
}

TEST_F(SoundButtonTest, APlaylistNameShowsAsPlainText)
{
    SoundButton& button = makeButton();
    music().setEnabled(true);
    music().setSource(MusicSource::appleMusic);
    // A name that would show as a bold x if the label took it for markup.
    music().setAppleMusicPlaylist(QStringLiteral("<b>x</b>"));
    QLabel& status = button.popover().statusLabel();
    // A QLabel left to itself guesses whether its text is rich. The fixed format makes it show the
    // tags as they were typed.
    EXPECT_EQ(status.textFormat(), Qt::PlainText);
    EXPECT_EQ(status.text(), QStringLiteral("Music: <b>x</b>"));
}

TEST_F(SoundButtonTest, ClickingTogglesThePopoverBelowTheButton)
{
    SoundButton& button = makeButton();
    EXPECT_FALSE(button.isOpen());
    button.click();
    ASSERT_TRUE(button.isOpen());
    EXPECT_EQ(button.popover().parentWidget(), &button);
    // A popup's geometry is in screen coordinates, so the button's lower edge is mapped to them
    // first. A gap between the two is allowed, an overlap isn't.
    EXPECT_GE(button.popover().geometry().top(), button.mapToGlobal(QPoint(0, button.height())).y());
    button.popover().close(); // what a click outside does
    EXPECT_FALSE(button.isOpen());
}

TEST(SoundButtonNoOutputTest, AFailedStartShowsTheProblemLookAndNoSoundOutput)
{
    UserDefaults defaults;
    // Written before the controller is built and started, so the sound is on from the outset.
    defaults.set(QStringLiteral("music.enabled"), true);
    // The fakes are declared before the controller that is given them, so they are destroyed after
    // it.
    FakeAudioOutputSource outputs;
    FakeReduceMotionSource motion;
    FakeScheduler scheduler;
    MusicController music(
        defaults,
        [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            auto engine = std::make_unique<FakeAudioEngine>(std::move(render));
            engine->failure = QStringLiteral("no audio output");
            return engine;
        },
        outputs, motion, scheduler, nullptr);
    // Starting the controller shows no problem yet; that comes when a session asks for sound and
    // the engine can't start.
    music.start();
    SoundButton button(music);
    EXPECT_FALSE(button.showsProblem());

    const PlannedSession session(QUuid::createUuid(), Instant::fromUnixSeconds(1'800'000'000), 25 * 60.0);
    // The end is the start plus the planned 25 minutes, so the whole session is still ahead.
    music.sessionStateChanged(TimerState::running(session, Instant::fromUnixSeconds(1'800'000'000 + 25 * 60)));
    // The crossed-out icon alone would look like sound that is merely off; showsProblem() is what
    // tells the two apart.
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.slash"));
    EXPECT_TRUE(button.showsProblem());
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, no sound output"));
    EXPECT_EQ(button.popover().statusLabel().text(), QStringLiteral("No sound output"));

    // A screen reader meets the popup as a dialog that says so.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&button.popover());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Sound"));
    EXPECT_EQ(dialog->text(QAccessible::Description), QStringLiteral("No sound output"));
}

// Whatever the player reports must reach the icon, the spoken name and the status text together,
// and be taken back once the player is well again.
TEST(SoundButtonPlayerTest, APlayerThatFailedQuitOrHangsIsNeverSaidToPlay)
{
    UserDefaults defaults;
    defaults.set(QStringLiteral("music.enabled"), true);
    defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    FakeAudioOutputSource outputs;
    FakeReduceMotionSource motion;
    FakeScheduler scheduler;
    auto owned = std::make_unique<FakePlaylistPlayer>();
    // Taken before the player is moved into the controller, which owns it from then on. The
    // reference stays good only while the controller keeps the player.
    FakePlaylistPlayer& player = *owned;
    MusicController music(
        defaults,
        [](AudioEngine::RenderCallback render) { return std::make_unique<FakeAudioEngine>(std::move(render)); },
        outputs, motion, scheduler, std::move(owned));
    music.start();
    SoundButton button(music);
    const PlannedSession session(QUuid::createUuid(), Instant::fromUnixSeconds(1'800'000'000), 25 * 60.0);
    music.sessionStateChanged(TimerState::running(session, Instant::fromUnixSeconds(1'800'000'000 + 25 * 60)));
    // Compares the whole list, so a second start or any other extra call would fail too.
    ASSERT_EQ(player.calls, QStringList{QStringLiteral("start appleMusic Focus")});
    ASSERT_TRUE(music.isSessionPlaying());
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, playing"));

    const PlayerProblem problems[] = {
        PlayerProblem::failed(QStringLiteral("Rhythmbox")),       // it failed, or quit
        PlayerProblem::notAnswering(QStringLiteral("Rhythmbox")), // it hangs
        PlayerProblem::notInstalled(QStringLiteral("Rhythmbox")),
    };
    for (const PlayerProblem& problem : problems) {
        SCOPED_TRACE(problem.message().toStdString());
        // The problems follow each other with no recovery between them, so each one has to replace
        // the text of the one before.
        player.report(problem);
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, not playing"));
        EXPECT_EQ(button.iconName(), QStringLiteral("speaker.slash"));
        EXPECT_TRUE(button.showsProblem());
        EXPECT_EQ(button.popover().statusLabel().text(), problem.message());
        EXPECT_TRUE(button.popover().statusLabel().text().contains(QStringLiteral("Rhythmbox")));
    }

    // Playing again once the player answers.
    player.report(std::nullopt);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, playing"));
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.wave.2.fill"));
    EXPECT_FALSE(button.showsProblem());
    EXPECT_EQ(button.popover().statusLabel().text(), QStringLiteral("Music: Focus"));

    // A resume that has to open the player again plays nothing for seconds: playing once the player says so.
    player.playsAtOnce = false;
    music.sessionStateChanged(TimerState::paused(session, 600.0));
    music.sessionStateChanged(TimerState::running(session, Instant::fromUnixSeconds(1'800'000'000 + 25 * 60)));
    // After a pause the player is asked to resume, not to start the playlist from the beginning.
    ASSERT_EQ(player.calls.last(), QStringLiteral("resume appleMusic"));
    // The session runs and the resume was sent, but neither counts as playing; only the player's
    // own report does.
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, not playing"));
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.slash"));
    player.reportPlays(true);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Background sound, playing"));
    EXPECT_EQ(button.iconName(), QStringLiteral("speaker.wave.2.fill"));
}

} // namespace wren::test
