/*
 * Builds the sound tab and binds its controls to the MusicController in both directions. The
 * constructor creates the widgets, connects user actions to the controller's setters and the
 * controller's change signals to the show functions, then runs the show functions to load the
 * stored values. The settings live in the controller, and the show functions read them again
 * whenever it reports a change. They set widgets with signals blocked, or through calls that don't
 * send the connected signal, so a refresh is not taken for a user's choice.
 */
#include "Features/Settings/SoundSettings.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Settings/MusicPlaylistPicker.h"
#include "Features/Settings/SoundRow.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TrackSlider.h"
#include "Features/Shared/UiColor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// In percent: a screen reader reads the position out as it is.
constexpr int kSoundVolumeSteps = 100;

/// A 14 px symbol in the secondary colour, beside the volume slider.
class SoundVolumeGlyph final : public QWidget
{
public:
    SoundVolumeGlyph(QString symbol, QWidget* parent) : QWidget(parent), m_symbol(std::move(symbol))
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Taking 1 px off each side of the 16 px box leaves 14 px for the symbol. The colour is
        // read from the palette while painting, so a changed palette shows at the next repaint.
        SymbolIcon::paint(painter, QRectF(rect()).adjusted(1, 1, -1, -1), m_symbol, UiColor::secondary(palette()));
    }

private:
    QString m_symbol;
};

// Makes an empty container with a vertical layout and hands the layout back through `layout`,
// whose old value is overwritten, so callers start with a null pointer. The container owns the
// layout, which adds no margin of its own.
QWidget* soundPart(QWidget* parent, QVBoxLayout*& layout)
{
    auto* part = new QWidget(parent);
    layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return part;
}

// Turns a volume of 0 to 1 into a slider position of 0 to 100: 0.354 gives 35.4 and rounds to 35,
// while 1.7 is clamped and gives 100.
int soundSliderPosition(double volume)
{
    const double steps = std::clamp(volume, 0.0, 1.0) * kSoundVolumeSteps;
    // NaN passes through the clamp because its comparisons are false, and it can't be rounded to a
    // position, so it becomes 0 here. Infinities were already clamped to an end of the range.
    return std::isfinite(steps) ? int(std::lround(steps)) : 0;
}

} // namespace

// A title's position is used both as an index into `allMusicSources` (when the user picks) and as
// the number of its MusicSource (in showSource). The three orders must agree, or a segment would
// select a source other than the one it names.
QStringList SoundSettings::sourceTitles()
{
    return {tr("Made by Wrenfold"), tr("Music"), tr("Spotify")};
}

// makeGeneratedPart creates one row per title and uses the title's position as the index into
// `SoundBands::scapes`, so the count and order here must match that list.
QStringList SoundSettings::bandTitles()
{
    return {tr("Under 20 min"), tr("20 to 45 min"), tr("45 to 90 min"), tr("90 min or more")};
}

SoundSettings::SoundSettings(MusicController& music, QWidget* parent) : QWidget(parent), m_music(music)
{
    setObjectName(QStringLiteral("soundSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    auto* play = new FormSection({}, this);
    m_enabled = new QCheckBox(tr("Play background sound during sessions"), play);
    m_enabled->setObjectName(QStringLiteral("soundEnabled"));
    play->addRow(m_enabled);
    play->addRow(
        FormSection::makeNote(tr("Starts when you plant, stops when you pause, and fades out when your tree finishes."),
                              TextStyle::callout, std::nullopt, play));
    layout->addWidget(play);

    auto* source = new FormSection(tr("Source"), this);
    m_source = new SegmentedControl(tr("Play"), sourceTitles(), source);
    m_source->setObjectName(QStringLiteral("soundSource"));
    source->addRow(m_source);
    // The make functions also fill member pointers such as m_mode, m_test and m_volume, so they
    // have to run before the connections further down use them. The parts for the sources are
    // built up front; showSource decides which are seen.
    m_generatedPart = makeGeneratedPart();
    source->addRow(m_generatedPart);
    // Two pointers to one widget: m_playlist keeps the picker's own type, and m_musicPart is what
    // showSource shows or hides alongside the other parts.
    m_musicPart = m_playlist = new MusicPlaylistPicker(music, source);
    source->addRow(m_musicPart);
    m_spotifyPart = makeSpotifyPart();
    source->addRow(m_spotifyPart);
    m_playerPart = makePlayerPart();
    source->addRow(m_playerPart);
    source->addRow(makeVolumeRow());
    layout->addWidget(source);

    auto* pause = new FormSection(tr("Pause the sound"), this);
    m_headphones = new QCheckBox(tr("When headphones are removed"), pause);
    m_headphones->setObjectName(QStringLiteral("pauseOnHeadphones"));
    pause->addRow(m_headphones);
    m_animations = new QCheckBox(tr("When animations are turned off"), pause);
    m_animations->setObjectName(QStringLiteral("offWithoutAnimations"));
    pause->addRow(m_animations);
    pause->addRow(FormSection::makeNote(
        tr("After headphones come out the sound stays off until they are back or you resume the session."),
        TextStyle::callout, std::nullopt, pause));
    layout->addWidget(pause);
    layout->addStretch();

    // clicked is sent for a click but not for setChecked, so showToggles can update these boxes
    // without calling the setters.
    connect(m_enabled, &QCheckBox::clicked, this, [this](bool on) { m_music.setEnabled(on); });
    connect(m_headphones, &QCheckBox::clicked, this, [this](bool on) { m_music.setPausesOnHeadphoneRemoval(on); });
    connect(m_animations, &QCheckBox::clicked, this, [this](bool on) { m_music.setOffWithReduceMotion(on); });
    connect(m_shuffle, &QCheckBox::clicked, this, [this](bool on) { m_music.setShuffle(on); });
    // An index outside the list is ignored. The check comes before the cast, since -1 as a size_t
    // would be a huge index.
    connect(m_source, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < int(allMusicSources.size()))
            m_music.setSource(allMusicSources[size_t(index)]);
    });
    // Segment 0 is one sound and segment 1 is by session length. showScapes maps the mode back in
    // the same way, so `allSoundModes` must keep that order.
    connect(m_mode, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < int(allSoundModes.size()))
            m_music.setMode(allSoundModes[size_t(index)]);
    });
    // textEdited is sent for typing and pasting but not for setText, so showSource can fill the
    // field without writing the link back. The link goes to the controller as it is typed,
    // finished or not.
    connect(m_spotify, &QLineEdit::textEdited, this, [this](const QString& link) { m_music.setSpotifyLink(link); });
    connect(m_test, &QPushButton::clicked, this, [this] { m_music.toggleTestPlaylist(); });
    // valueChanged is also sent for setValue, unlike a checkbox's clicked, which is why showVolume
    // has to block it. The cast matters: 35 / 100 in whole numbers would be 0 instead of 0.35.
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int value) { m_music.setVolume(double(value) / kSoundVolumeSteps); });

    // The tab is the receiver, so Qt drops these connections when it is destroyed, while the
    // controller lives on. Signals that share a show function need not be told apart, because that
    // function reads its whole group again.
    connect(&music, &MusicController::enabledChanged, this, &SoundSettings::showToggles);
    connect(&music, &MusicController::shuffleChanged, this, &SoundSettings::showToggles);
    connect(&music, &MusicController::pausesOnHeadphoneRemovalChanged, this, &SoundSettings::showToggles);
    connect(&music, &MusicController::offWithReduceMotionChanged, this, &SoundSettings::showToggles);
    connect(&music, &MusicController::musicSourceChanged, this, &SoundSettings::showSource);
    connect(&music, &MusicController::spotifyLinkChanged, this, &SoundSettings::showSource);
    connect(&music, &MusicController::modeChanged, this, &SoundSettings::showScapes);
    connect(&music, &MusicController::soundscapeChanged, this, &SoundSettings::showScapes);
    connect(&music, &MusicController::bandsChanged, this, &SoundSettings::showScapes);
    connect(&music, &MusicController::isTestingPlaylistChanged, this, &SoundSettings::showPlayerState);
    connect(&music, &MusicController::isSessionPlayingChanged, this, &SoundSettings::showPlayerState);
    connect(&music, &MusicController::playerProblemChanged, this, &SoundSettings::showPlayerState);
    connect(&music, &MusicController::volumeChanged, this, &SoundSettings::showVolume);
    // First fill, now that the widgets exist. showPlayerState needs no call here because
    // showSource ends with one.
    showToggles();
    showSource();
    showScapes();
    showVolume();
}

// Builds the part for generated sound: the mode picker, the single row and one row per band. Both
// kinds of row exist from the start and showScapes chooses between them, so a change of mode
// creates nothing.
QWidget* SoundSettings::makeGeneratedPart()
{
    QVBoxLayout* layout = nullptr;
    QWidget* part = soundPart(this, layout);
    layout->addWidget(
        FormSection::makeNote(tr("Everything is generated inside Wrenfold: no files, no accounts, works offline."),
                              TextStyle::callout, std::nullopt, part));
    auto* modeLine = new QHBoxLayout;
    modeLine->setContentsMargins(0, 0, 0, 0);
    const QString modeLabel = tr("Choose");
    auto* modeTitle = new QLabel(modeLabel, part);
    modeTitle->setTextFormat(Qt::PlainText);
    m_mode = new SegmentedControl(modeLabel, {tr("One sound"), tr("By session length")}, part);
    m_mode->setObjectName(QStringLiteral("soundMode"));
    modeLine->addWidget(modeTitle);
    modeLine->addWidget(m_mode);
    modeLine->addStretch();
    layout->addLayout(modeLine);

    m_single = new SoundRow(tr("Sound"), m_music, part);
    layout->addWidget(m_single);
    connect(m_single, &SoundRow::scapeChosen, this, [this](Soundscape scape) { m_music.setSoundscape(scape); });
    const QStringList titles = bandTitles();
    for (int band = 0; band < int(titles.size()); ++band) {
        auto* row = new SoundRow(titles[band], m_music, part);
        layout->addWidget(row);
        m_bands.append(row);
        // `band` is captured by value because the loop is over when the signal arrives. The
        // handler takes the controller's current bands, replaces one entry and writes the set
        // back, which keeps the other rows' choices: a pick in the "45 to 90 min" row changes
        // `scapes[2]` alone.
        connect(row, &SoundRow::scapeChosen, this, [this, band](Soundscape scape) {
            SoundBands bands = m_music.bands();
            bands.scapes[size_t(band)] = scape;
            m_music.setBands(bands);
        });
    }
    return part;
}

QWidget* SoundSettings::makeSpotifyPart()
{
    QVBoxLayout* layout = nullptr;
    QWidget* part = soundPart(this, layout);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    const QString label = tr("Playlist link");
    auto* title = new QLabel(label, part);
    title->setTextFormat(Qt::PlainText);
    m_spotify = new QLineEdit(part);
    m_spotify->setObjectName(QStringLiteral("spotifyLink"));
    m_spotify->setAccessibleName(label);
    m_spotify->setPlaceholderText(QStringLiteral("https://open.spotify.com/playlist/…"));
    line->addWidget(title);
    line->addWidget(m_spotify, 1);
    layout->addLayout(line);
    layout->addWidget(FormSection::makeNote(tr("In Spotify choose Share > Copy link to playlist, then paste it here. "
                                               "Needs the Spotify app on this computer, signed in."),
                                            TextStyle::callout, std::nullopt, part));
    return part;
}

// Builds what the Music and Spotify sources share. The button, the problem line and the note start
// without text; showPlayerState supplies it.
QWidget* SoundSettings::makePlayerPart()
{
    QVBoxLayout* layout = nullptr;
    QWidget* part = soundPart(this, layout);
    m_shuffle = new QCheckBox(tr("Shuffle"), part);
    m_shuffle->setObjectName(QStringLiteral("shuffle"));
    layout->addWidget(m_shuffle);
    auto* testLine = new QHBoxLayout;
    testLine->setContentsMargins(0, 0, 0, 0);
    m_test = new QPushButton(part);
    m_test->setObjectName(QStringLiteral("testPlaylist"));
    testLine->addWidget(m_test);
    testLine->addStretch();
    layout->addLayout(testLine);
    // The messages say how to fix the problem themselves, so the row has no button.
    m_problem =
        new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), UiColor::yellow().resolve(palette()), part);
    m_problem->setObjectName(QStringLiteral("playerProblem"));
    TextStyle(TextStyle::callout).apply(*m_problem->label());
    layout->addWidget(m_problem);
    m_playerNote = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, part);
    layout->addWidget(m_playerNote);
    return part;
}

QWidget* SoundSettings::makeVolumeRow()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_volume = new TrackSlider(row);
    m_volume->setObjectName(QStringLiteral("volume"));
    // The range is set before the constructor connects valueChanged, so this can't write a volume.
    // One position is one percent, and a page step moves 100 / 10 = 10 of them.
    m_volume->setRange(0, kSoundVolumeSteps);
    m_volume->setPageStep(kSoundVolumeSteps / 10);
    m_volume->setAccessibleName(tr("Volume"));
    line->addWidget(new SoundVolumeGlyph(QStringLiteral("speaker.fill"), row));
    line->addWidget(m_volume, 1);
    line->addWidget(new SoundVolumeGlyph(QStringLiteral("speaker.wave.3.fill"), row));
    return row;
}

// Uses isHidden, which reports a widget's own state; isVisible would also be false while the tab
// is not on screen. Rows keep their own state when the part around them is hidden, so that part is
// asked first, and with a player as the source the list is empty.
QList<SoundRow*> SoundSettings::visibleRows() const
{
    QList<SoundRow*> rows;
    if (m_generatedPart->isHidden())
        return rows;
    if (!m_single->isHidden())
        rows.append(m_single);
    for (SoundRow* row : m_bands) {
        if (!row->isHidden())
            rows.append(row);
    }
    return rows;
}

void SoundSettings::showToggles()
{
    // The blockers keep toggled from any listener while the boxes are set, and end with the
    // function.
    const QSignalBlocker enabled(m_enabled);
    const QSignalBlocker shuffle(m_shuffle);
    const QSignalBlocker headphones(m_headphones);
    const QSignalBlocker animations(m_animations);
    m_enabled->setChecked(m_music.isEnabled());
    m_shuffle->setChecked(m_music.shuffle());
    m_headphones->setChecked(m_music.pausesOnHeadphoneRemoval());
    m_animations->setChecked(m_music.offWithReduceMotion());
}

void SoundSettings::showSource()
{
    const MusicSource source = m_music.source();
    {
        // currentIndexChanged is the signal that writes the source, so it is held back here;
        // otherwise showing the stored source could call setSource again. The inner scope ends the
        // block right after the change.
        const QSignalBlocker blocker(m_source);
        m_source->setCurrentIndex(int(source));
    }
    // A field that already holds the stored link is left alone, so the refresh that follows typing
    // doesn't disturb the cursor, the selection or the undo history.
    if (m_spotify->text() != m_music.spotifyLink()) {
        const int cursor = m_spotify->cursorPosition();
        m_spotify->setText(m_music.spotifyLink());
        // setText moves the cursor to the end, so its old place is restored, limited to the new
        // length: a cursor at 40 lands at 34 when the new link has 34 characters.
        m_spotify->setCursorPosition(std::min(cursor, int(m_spotify->text().size())));
    }
    m_generatedPart->setVisible(source == MusicSource::generated);
    m_musicPart->setVisible(source == MusicSource::appleMusic);
    m_spotifyPart->setVisible(source == MusicSource::spotify);
    // Either player needs the shared part, so Spotify shows two parts and generated sound only its
    // own.
    m_playerPart->setVisible(source != MusicSource::generated);
    showPlayerState();
}

void SoundSettings::showScapes()
{
    const bool byLength = m_music.mode() == SoundMode::byLength;
    {
        const QSignalBlocker blocker(m_mode);
        m_mode->setCurrentIndex(byLength ? 1 : 0);
    }
    m_single->setVisible(!byLength);
    // Rows are given their soundscape even while hidden, so they are current when the mode
    // changes.
    m_single->setScape(m_music.soundscape());
    const SoundBands bands = m_music.bands();
    for (int band = 0; band < int(m_bands.size()); ++band) {
        m_bands[band]->setVisible(byLength);
        m_bands[band]->setScape(bands.scapes[size_t(band)]);
    }
}

void SoundSettings::showPlayerState()
{
    // A command may have found the student's player meanwhile: the note names it.
    const MusicSource source = m_music.source();
    // Generated sound has no player app to name. The note may keep its old text then, because
    // showSource hides the part around it.
    if (source != MusicSource::generated) {
        m_playerNote->setText(tr("Wrenfold plays and pauses the app for you. While this is on, ")
                              + m_music.playerAppName(source)
                              + tr(" counts as an allowed app during sessions, and it is paused if you quit Wrenfold."));
    }
    m_test->setText(m_music.isTestingPlaylist() ? tr("Stop sample") : tr("Play a sample"));
    m_test->setEnabled(!m_music.isSessionPlaying());
    const std::optional<PlayerProblem> problem = m_music.playerProblem();
    m_problem->setText(problem ? problem->message() : QString());
    // A problem alone is not enough to show the line: with generated sound it stays hidden
    // whatever the controller reports.
    m_problem->setVisible(problem.has_value() && m_music.source() != MusicSource::generated);
}

void SoundSettings::showVolume()
{
    // Without the blocker the rounding would be stored: a volume of 0.354 shows as 35, and
    // valueChanged would then set it to 0.35.
    const QSignalBlocker blocker(m_volume);
    m_volume->setValue(soundSliderPosition(m_music.volume()));
}

} // namespace wren
