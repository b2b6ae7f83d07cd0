#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace wren {

class MusicController;

/// The playlist of the Music source: a name field that writes every keystroke, a "Load my playlists" button
/// that asks the player for the library's playlists, and once names have come, a "My playlists" menu of them.
/// Playlist names are outside text: plain, with "&" kept as typed.
class MusicPlaylistPicker final : public QWidget
{
    Q_OBJECT

public:
    /// `music` outlives the picker.
    explicit MusicPlaylistPicker(MusicController& music, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QPushButton* loadButton() const { return m_load; }
    QToolButton* playlistsButton() const { return m_playlists; }
    QMenu* playlistsMenu() const { return m_menu; }

private:
    void showName();
    void showPlaylists();
    void showPlayerName();

    MusicController& m_music;
    QLineEdit* m_name;
    QPushButton* m_load;
    QToolButton* m_playlists;
    QMenu* m_menu;
    QLabel* m_note = nullptr;
};

} // namespace wren
