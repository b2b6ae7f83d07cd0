/*
 * Tests the sound settings tab against a real MusicController whose audio engine, output,
 * scheduler and player app are fakes. Changes are sent both ways: clicks and typing in the tab
 * must reach the controller, and changes made on the controller must show in the tab without being
 * written back altered. Tests that need a certain starting source, mode or set of bands store it
 * in the defaults before make(), which builds the controller, starts it and then puts the tab over
 * it. Timed endings and playlist answers happen when a test triggers them.
 */
#include "support/WrenTest.h"

#include "Features/Focus/SoundControl/FakePlaylistPlayer.h"
#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeReduceMotionSource.h"
#include "support/FakeScheduler.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Settings/MusicPlaylistPicker.h"
#include "Features/Settings/SoundRow.h"
#include "Features/Settings/SoundSettings.h"
#include "Features/Settings/SoundscapeComboBox.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/SegmentedControl.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/UserDefaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

class SoundSettingsTest : public testing::Test
{
protected:
    ~SoundSettingsTest() override
    {
        // The tab refers to the controller, so it goes first. The player app goes with the
        // controller, and `m_player` must not be used after that.
        m_view.reset();
        m_music.reset();
    }

    /// The tab over a controller built as the app builds it, with a recording player app.
    SoundSettings& make()
    {
        auto player = std::make_unique<test::FakePlaylistPlayer>();
        // Kept before ownership moves to the controller, so tests can read the recorded calls and
        // answer playlist requests.
        m_player = player.get();
        m_music = std::make_unique<MusicController>(
            m_defaults,
            [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                // The fake engine takes the render callback in place of a real audio device.
                return std::make_unique<test::FakeAudioEngine>(std::move(render));
            },
            m_output, m_motion, m_scheduler, std::move(player));
        // Started before the tab is built, so the tab reads its first values from a running
        // controller.
        m_music->start();
        m_view = std::make_unique<SoundSettings>(*m_music);
        return *m_view;
    }

    /// Sound plays for a running 25-minute session.
    void startSessionSound()
    {
        m_music->setEnabled(true);
        // The two instants are 1,500 seconds apart, which is the planned 25 minutes, so the
        // running state ends exactly when the session should.
        const PlannedSession planned(QUuid::createUuid(), Instant::fromUnixSeconds(1'800'000'000), 25 * 60.0);
        m_music->sessionStateChanged(TimerState::running(planned, Instant::fromUnixSeconds(1'800'001'500)));
        // Inside a helper an ASSERT returns from the helper, not from the test that called it.
        ASSERT_TRUE(m_music->isSessionPlaying());
    }

    // Asks whether the widget would be seen if the tab were shown. These tests never open the tab,
    // so plain isVisible() would be false throughout.
    bool shown(const QWidget* widget) const { return widget->isVisibleTo(m_view.get()); }

    static QStringList titles(const QList<SoundRow*>& rows)
    {
        QStringList result;
        for (const SoundRow* row : rows)
            result.append(row->title());
        return result;
    }

    // The defaults and fakes are declared ahead of the controller that is built on them, so they
    // outlive it.
    UserDefaults m_defaults;
    test::FakeScheduler m_scheduler;
    test::FakeAudioOutputSource m_output;
    test::FakeReduceMotionSource m_motion;
    // Owned by the controller; null until make() has run.
    test::FakePlaylistPlayer* m_player = nullptr;
    std::unique_ptr<MusicController> m_music;
    std::unique_ptr<SoundSettings> m_view;
};

struct SourceModeCase
{
    const char* name;
    MusicSource source;
    SoundMode mode;
    // Titles of the visible sound rows, top to bottom; empty for the player apps.
    QStringList rows;
    bool musicPart;
    bool spotifyPart;
};

class SoundSourceModeTest : public SoundSettingsTest, public testing::WithParamInterface<SourceModeCase>
{
};

TEST_P(SoundSourceModeTest, ShowsTheRowsOfItsSourceAndMode)
{
    SoundSettings& view = make();
    // Both are set after the tab exists, so the rows have to follow later changes and not just the
    // values they were built with.
    m_music->setMode(GetParam().mode);
    m_music->setSource(GetParam().source);
    const bool generated = GetParam().source == MusicSource::generated;

    // The segment's index is the enum's number, so the order of the segments and of MusicSource
    // must stay in step.
    EXPECT_EQ(view.sourcePicker()->currentIndex(), int(GetParam().source));
    EXPECT_EQ(titles(view.visibleRows()), GetParam().rows);
    EXPECT_EQ(shown(view.generatedPart()), generated);
    EXPECT_EQ(shown(view.musicPart()), GetParam().musicPart);
    EXPECT_EQ(shown(view.spotifyPart()), GetParam().spotifyPart);
    // Shuffle, the playlist sample and the player note belong to the player apps only; volume is always there.
    EXPECT_EQ(shown(view.shuffleToggle()), !generated);
    EXPECT_EQ(shown(view.testButton()), !generated);
    EXPECT_TRUE(shown(view.volumeSlider()));
    EXPECT_TRUE(shown(view.headphonesToggle()));
}

// By session length there is one row per band, shortest first.
const QStringList kSoundBandTitles{"Under 20 min", "20 to 45 min", "45 to 90 min", "90 min or more"};

// The music case runs by session length and still expects no sound rows: the mode counts for
// generated sound alone.
INSTANTIATE_TEST_SUITE_P(
    Sources, SoundSourceModeTest,
    testing::Values(
        SourceModeCase{"generatedSingle", MusicSource::generated, SoundMode::single, {"Sound"}, false, false},
        SourceModeCase{"generatedByLength", MusicSource::generated, SoundMode::byLength, kSoundBandTitles, false,
                       false},
        SourceModeCase{"music", MusicSource::appleMusic, SoundMode::byLength, {}, true, false},
        SourceModeCase{"spotify", MusicSource::spotify, SoundMode::single, {}, false, true}),
    [](const testing::TestParamInfo<SourceModeCase>& info) { return std::string(info.param.name); });

TEST_F(SoundSettingsTest, PickersWriteTheControllerAndShowItsTexts)
{
    SoundSettings& view = make();
    EXPECT_EQ(view.sourcePicker()->label(), QStringLiteral("Play"));
    EXPECT_EQ(view.sourcePicker()->button(1)->text(), QStringLiteral("Music"));
    EXPECT_EQ(view.modePicker()->button(1)->text(), QStringLiteral("By session length"));

    // Each click goes in at the tab and is read back from the controller, so a picker that merely
    // changes its own look fails.
    view.modePicker()->button(1)->click();
    EXPECT_EQ(m_music->mode(), SoundMode::byLength);
    view.sourcePicker()->button(2)->click();
    EXPECT_EQ(m_music->source(), MusicSource::spotify);
    QTest::keyClicks(view.spotifyField(), QStringLiteral("x"));
    // The link is stored as typed, keystroke by keystroke, even while it isn't a usable link yet.
    EXPECT_EQ(m_music->spotifyLink(), QStringLiteral("x"));
    view.shuffleToggle()->click();
    // One click turns shuffle off and the animations option on, so this also pins their starting
    // values: on and off.
    EXPECT_FALSE(m_music->shuffle());
    view.animationsToggle()->click();
    EXPECT_TRUE(m_music->offWithReduceMotion());
    EXPECT_EQ(view.animationsToggle()->text(), QStringLiteral("When animations are turned off"));
}

TEST_F(SoundSettingsTest, BandRowsSitOnTheirOwnSlots)
{
    // The four band rows are visible in this mode only. It is stored before make(), so the
    // controller starts in it.
    m_defaults.set(QStringLiteral("music.mode"), QStringLiteral("byLength"));
    SoundSettings& view = make();
    SoundBands bands;
    // Four different sounds, so a row tied to the wrong slot can't pass by chance.
    bands.scapes = {Soundscape::jazz, Soundscape::whiteNoise, Soundscape::piano, Soundscape::rain};
    m_music->setBands(bands);
    const QList<SoundRow*> rows = view.visibleRows();
    ASSERT_EQ(rows.size(), 4);
    for (int band = 0; band < 4; ++band)
        EXPECT_EQ(rows[band]->scape(), bands.scapes[size_t(band)]) << band;
    EXPECT_EQ(rows[1]->detailLabel()->text(), detail(Soundscape::whiteNoise));

    // Choosing in the third row changes only the third slot.
    SoundscapeComboBox& picker = *rows[2]->picker();
    // The picker's headers take up rows too, so a sound's row has to be looked up and can't be
    // taken from its enum value.
    const int cinematic = picker.rowOf(Soundscape::cinematic);
    // QComboBox emits `activated` for a user's choice but not for setCurrentIndex(), so the test
    // emits it to act as the user.
    picker.setCurrentIndex(cinematic);
    Q_EMIT picker.activated(cinematic);
    bands.scapes[2] = Soundscape::cinematic;
    EXPECT_EQ(m_music->bands(), bands);
    // The sound outside the bands is stored separately, and choosing in a band row must leave it
    // alone.
    EXPECT_EQ(m_music->soundscape(), Soundscape::rain);
}

TEST_F(SoundSettingsTest, PickerGroupsTheScapesUnderHeadersAndIsSetByScape)
{
    SoundscapeComboBox picker;
    // Three headers and twelve sounds. With headers at rows 0, 4 and 11, the groups hold 3, 6 and
    // 3 sounds.
    ASSERT_EQ(picker.count(), 15);
    // The cast isn't checked at run time; it relies on the picker keeping QComboBox's standard
    // item model.
    auto* items = static_cast<QStandardItemModel*>(picker.model());
    for (int row : {0, 4, 11}) {
        // A disabled item can't be chosen, which keeps a header from ever becoming the selected
        // sound.
        EXPECT_FALSE(items->item(row)->isEnabled()) << row;
        EXPECT_TRUE(items->item(row)->font().bold()) << row;
    }
    EXPECT_EQ(picker.itemText(0), QStringLiteral("Nature"));
    EXPECT_EQ(picker.itemText(3), QStringLiteral("Ambient pads"));
    EXPECT_EQ(picker.itemText(4), QStringLiteral("Music"));
    EXPECT_EQ(picker.itemText(11), QStringLiteral("Noise"));
    EXPECT_EQ(picker.itemText(12), QStringLiteral("Brown noise"));
    // A round trip through every sound: one missing from the picker, or mapped to a header's row,
    // would come back different.
    for (Soundscape scape : allSoundscapes) {
        picker.setScape(scape);
        EXPECT_EQ(picker.scape(), scape) << toString(scape).toStdString();
    }
}

TEST_F(SoundSettingsTest, SampleButtonsFollowTheSampledScapeAndStepAsideForSessionSound)
{
    m_defaults.set(QStringLiteral("music.mode"), QStringLiteral("byLength"));
    SoundBands bands;
    // Forest is in the first two bands on purpose, to see two rows react to one sample.
    bands.scapes = {Soundscape::forest, Soundscape::forest, Soundscape::ambient, Soundscape::rain};
    // Bands are kept in the defaults in their raw form, so they are converted before they are
    // stored.
    m_defaults.set(QStringLiteral("music.bands"), bands.rawValues());
    SoundSettings& view = make();
    const QList<SoundRow*> rows = view.visibleRows();
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(rows[0]->scape(), Soundscape::forest);

    rows[0]->sampleButton()->click();
    // The sample is tracked by its sound and not by the row that started it, which is why the
    // second row reacts as well.
    EXPECT_EQ(m_music->previewScape(), Soundscape::forest);
    // Both rows on the sampled scape show "stop"; the others don't.
    EXPECT_TRUE(rows[0]->showsStop());
    EXPECT_TRUE(rows[1]->showsStop());
    EXPECT_FALSE(rows[2]->showsStop());
    EXPECT_EQ(rows[1]->sampleButton()->toolTip(), QStringLiteral("Stop"));

    // Another scape in a row during the sample: the sample goes on, that row offers to play again.
    SoundscapeComboBox& picker = *rows[1]->picker();
    picker.setCurrentIndex(picker.rowOf(Soundscape::lofi));
    Q_EMIT picker.activated(picker.rowOf(Soundscape::lofi));
    EXPECT_FALSE(rows[1]->showsStop());
    // Choosing in a row changes that band and nothing else; the sample goes on with the sound it
    // was started with.
    EXPECT_EQ(m_music->previewScape(), Soundscape::forest);
    EXPECT_EQ(rows[1]->sampleButton()->toolTip(), QStringLiteral("Play a sample"));

    // The sample ends by itself.
    m_scheduler.advance(12'000);
    EXPECT_EQ(m_music->previewScape(), std::nullopt);
    EXPECT_FALSE(rows[0]->showsStop());

    // A sample must not play over a session's sound, so every sample button is disabled. That
    // includes the playlist one, though it is hidden while the sound is generated.
    startSessionSound();
    for (const SoundRow* row : rows)
        EXPECT_FALSE(row->sampleButton()->isEnabled());
    EXPECT_FALSE(view.testButton()->isEnabled());
}

TEST_F(SoundSettingsTest, PlaylistTestWithoutANameShowsTheProblemAndStartsNothing)
{
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    SoundSettings& view = make();
    // No problem is shown on opening, although the playlist name is still missing; it takes a
    // click to bring it up.
    EXPECT_FALSE(shown(view.problemRow()));
    EXPECT_EQ(view.testButton()->text(), QStringLiteral("Play a sample"));

    view.testButton()->click();
    EXPECT_TRUE(shown(view.problemRow()));
    EXPECT_EQ(view.problemRow()->text(), QStringLiteral("Choose a playlist first (Settings > Sound)."));
    // Plain text, so a message that contains "<" or "&" is shown as it is and not read as markup.
    EXPECT_EQ(view.problemRow()->label()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(m_music->isTestingPlaylist());
    // filter() matches any recorded call that contains "start", so this catches a start whatever
    // arguments were recorded with it.
    EXPECT_TRUE(m_player->calls.filter(QStringLiteral("start")).isEmpty());

    // With a name the test runs and the button offers to stop it.
    QTest::keyClicks(view.playlistPicker()->nameField(), QStringLiteral("Deep Work"));
    view.testButton()->click();
    EXPECT_TRUE(m_music->isTestingPlaylist());
    EXPECT_EQ(view.testButton()->text(), QStringLiteral("Stop sample"));
}

TEST_F(SoundSettingsTest, LoadingPlaylistsFillsTheMenuWithPlainNames)
{
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    SoundSettings& view = make();
    MusicPlaylistPicker& picker = *view.playlistPicker();
    // Holds the answer back until answerPlaylists(), so the loading state in between can be
    // checked.
    m_player->holdPlaylists = true;
    EXPECT_EQ(picker.loadButton()->text(), QStringLiteral("Load my playlists"));

    picker.loadButton()->click();
    EXPECT_EQ(picker.loadButton()->text(), QStringLiteral("Loading…"));
    // Disabled while a request is pending, so a second click can't start another.
    EXPECT_FALSE(picker.loadButton()->isEnabled());

    m_player->answerPlaylists(QStringList{"Focus <b>", "Rock & Roll"});
    // Once the names have arrived, the menu button takes the load button's place.
    EXPECT_FALSE(shown(picker.loadButton()));
    EXPECT_TRUE(shown(picker.playlistsButton()));
    const QList<QAction*> actions = picker.playlistsMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // iconText() is the action's text with mnemonic markers removed, so a properly doubled "&&"
    // comes back as one "&".
    EXPECT_EQ(actions[0]->iconText(), QStringLiteral("Focus <b>"));
    // A menu reads "&" as a mnemonic unless doubled; the name must read as it is.
    EXPECT_EQ(actions[1]->iconText(), QStringLiteral("Rock & Roll"));
    actions[1]->trigger();
    // The controller must get the name itself and not the menu's escaped text, or the player would
    // be asked for "Rock && Roll".
    EXPECT_EQ(m_music->appleMusicPlaylist(), QStringLiteral("Rock & Roll"));
    EXPECT_EQ(picker.nameField()->text(), QStringLiteral("Rock & Roll"));
}

struct FailedLoadCase
{
    const char* name;
    // Either the list of names or a problem. An empty list counts as a failure too, since it
    // leaves nothing to choose from.
    std::variant<QStringList, PlayerProblem> answer;
    QString message;
};

class FailedPlaylistLoadTest : public SoundSettingsTest, public testing::WithParamInterface<FailedLoadCase>
{
};

TEST_P(FailedPlaylistLoadTest, KeepsTheButtonAndShowsTheProblem)
{
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    SoundSettings& view = make();
    m_player->holdPlaylists = true;
    view.playlistPicker()->loadButton()->click();
    m_player->answerPlaylists(GetParam().answer);

    EXPECT_TRUE(shown(view.playlistPicker()->loadButton()));
    // Enabled again after the failed load, so the user can retry.
    EXPECT_TRUE(view.playlistPicker()->loadButton()->isEnabled());
    EXPECT_FALSE(shown(view.playlistPicker()->playlistsButton()));
    EXPECT_EQ(view.problemRow()->text(), GetParam().message);
    EXPECT_TRUE(shown(view.problemRow()));
}

// The first case takes its text from PlayerProblem, so it checks that an empty list is treated as
// a failed load without fixing the wording. The second spells its message out.
INSTANTIATE_TEST_SUITE_P(
    Answers, FailedPlaylistLoadTest,
    testing::Values(FailedLoadCase{"none", QStringList(), PlayerProblem::failed(QStringLiteral("Music")).message()},
                    FailedLoadCase{"notInstalled", PlayerProblem::notInstalled(QStringLiteral("Music")),
                                   QStringLiteral("Music isn't installed on this computer.")}),
    [](const testing::TestParamInfo<FailedLoadCase>& info) { return std::string(info.param.name); });

TEST_F(SoundSettingsTest, VolumeAndTextsShowOutsideChangesWithoutWritingBack)
{
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("appleMusic"));
    SoundSettings& view = make();
    // In percent, as a screen reader reads it out.
    EXPECT_EQ(view.volumeSlider()->maximum(), 100);
    // The slider shows the volume times 100, so it starts at 60 for a volume of 0.6.
    EXPECT_EQ(view.volumeSlider()->value(), 60);
    view.volumeSlider()->setValue(25);
    EXPECT_DOUBLE_EQ(m_music->volume(), 0.25);

    // A volume between the slider's steps stays exactly as the controller has it.
    m_music->setVolume(0.3337);
    // 0.3337 is 33.37 percent, and the slider can only stand at 33. If moving it here wrote back,
    // the controller would drop to 0.33.
    EXPECT_EQ(view.volumeSlider()->value(), 33);
    EXPECT_DOUBLE_EQ(m_music->volume(), 0.3337);

    QLineEdit& name = *view.playlistPicker()->nameField();
    QTest::keyClicks(&name, QStringLiteral("Lofi"));
    // Typing in the middle exposes a needless rewrite: setText() moves the cursor to the end,
    // which would be 5 here instead of 3.
    name.setCursorPosition(2);
    QTest::keyClicks(&name, QStringLiteral("-"));
    EXPECT_EQ(m_music->appleMusicPlaylist(), QStringLiteral("Lo-fi"));
    EXPECT_EQ(name.cursorPosition(), 3); // the echo of the keystroke leaves the cursor alone

    m_music->setAppleMusicPlaylist(QStringLiteral("Evening"));
    // A name that differs from the field's text comes from outside and does replace it.
    EXPECT_EQ(name.text(), QStringLiteral("Evening"));

    m_music->setEnabled(true);
    EXPECT_TRUE(view.enabledToggle()->isChecked());
    m_music->setPausesOnHeadphoneRemoval(false);
    EXPECT_FALSE(view.headphonesToggle()->isChecked());
}

} // namespace
} // namespace wren
