#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace wren {

class MusicController;
class MusicPlaylistPicker;
class SegmentedControl;
class SoundRow;
class SymbolNote;

/// The "Sound" tab: whether background sound plays in sessions and which (generated soundscapes, one or one per
/// session length, with 12-second samples; or a Music or Spotify playlist with a test), its volume and when it
/// pauses. Every control reads and writes the controller, which stores each setting at once; the controller's
/// own changes (a sample ending, a load finishing, a session starting) move the controls without writing back.
class SoundSettings final : public QWidget
{
    Q_OBJECT

public:
    /// `music` outlives the tab.
    explicit SoundSettings(MusicController& music, QWidget* parent = nullptr);

    /// The display texts of the sources, in the picker's order.
    static QStringList sourceTitles();
    /// The band rows' titles, in band order.
    static QStringList bandTitles();

    QCheckBox* enabledToggle() const { return m_enabled; }
    SegmentedControl* sourcePicker() const { return m_source; }
    SegmentedControl* modePicker() const { return m_mode; }
    /// The soundscape rows shown now: one "Sound" row, or the four band rows.
    QList<SoundRow*> visibleRows() const;
    SoundRow* singleRow() const { return m_single; }
    const QList<SoundRow*>& bandRows() const { return m_bands; }
    MusicPlaylistPicker* playlistPicker() const { return m_playlist; }
    QLineEdit* spotifyField() const { return m_spotify; }
    QCheckBox* shuffleToggle() const { return m_shuffle; }
    QPushButton* testButton() const { return m_test; }
    SymbolNote* problemRow() const { return m_problem; }
    QSlider* volumeSlider() const { return m_volume; }
    QCheckBox* headphonesToggle() const { return m_headphones; }
    QCheckBox* animationsToggle() const { return m_animations; }
    /// The generated, Music and Spotify parts and the part both players share.
    QWidget* generatedPart() const { return m_generatedPart; }
    QWidget* musicPart() const { return m_musicPart; }
    QWidget* spotifyPart() const { return m_spotifyPart; }
    QWidget* playerPart() const { return m_playerPart; }

private:
    QWidget* makeGeneratedPart();
    QWidget* makeSpotifyPart();
    QWidget* makePlayerPart();
    QWidget* makeVolumeRow();
    void showToggles();
    void showSource();
    void showScapes();
    void showPlayerState();
    void showVolume();

    MusicController& m_music;
    QCheckBox* m_enabled = nullptr;
    SegmentedControl* m_source = nullptr;
    SegmentedControl* m_mode = nullptr;
    SoundRow* m_single = nullptr;
    QList<SoundRow*> m_bands;
    QWidget* m_generatedPart = nullptr;
    QWidget* m_musicPart = nullptr;
    QWidget* m_spotifyPart = nullptr;
    QWidget* m_playerPart = nullptr;
    MusicPlaylistPicker* m_playlist = nullptr;
    QLineEdit* m_spotify = nullptr;
    QCheckBox* m_shuffle = nullptr;
    QPushButton* m_test = nullptr;
    SymbolNote* m_problem = nullptr;
    QLabel* m_playerNote = nullptr;
    QSlider* m_volume = nullptr;
    QCheckBox* m_headphones = nullptr;
    QCheckBox* m_animations = nullptr;
};

} // namespace wren
