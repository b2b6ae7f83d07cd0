#pragma once

#include "Features/Focus/Sound/LevelTracker.h"
#include "Features/Focus/Sound/PlayerCommand.h"
#include "Features/Focus/Sound/PlaylistPlayer.h"

#include "Platform/MediaPlayerBus.h"
#include "Platform/QuitPauseRequest.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wren {

class Clock;
class DesktopAppIndex;
class ScriptRun;

/// Drives the desktop's music player or Spotify over MPRIS. Commands run as `PlayerCommand`s off the main
/// thread and report back on it; a new command ends the one still running for the same app only, so at a
/// switch between the apps the old app's fade-out runs to its end. The tracker estimates the app's volume
/// while its fade runs. Used on the main thread.
class MprisPlaylistPlayer final : public QObject, public PlaylistPlayer
{
    Q_OBJECT

public:
    struct Dependencies
    {
        std::shared_ptr<MediaPlayerBus> bus;
        const Clock* clock = nullptr;
        /// Runs a job off the main thread.
        std::function<void(std::function<void()>)> runAsync;
        /// Runs a job off the main thread and waits for it, at most the given time (the job may outlive the wait).
        /// Unset: the job runs on the calling thread.
        std::function<void(std::function<void()>, std::chrono::milliseconds)> runAndWait;
        /// Waits, unless the run is cancelled first (false then).
        std::function<bool(std::chrono::milliseconds, const ScriptRun&)> sleep;
        /// Starts a program with its arguments (no shell) in the background where it can; any thread.
        std::function<bool(const QStringList&)> launch;
        /// The desktop entry id of the student's player when none runs: the default "audio/mpeg" application,
        /// else the first installed audio player that plays it.
        std::function<std::optional<QString>()> defaultMusicApp;
        /// The other installed audio players, tried in this order after the student's one when that one offers
        /// no playlists.
        std::function<QStringList()> otherMusicApps = {};
        /// The program and arguments of an installed desktop entry id.
        std::function<std::optional<QStringList>(const QString&)> execFor;
        /// The name of an installed desktop entry id.
        std::function<std::optional<QString>(const QString&)> nameFor = {};
        std::chrono::milliseconds pauseTimeout{2000};
        /// A hold on the player's sound at the sound server for each start, made on the main thread; unset or
        /// null: starts go without.
        std::function<std::shared_ptr<PlayerStreamHold>()> streamHold = {};
        /// At quit, for a player that did not confirm its pause: starts the helper that outlives the app, keeps the
        /// player's sound muted until it pauses and then puts its levels back; false when it could not start.
        std::function<bool(const QuitPauseRequest&)> pauseAfterQuit = {};
        /// While a playlist plays for the session, the player is looked at this often, so that one that quit is
        /// said to and one that is back gets the playlist again; zero: not looked at.
        std::chrono::milliseconds presencePoll{0};
    };

    /// The student's player when none runs: the default "audio/mpeg" application `defaultApp` while it is
    /// installed, else the first installed application that opens "audio/mpeg" and is an audio player
    /// (Categories Audio and Player).
    static std::optional<QString> studentPlayer(DesktopAppIndex& index, const std::optional<QString>& defaultApp);
    /// Every installed audio player that opens "audio/mpeg", in the index's order.
    static QStringList audioPlayers(DesktopAppIndex& index);

    /// The session bus, the global thread pool, detached processes and the installed applications.
    static Dependencies standardDependencies(const Clock& clock);

    explicit MprisPlaylistPlayer(Dependencies dependencies, QObject* parent = nullptr);
    ~MprisPlaylistPlayer() override;

    void start(MusicSource source, const QString& playlist, bool shuffle, int level, double fade) override;
    void resume(MusicSource source, int level, double fade) override;
    void stop(MusicSource source, double fade, int restore) override;
    void setLevel(MusicSource source, int level) override;
    void pauseNow(MusicSource source) override;
    void listPlaylists(PlaylistsCallback done) override;
    void cancelAll() override;
    void sessionEnded() override;
    /// Spotify; for Music the name of the player last found, else of the one that would be launched.
    QString appName(MusicSource source) const override;

    /// Spotify's known ids and any entry it reported; for Music the id of the player that would be launched and
    /// the entry of the player last found, allowed from the moment it is launched or found; and every player
    /// launched for the session, from the moment it is launched until the session ends.
    QSet<QString> allowedAppIDs(MusicSource source) const override;

    const LevelTracker& tracker() const { return m_tracker; }

private:
    /// What this session's commands learned of the app.
    struct Session
    {
        QString reference;  // the playlist of the last start
        bool shuffle = false;
        QString owner;      // the unique bus name of the player playing it; empty until a start gets through
        bool failed = false; // the last start failed: a resume starts the playlist instead
        int generation = 0; // counts the starts, so a late answer to an old one changes nothing
        QString player;     // the bus name last driven
        /// The last command's player did not answer in time: the next one asks before it changes anything, so
        /// nothing piles up behind the hung call to be carried out late.
        bool hung = false;
        /// Where the session wants the player now: playing at `wantLevel`, or paused with its volume back at
        /// `wantLevel`. A player that answers again after a hang is brought there, whatever its hung call did late.
        bool wantPlaying = false;
        std::optional<int> wantLevel; // none before the first command
        bool busy = false;            // a command was sent and has not finished
        bool pausedAtQuit = false;
        bool gone = false; // the player playing the session's playlist quit, and is not back
        /// Set once a command of the last start has launched a player: its resumes launch no other.
        std::shared_ptr<std::atomic<bool>> launchSpent = std::make_shared<std::atomic<bool>>(false);
        QSet<QString> launched;    // the desktop entries launched during the focus session
        QString launchedThisStart; // the one the last start launched
        QString foundThisStart;    // the desktop entry of the first player a command of the last start found
        /// The player's sound, held at the sound server since a command whose player stopped answering before it
        /// reported the volume 0: let go once the player reports it or pauses, or has quit.
        std::shared_ptr<PlayerStreamHold> heldSound;
        /// The hold of the command that let the playing player's sound out, which keeps it under the session's
        /// level while the session plays.
        std::shared_ptr<PlayerStreamHold> letOut;
    };

    /// `trackerIfNotRunning`: the tracker to go back to when the command finds the app not running.
    void perform(PlayerCommand command, std::optional<LevelTracker> trackerIfNotRunning = std::nullopt);
    /// `hold`: the hold the command was given, if any.
    void finished(const PlayerCommand& command, int generation, const std::shared_ptr<ScriptRun>& run,
                  const PlayerCommand::Outcome& outcome, const std::optional<LevelTracker>& trackerIfNotRunning,
                  const std::shared_ptr<PlayerStreamHold>& hold);
    /// Keeps the hold a command left on, or forgets the one it let go; true when it kept one for a command
    /// replaced meanwhile, which no command running now knows of.
    bool keepHeldSound(Session& session, const PlayerCommand& command, const PlayerCommand::Outcome& outcome,
                       const std::shared_ptr<PlayerStreamHold>& hold, bool replaced);
    void letGoHeldSound(Session& session);
    /// Brings the player, which answers, to where the session wants it: playing, faded up from `current` (from
    /// silence while its sound is held), or paused at the student's level.
    void bringBack(MusicSource source, int current);
    /// Asks the player `name` that did not answer, now and then, until it does or `run` is replaced.
    void watch(MusicSource source, const QString& name, const std::shared_ptr<ScriptRun>& run);
    /// The player answered the watch again (with its volume, 0-1), or has gone (none).
    void recovered(MusicSource source, const ScriptRun& run, std::optional<double> volume);
    /// Looks now and then, until `run` is replaced, whether the player playing the session's playlist still runs.
    void follow(MusicSource source, const std::shared_ptr<ScriptRun>& run);
    /// The owner of the player's bus name now (empty: it has none), or none when the bus did not answer; and its
    /// PlaybackStatus, when it said.
    void followed(MusicSource source, const std::shared_ptr<ScriptRun>& run, const std::optional<QString>& owner,
                  const std::optional<QString>& status);
    void prepare(PlayerCommand& command);
    /// A player of `source` with desktop entry `entry` is about to be launched.
    void launching(MusicSource source, const QString& entry);
    LevelTracker trackerBeforeUnconfirmed();
    std::shared_ptr<ScriptRun>& runFor(MusicSource source);
    Session& sessionFor(MusicSource source);
    void learnEntry(MusicSource source, const QString& entry);
    /// Remembers that the player launched with desktop entry `entry` could not be driven (it offers no playlists,
    /// never came onto the bus, or never answered: `hangs`), so that it is passed over; the sentence that says so.
    /// One that offers no playlists (`forGood`) stays passed over; the others are tried again at the next focus
    /// session's start.
    PlayerProblem passOver(const QString& entry, bool hangs, bool forGood);
    /// The app name of desktop entry `entry` for a sentence, else the entry itself.
    QString nameOf(const QString& entry) const;
    /// The app a sentence about the last start names: the player it launched, else `appName`.
    QString problemAppName(MusicSource source);
    /// The desktop entry of the player the session's start used: the one it launched, else the one it found.
    static QString startPlayer(const Session& session);
    /// Reports `problem` (none: the player plays), and remembers it.
    void say(const std::optional<PlayerProblem>& problem);

    Dependencies m_deps;
    LevelTracker m_tracker;
    std::optional<LevelTracker> m_trackerIfNotRunning; // before the stop or level commands still unanswered
    std::shared_ptr<ScriptRun> m_musicRun;
    std::shared_ptr<ScriptRun> m_spotifyRun;
    QString m_lastMusicEntry;
    mutable QString m_preferredMusicEntry; // the student's player as the allowed apps last named it
    QSet<QString> m_spotifyEntries;
    /// Desktop entries of players launched that could not be driven, with the sentence said of each: they offered
    /// no playlists, never came onto the bus or never answered. None is launched again while the student's player
    /// stays `m_passedOverChoice`.
    QHash<QString, PlayerProblem> m_passedOver;
    QString m_passedOverChoice; // the student's player when those were found; another one forgets them
    QSet<QString> m_passedOverForSession; // those of them tried again at the next focus session
    QString m_saidPassedOver;   // the desktop entry of the one last said to be unusable
    std::optional<PlayerProblem> m_said; // what was last reported
    Session m_musicSession;
    Session m_spotifySession;
    std::vector<std::weak_ptr<ScriptRun>> m_listRuns;
    std::vector<std::weak_ptr<PlayerStreamHold>> m_holds; // of the commands that may still hold
    bool m_cancelledAll = false;
    /// Set by a quit's pause that handed a player that did not confirm it over to the helper, which lets its
    /// sound out once it has paused.
    std::vector<std::shared_ptr<std::atomic<bool>>> m_handedOverAtQuit;
};

} // namespace wren
