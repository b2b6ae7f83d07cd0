/*
 * Shows the music controller's playlist name and list, and passes typing, loading and menu picks
 * back to it. The controller holds the state: a menu pick doesn't touch the name field but sets
 * the controller's playlist, whose change signal then updates the field. Loading is only started
 * here; its progress and result come back as signals that lead to showPlaylists.
 */
#include "Features/Settings/MusicPlaylistPicker.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/MenuText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

MusicPlaylistPicker::MusicPlaylistPicker(MusicController& music, QWidget* parent)
    : QWidget(parent), m_music(music), m_name(new QLineEdit(this)), m_load(new QPushButton(this)),
      m_playlists(new QToolButton(this)), m_menu(new QMenu(this))
{
    const QString label = tr("Playlist name");
    auto* title = new QLabel(label, this);
    title->setTextFormat(Qt::PlainText);
    m_name->setObjectName(QStringLiteral("playlistName"));
    m_name->setAccessibleName(label);
    m_load->setObjectName(QStringLiteral("loadPlaylists"));
    m_playlists->setObjectName(QStringLiteral("myPlaylists"));
    m_playlists->setText(tr("My playlists"));
    m_playlists->setPopupMode(QToolButton::InstantPopup);
    m_playlists->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_playlists->setMenu(m_menu);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(title);
    line->addWidget(m_name, 1);
    line->addWidget(m_load);
    line->addWidget(m_playlists);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(line);
    // The note must exist before the first showPlaylists below, which fills in its text through
    // showPlayerName.
    m_note = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
    layout->addWidget(m_note);

    // QLineEdit::textEdited fires for the user's edits but not for setText, so showName can fill
    // the field without writing the name back.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_music.setAppleMusicPlaylist(text); });
    connect(m_load, &QPushButton::clicked, this, [this] { m_music.loadPlaylists(); });
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { m_music.setAppleMusicPlaylist(action->data().toString()); });
    connect(&music, &MusicController::appleMusicPlaylistChanged, this, &MusicPlaylistPicker::showName);
    connect(&music, &MusicController::playlistsChanged, this, &MusicPlaylistPicker::showPlaylists);
    connect(&music, &MusicController::isLoadingPlaylistsChanged, this, &MusicPlaylistPicker::showPlaylists);
    showName();
    showPlaylists();
}

void MusicPlaylistPicker::showPlayerName()
{
    // The student's own player, once known, named as the desktop names it.
    const QString app = m_music.playerAppName(MusicSource::appleMusic);
    m_name->setPlaceholderText(tr("Exactly as it is in ") + app);
    m_note->setText(tr("Wrenfold opens ") + app
                    + tr(" in the background to read your playlists. Playlists from your library work."));
}

void MusicPlaylistPicker::showName()
{
    // The echo of the student's own typing changes nothing, so the cursor stays where it is.
    const QString name = m_music.appleMusicPlaylist();
    if (m_name->text() == name)
        return;
    // setText moves the cursor to the end, so the old position is put back, cut to the new length:
    // cursor 8 with a new name of 4 characters lands at 4.
    const int cursor = m_name->cursorPosition();
    m_name->setText(name);
    m_name->setCursorPosition(std::min(cursor, int(name.size())));
}

// Serves both the list's and the loading flag's signal. With no names the load button shows,
// disabled while loading; once there are names the menu button takes its place, even during a
// further load.
void MusicPlaylistPicker::showPlaylists()
{
    // The player's name may have become known since the last call, so the texts that mention it
    // are renewed too.
    showPlayerName();
    const QStringList names = m_music.playlists();
    const bool loading = m_music.isLoadingPlaylists();
    m_load->setText(loading ? tr("Loading…") : tr("Load my playlists"));
    m_load->setEnabled(!loading);
    m_load->setVisible(names.isEmpty());
    m_playlists->setVisible(!names.isEmpty());
    // The menu is rebuilt from scratch; clear also deletes the old actions, which the menu owns.
    m_menu->clear();
    for (const QString& name : names)
        m_menu->addAction(menuText(name))->setData(name);
}

} // namespace wren
