#pragma once

#include "Features/Focus/Sound/MusicCue.h"
#include "Features/Focus/Sound/MusicSource.h"
#include "Features/Focus/Sound/OutputKind.h"
#include "Features/Focus/Sound/PlayerProblem.h"
#include "Features/Focus/Sound/SoundBands.h"
#include "Features/Focus/Sound/SoundMode.h"
#include "Features/Focus/Sound/Soundscape.h"
#include "Platform/AudioEngine.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace wren {

class AudioOutputSource;
class OutputMonitor;
class PlaylistPlayer;
class ReduceMotionSource;
class Scheduler;
class SoundRenderer;
class TimerState;
class UserDefaults;

/// Owns the background sound of focus sessions: the sound settings (persisted at once), the gate that decides
/// whether a session's cue may sound, the fades of the generated sound and the allowed player app. Made once
/// by the composition root; main thread only.
class MusicController : public QObject
{
    Q_OBJECT

public:
    MusicController(UserDefaults& defaults, AudioEngineFactory engineFactory, AudioOutputSource& outputSource,
                    ReduceMotionSource& reduceMotionSource, Scheduler& scheduler,
                    std::unique_ptr<PlaylistPlayer> player, QObject* parent = nullptr);
    ~MusicController() override;

    // Settings: every assignment persists and runs its effect, also when equal (`setSource` excepted);
    // the change signals fire only when the value differs.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    MusicSource source() const { return m_source; }
    void setSource(MusicSource source);
    QString appleMusicPlaylist() const { return m_appleMusicPlaylist; }
    void setAppleMusicPlaylist(const QString& playlist);
    QString spotifyLink() const { return m_spotifyLink; }
    void setSpotifyLink(const QString& link);
    bool shuffle() const { return m_shuffle; }
    void setShuffle(bool shuffle);
    Soundscape soundscape() const { return m_soundscape; }
    void setSoundscape(Soundscape scape);
    SoundMode mode() const { return m_mode; }
    void setMode(SoundMode mode);
    SoundBands bands() const { return m_bands; }
    void setBands(const SoundBands& bands);
    /// 0 ... 1; stored as given.
    double volume() const { return m_volume; }
    void setVolume(double volume);
    bool pausesOnHeadphoneRemoval() const { return m_pausesOnHeadphoneRemoval; }
    void setPausesOnHeadphoneRemoval(bool pauses);
    bool offWithReduceMotion() const { return m_offWithReduceMotion; }
    void setOffWithReduceMotion(bool off);

    // State.
    std::optional<Soundscape> previewScape() const { return m_previewScape; }
    /// Whether sound plays for the session: the cue asks for it and the output runs.
    bool isSessionPlaying() const { return m_isSessionPlaying; }
    /// The session's sound is asked for and is heard as far as the controller can tell: no player problem, and a
    /// player app has said that the playlist plays (a relaunched player, or an empty playlist, plays nothing for
    /// a while or at all). `isSessionPlayingChanged` tells of its changes too.
    bool isSessionHeard() const;
    /// The generated sound was asked for but no audio output could be started; tried again when the outputs
    /// change.
    bool hasNoOutput() const { return m_noOutput; }
    bool mutedByHeadphones() const { return m_mutedByHeadphones; }
    OutputKind outputKind() const { return m_outputKind; }
    bool reduceMotion() const { return m_reduceMotion; }
    std::optional<int> sessionMinutes() const { return m_sessionMinutes; }
    std::optional<PlayerProblem> playerProblem() const { return m_playerProblem; }
    /// The name of the app that plays `source`, as the desktop names it.
    QString playerAppName(MusicSource source) const;
    bool isTestingPlaylist() const { return m_isTestingPlaylist; }
    /// The Music playlist names last fetched, in the player's order.
    QStringList playlists() const { return m_playlists; }
    bool isLoadingPlaylists() const { return m_isLoadingPlaylists; }
    /// The renderer the engine pulls from.
    const SoundRenderer& renderer() const { return *m_renderer; }

    /// Receives the set of allowed player-app ids (empty when none).
    void setOnExternalAppChanged(std::function<void(const QSet<QString>&)> onExternalAppChanged);
    void publishExternalApp();

    /// Reads the output kind and Reduce Motion and starts following both; plays nothing by itself.
    void start();
    /// Follows the focus session: called with the restored state at start-up, then on every change.
    void sessionStateChanged(const TimerState& state);
    /// Pauses the player app synchronously at quit when it plays for the session or a playlist test.
    void stopAtQuit();

    // Samples and playlist tests from the Sound settings; each steps aside while session sound plays.
    /// Plays `scape` for 12 s (generated source only), or stops the sample when `scape` is the one playing.
    void togglePreview(Soundscape scape);
    void stopPreview();
    /// Fetches the Music playlist names into `playlists`; ignored for other sources and while fetching.
    void loadPlaylists();
    /// Plays the chosen playlist for 12 s, or stops the test that runs.
    void toggleTestPlaylist();
    void stopTest();

    /// The soundscape for a session of `minutes` planned minutes under the current mode.
    Soundscape scape(int minutes) const;
    /// One line describing the source for the focus screen.
    QString sourceSummary() const;

Q_SIGNALS:
    void enabledChanged();
    void musicSourceChanged();
    void appleMusicPlaylistChanged();
    void spotifyLinkChanged();
    void shuffleChanged();
    void soundscapeChanged();
    void modeChanged();
    void bandsChanged();
    void volumeChanged();
    void pausesOnHeadphoneRemovalChanged();
    void offWithReduceMotionChanged();
    void isSessionPlayingChanged();
    void noOutputChanged();
    void mutedByHeadphonesChanged();
    void outputKindChanged();
    void reduceMotionChanged();
    void sessionMinutesChanged();
    void playerProblemChanged();
    void previewScapeChanged();
    void isTestingPlaylistChanged();
    void playlistsChanged();
    void isLoadingPlaylistsChanged();

private:
    void readSettings();
    void outputChanged(OutputKind kind);
    void reduceMotionSourceChanged(bool reduceMotion);
    void apply(const MusicCue& cue);
    void refreshScape();
    /// Fades the generated sound in or out; false when it should play but the engine could not start.
    bool run(bool playing, double fade);
    void outputsChanged();
    void restartPlaylistAfterOutputLoss();
    void setNoOutput(bool noOutput);
    bool startEngine();
    void engineConfigurationChanged();
    void setSessionPlaying(bool playing);
    void setMuted(bool muted);
    void setPreviewScape(std::optional<Soundscape> scape);
    void setTestingPlaylist(bool testing);
    void setLoadingPlaylists(bool loading);
    void playlistsFetched(const std::variant<QStringList, PlayerProblem>& result);
    int currentScapeIndex() const;

    // Player-app control fills these.
    void applyExternal(bool playing, double fade);
    void sourceChanged(MusicSource from);
    void volumeChangedForPlayer();
    /// The playlist to play (a Music playlist name or a Spotify URI), or why there is none.
    std::variant<QString, PlayerProblem> playlistReference() const;
    /// The volume as the player app's level: 0-100, halves rounded away from zero.
    int playerLevel() const;
    void setPlayerProblem(const std::optional<PlayerProblem>& problem);

    UserDefaults& m_defaults;
    AudioEngineFactory m_engineFactory;
    AudioOutputSource& m_outputSource;
    ReduceMotionSource& m_reduceMotionSource;
    Scheduler& m_scheduler;
    std::unique_ptr<PlaylistPlayer> m_player;

    bool m_enabled = false;
    MusicSource m_source = MusicSource::generated;
    QString m_appleMusicPlaylist;
    QString m_spotifyLink;
    bool m_shuffle = true;
    Soundscape m_soundscape = Soundscape::rain;
    SoundMode m_mode = SoundMode::single;
    SoundBands m_bands;
    double m_volume = 0.6;
    bool m_pausesOnHeadphoneRemoval = true;
    bool m_offWithReduceMotion = false;

    std::optional<Soundscape> m_previewScape;
    bool m_isSessionPlaying = false;
    bool m_noOutput = false;
    bool m_mutedByHeadphones = false;
    OutputKind m_outputKind = OutputKind::other;
    bool m_reduceMotion = false;
    std::optional<int> m_sessionMinutes;
    std::optional<PlayerProblem> m_playerProblem;
    bool m_isTestingPlaylist = false;
    QStringList m_playlists;
    bool m_isLoadingPlaylists = false;

    std::function<void(const QSet<QString>&)> m_onExternalAppChanged;
    // The engine's render callback points into the renderer, so the renderer is declared first and outlives it.
    std::unique_ptr<SoundRenderer> m_renderer;
    std::unique_ptr<AudioEngine> m_engine;
    std::unique_ptr<OutputMonitor> m_outputMonitor;
    MusicCue m_currentCue;
    std::unique_ptr<QObject> m_stopTask; // the pending engine pause: deleting it cancels the pause
    std::optional<QUuid> m_sessionID;
    bool m_playlistStarted = false;
    bool m_externalPlaying = false;
    bool m_playerPlaying = false; // the player app's last word: its playlist plays
    QString m_lastOutputId;         // the default output when the outputs last changed; empty: none
    bool m_playerStreamLost = false; // the output went away since; the player's stream went with it
    std::unique_ptr<QObject> m_levelTask;   // the pending level command: deleting it cancels the command
    std::unique_ptr<QObject> m_previewTask; // the sample's end
    std::unique_ptr<QObject> m_testTask;    // the playlist test's end
    bool m_started = false;
};

} // namespace wren
