#pragma once

#include "Features/Focus/Sound/MusicSource.h"

#include "Platform/MediaPlayerBus.h"
#include "Platform/PlayerStreamHold.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace wren {

class HeldSound;
class ScriptRun;

/// One command to a player app, as a value that a worker thread carries out over the media player bus: the
/// player (launched first when `needsApp` is set), then the calls of its kind, each preceded by a look at the
/// run's cancelled flag, so a replaced command makes no further call.
struct PlayerCommand
{
    enum class Kind { start, resume, stop, level, pause };

    /// What the worker needs besides the command. `sleep` waits unless the run is cancelled first (false then).
    struct Context
    {
        MediaPlayerBus& bus;
        const ScriptRun& run;
        std::function<bool(std::chrono::milliseconds)> sleep;
        /// Starts one program with its arguments, no shell; false when it could not start.
        std::function<bool(const QStringList&)> launch;
        /// Told the bus name of the player and its desktop entry id (empty when it did not say) as soon as it is
        /// found, before any call drives it.
        std::function<void(const QString& player, const QString& entry)> found = {};
        /// Keeps the player's sound muted at the sound server while a start brings its volume to 0 (with
        /// `streamHeld`: the hold an earlier command kept); none or unavailable: the start relies on the volume
        /// alone.
        std::shared_ptr<PlayerStreamHold> hold = {};
        /// Told the desktop entry id of a player just before it is launched, so that it counts as allowed before
        /// its window can come to the front.
        std::function<void(const QString& entry)> launching = {};
        /// Told once the player has said that the playlist plays and its sound is let out, before the fade-in.
        std::function<void()> heard = {};
    };

    /// The player a look found on the bus.
    struct Located
    {
        std::optional<QString> player; // its bus name
        QString entry;                  // its desktop entry id, when it told
        /// No player answered, but one that may be the student's did not answer in time, or Spotify was
        /// launched and never answered: it runs, hung. A Music player launched that never answers is `unusable`.
        bool hung = false;
        bool launched = false; // launchIfNeeded started it
        QString launchedEntry; // the desktop entry id of the player it started, when known
        /// Players that answered but offer no playlists (a video or plain audio player): never the student's
        /// music player, and not hung either.
        QStringList withoutPlaylists;
        /// Players that did not answer in time.
        QStringList notAnswering;
        /// Why the player launched cannot be driven, when it cannot: it answered offering no playlists, or it
        /// never came onto the bus while it was waited for (a player with its bus interface turned off), or it came
        /// onto the bus and never answered. Either way it is passed over, not waited for again.
        enum class Unusable { no, withoutPlaylists, neverOnTheBus, notAnswering };
        Unusable unusable = Unusable::no;
        /// No player runs and none was launched, though one is installed: this start has launched one already,
        /// each installed player was found unusable, or, for a resume, the start's player cannot be opened.
        bool withheld = false;
    };

    struct Outcome
    {
        /// `notPlaying`: the player took the playlist or the Play, and yet plays nothing of it (an empty playlist,
        /// or one whose songs it cannot play): it never reported Playing, or no stream of it reached the server.
        enum class Status { ok, cancelled, notInstalled, playlistNotFound, needsPermission, failed, notPlaying };
        Status status = Status::ok;
        QString error;   // for the log
        QString player;  // the bus name that was driven, when one was found
        QString entry;   // that player's desktop entry id, when it told
        /// Once a start (or a resume starting again) has the playlist playing: the player's unique bus name, kept
        /// even when the command is replaced afterwards.
        QString owner;
        bool timedOut = false; // the player did not answer in time
        /// The desktop entry id of the player the command launched and could not drive (`Located::unusable`).
        QString unusable;
        bool unusableHangs = false; // that player came onto the bus and never answered
        bool unusableForGood = false; // it offers no playlists, which does not change by itself
        /// The command ends with the player's sound still held at the sound server (`Context::hold`): the player
        /// did not answer before it reported the volume 0, so let out it could be heard at any volume.
        bool streamHeld = false;
        /// No player was there to drive, and launching one was withheld (`Located::withheld`).
        bool withheld = false;
    };

    static constexpr std::chrono::milliseconds launchPoll{200};
    static constexpr int launchRounds = 50;
    static constexpr std::chrono::milliseconds launchSettle{1500};
    /// How long one look waits for each player's answer.
    static constexpr std::chrono::milliseconds lookLimit{1000};
    /// A start waits at most this long for the player to report the volume 0 before the playlist plays.
    static constexpr std::chrono::milliseconds silenceSettle{400};
    static constexpr std::chrono::milliseconds silencePoll{50};
    /// Held muted, a start waits this long after the playlist plays, sets the volume 0 again for a player that
    /// put back a volume of its own as its sound began, and only then lets the player be heard. A player held
    /// since it hung gets as long, once it reports the volume 0, for the sound it queued before to play out.
    static constexpr std::chrono::milliseconds holdSettle{400};
    static constexpr std::chrono::milliseconds fadeStep{100};
    /// After the playlist or the Play, the player is asked this often, this many times, whether it plays.
    static constexpr std::chrono::milliseconds playingPoll{100};
    static constexpr int playingRounds = 30;
    static const QString spotifyBusName;

    Kind kind = Kind::pause;
    MusicSource source = MusicSource::generated;
    QString reference;  // start, resume: the Music playlist name or the Spotify URI
    bool shuffle = false;
    int from = 0;       // start, resume, stop: the fade's levels; level: `to` is the level
    int to = 0;
    double fade = 0;
    int restore = 0;    // stop: the volume set after the pause
    bool needsApp = false;
    /// How to start the app when it does not run (programs with arguments, tried in order).
    QList<QStringList> launchCommands;
    /// The desktop entry id of each launch command, in the same order.
    QStringList launchEntries;
    /// Installed players left out of `launchCommands`: launched and found unusable, or, for a resume, not the
    /// player of the session's start. None is launched when nothing is left.
    bool passedOver = false;
    /// Shared by the commands of one start: set by the first that launches a player, so that none after it
    /// launches another.
    std::shared_ptr<std::atomic<bool>> launchSpent;
    /// The student's player's desktop entry id, which picks among several players.
    QString preferredEntry;
    /// The bus name of the player last driven: asked first, alone.
    QString knownPlayer;
    /// Resume: the unique bus name of the player that plays the session's playlist, when known. A resume that
    /// finds another owner, launches the player or has `restartPlaylist` set plays `reference` from the start.
    QString sessionOwner;
    bool restartPlaylist = false;
    /// The player did not answer the last command in time: it is asked (a read) before anything is changed.
    bool askFirst = false;
    /// `Context::hold` holds the player's sound already, for an earlier command whose player did not confirm the
    /// volume 0. A start or resume lets it go once the player reports the volume 0, and fades up from there; a
    /// stop once the player has paused; otherwise it stays held, also when the command fails or is replaced.
    bool streamHeld = false;
    /// Brings a player that answers again after a time-out to where the session wants it now. One that times out
    /// again is left for the next command to ask, so a player that keeps hanging is not driven in a loop.
    bool settles = false;
    std::chrono::milliseconds timeout{0};

    static PlayerCommand start(MusicSource source, const QString& reference, bool shuffle, int level, double fade);
    static PlayerCommand resume(MusicSource source, int current, int level, double fade);
    static PlayerCommand stop(MusicSource source, int current, double fade, int restore);
    static PlayerCommand level(MusicSource source, int level);
    static PlayerCommand pause(MusicSource source);

    /// The volumes (0-1) a fade writes, 0.1 s apart, the last exactly `to`.
    static QList<double> fadeVolumes(int from, int to, double seconds);
    /// The player to drive: Spotify's own name; for Music `knownPlayer` while it runs, else a running player that
    /// is not Spotify and offers playlists, preferring the one whose desktop entry is `preferredEntry`, else the
    /// first by name. The players are asked at once, each until `deadline`; one that does not answer is skipped.
    static Located locate(MediaPlayerBus& bus, const PlayerCommand& command, QDeadlineTimer deadline);
    static std::optional<QString> findPlayer(MediaPlayerBus& bus, MusicSource source, const QString& preferredEntry,
                                             QDeadlineTimer deadline);
    /// Whether the bus name `name` may belong to the app with desktop entry `entry` ("org.mpris.MediaPlayer2.vlc"
    /// and "org.videolan.VLC").
    static bool mayBelongTo(const QString& name, const QString& entry);
    /// Waits for the player, launching the first of `launchCommands` that starts when none runs (and none
    /// hangs) and `launchSpent` is not yet set, and no other: looks for up to 10 s, 0.2 s apart, then 1.5 s to
    /// settle. No player when it is still not there (or the run was cancelled: `cancelled` is set then).
    static Located launchIfNeeded(const PlayerCommand& command, Context& context, bool& cancelled);

    /// Carries the command out on the calling thread.
    Outcome run(Context& context) const;

private:
    Outcome carryOut(Context& context, HeldSound& held) const;
};

} // namespace wren
