#include "Features/Focus/Sound/PlayerCommand.h"

#include "Features/Focus/Sound/PlaylistScript.h"

#include "Platform/ScriptRun.h"

#include <algorithm>

namespace wren {

namespace {

using Status = PlayerCommand::Outcome::Status;
using Reply = MediaPlayerBus::Reply;

PlayerCommand::Outcome result(Status status, const QString& error = {}, const QString& player = {})
{
    PlayerCommand::Outcome outcome;
    outcome.status = status;
    outcome.error = error;
    outcome.player = player;
    return outcome;
}

constexpr std::chrono::seconds commandMargin{20};
constexpr std::chrono::seconds levelLimit{10};
constexpr std::chrono::seconds pauseLimit{2};
constexpr std::chrono::seconds callLimit{5};
constexpr std::chrono::milliseconds entryLimit{500};
// A stream at the server counts as at the session's level up to this much above it (the server rounds volumes).
constexpr double levelTolerance = 0.005;
// Playlists are matched by name; the order only has to be one every player offers.
const QString playerCommandPlaylistOrdering = QStringLiteral("Alphabetical");

std::chrono::milliseconds fadeLimit(double fade)
{
    const double seconds = fade > 0 ? std::min(fade, 3600.0) : 0.0;
    return std::chrono::milliseconds(qint64(seconds * 1000)) + commandMargin;
}

PlayerCommand::Outcome timedOut(const QString& player = {})
{
    PlayerCommand::Outcome outcome = result(Status::failed, QStringLiteral("timed out"), player);
    outcome.timedOut = true;
    return outcome;
}

// Whether a look saw the player launched with desktop entry `entry` on the bus, not answering: a name that did not
// answer and either was not there before the launch or belongs to that player.
bool hangsSinceLaunch(const PlayerCommand::Located& seen, const QStringList& hangingBefore, const QString& entry)
{
    return std::any_of(seen.notAnswering.begin(), seen.notAnswering.end(), [&](const QString& name) {
        return !hangingBefore.contains(name) || PlayerCommand::mayBelongTo(name, entry);
    });
}

PlayerCommand::Outcome failure(const Reply& reply)
{
    if (reply.timedOut)
        return timedOut();
    if (reply.errorName == QLatin1StringView(MediaPlayerBus::accessDenied))
        return result(Status::needsPermission, reply.errorName + QStringLiteral(": ") + reply.errorMessage, {});
    return result(Status::failed, reply.errorName + QStringLiteral(": ") + reply.errorMessage, {});
}

// Runs the command's calls in order; each call first looks whether the run was replaced.
class Steps
{
public:
    Steps(PlayerCommand::Context& context, QString player, QDeadlineTimer deadline)
        : m_context(context), m_player(std::move(player)), m_deadline(deadline)
    {
    }

    std::optional<PlayerCommand::Outcome> stopped() const
    {
        if (m_context.run.isCancelled())
            return result(Status::cancelled, {}, m_player);
        return std::nullopt;
    }

    // A call whose error ends the command.
    std::optional<PlayerCommand::Outcome> call(const std::function<Reply(MediaPlayerBus&, const QString&,
                                                                         QDeadlineTimer)>& step)
    {
        if (auto outcome = stopped())
            return outcome;
        const Reply reply = step(m_context.bus, m_player, callDeadline());
        if (reply.ok())
            return std::nullopt;
        PlayerCommand::Outcome outcome = failure(reply);
        outcome.player = m_player;
        return outcome;
    }

    // Volume and shuffle are best-effort: some players ignore or refuse them, and the music still plays.
    std::optional<PlayerCommand::Outcome> bestEffort(const std::function<Reply(MediaPlayerBus&, const QString&,
                                                                               QDeadlineTimer)>& step)
    {
        if (auto outcome = stopped())
            return outcome;
        // ... but one that does not answer at all will not play either.
        if (step(m_context.bus, m_player, callDeadline()).timedOut)
            return timedOut(m_player);
        return std::nullopt;
    }

    std::optional<PlayerCommand::Outcome> volume(double value)
    {
        return bestEffort([value](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
            return bus.setVolume(name, value, deadline);
        });
    }

    // Waits until the player reports the volume 0, at most a short settle: a pipeline that starts before the
    // player has applied the volume plays its first buffers at the old one. A player that does not answer has
    // confirmed nothing: it hangs, and the command ends there.
    std::optional<PlayerCommand::Outcome> silence()
    {
        const int rounds = int(PlayerCommand::silenceSettle / PlayerCommand::silencePoll);
        for (int round = 0; round < rounds; ++round) {
            if (auto outcome = stopped())
                return outcome;
            const auto reported = m_context.bus.volume(m_player, callDeadline());
            if (reported.reply.ok() && reported.value <= 0.001)
                return std::nullopt;
            if (reported.reply.timedOut)
                return timedOut(m_player);
            if (!m_context.sleep(PlayerCommand::silencePoll))
                return result(Status::cancelled, {}, m_player);
        }
        return std::nullopt;
    }

    // Waits until the player reports Playing after the playlist or the Play: one that stays Stopped has nothing
    // of it to play (an empty playlist, or one emptied meanwhile). A player that cannot say is taken at its word.
    std::optional<PlayerCommand::Outcome> playing()
    {
        for (int round = 0; round < PlayerCommand::playingRounds; ++round) {
            if (auto outcome = stopped())
                return outcome;
            const auto status = m_context.bus.playbackStatus(m_player, callDeadline());
            if (status.reply.timedOut)
                return timedOut(m_player);
            if (!status.reply.ok() || status.value == QLatin1StringView("Playing"))
                return std::nullopt;
            if (!m_context.sleep(PlayerCommand::playingPoll))
                return result(Status::cancelled, {}, m_player);
        }
        return result(Status::notPlaying, QStringLiteral("the player never reported Playing"), m_player);
    }

    std::optional<PlayerCommand::Outcome> fade(int from, int to, double seconds)
    {
        const QList<double> volumes = PlayerCommand::fadeVolumes(from, to, seconds);
        for (qsizetype i = 0; i < volumes.size(); ++i) {
            if (i > 0 && !m_context.sleep(PlayerCommand::fadeStep))
                return result(Status::cancelled, {}, m_player);
            if (auto outcome = volume(volumes[i]))
                return outcome;
        }
        return std::nullopt;
    }

    std::optional<PlayerCommand::Outcome> activate(const QString& reference)
    {
        if (auto outcome = stopped())
            return outcome;
        const auto count = m_context.bus.playlistCount(m_player, callDeadline());
        if (!count.reply.ok())
            return withPlayer(failure(count.reply));
        if (auto outcome = stopped())
            return outcome;
        const auto listed =
            m_context.bus.playlists(m_player, std::max(1u, count.value), playerCommandPlaylistOrdering, callDeadline());
        if (!listed.reply.ok())
            return withPlayer(failure(listed.reply));
        // The name is only compared, never put into a call: exactly first, then ignoring case.
        std::optional<QString> path;
        for (const MediaPlayerBus::Playlist& playlist : listed.value) {
            if (playlist.name == reference) {
                path = playlist.path;
                break;
            }
        }
        if (!path) {
            for (const MediaPlayerBus::Playlist& playlist : listed.value) {
                if (playlist.name.compare(reference, Qt::CaseInsensitive) == 0) {
                    path = playlist.path;
                    break;
                }
            }
        }
        if (!path)
            return result(Status::playlistNotFound, QStringLiteral("no such playlist"), m_player);
        // An activation is a play-pause in some players (Rhythmbox): on the playlist already playing it pauses,
        // and on one paused it plays on where the sound went, also where that sound has no stream any more (the
        // sound server restarted). Stopped first, the player starts the playlist afresh, with a new stream.
        if (auto outcome = bestEffort([](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                return bus.stop(name, deadline);
            }))
            return outcome;
        std::optional<PlayerCommand::Outcome> refused =
            call([&](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                return bus.activatePlaylist(name, *path, deadline);
            });
        // A player that will not play the playlist has nothing of it to play (an empty one, or "Current playing
        // source is NULL"): for the student that playlist is not there, which is no matter of being signed in.
        if (refused && refused->status == Status::failed && !refused->timedOut)
            refused->status = Status::playlistNotFound;
        return refused;
    }

    const QString& player() const { return m_player; }

private:
    // Each call has its own limit within the command's: a player that stops answering fails the command soon.
    QDeadlineTimer callDeadline() const
    {
        return QDeadlineTimer(std::min<qint64>(std::chrono::milliseconds(callLimit).count(), m_deadline.remainingTime()));
    }

    PlayerCommand::Outcome withPlayer(PlayerCommand::Outcome outcome) const
    {
        outcome.player = m_player;
        return outcome;
    }

    PlayerCommand::Context& m_context;
    QString m_player;
    QDeadlineTimer m_deadline;
};

} // namespace

// The hold on the player's sound at the sound server during one command. One the command takes is let go at the
// command's end; one held already, by an earlier command, only by `release()`. Either is kept when the player
// stops answering before it has reported the volume 0: a player that hangs right after its playlist starts may
// have put back a volume of its own, many times the session's level, and it stays silent until it answers.
class HeldSound
{
public:
    /// `heldAlready`: the hold an earlier command kept, or null.
    explicit HeldSound(PlayerStreamHold* heldAlready) : m_hold(heldAlready), m_releaseAtEnd(!heldAlready) {}
    ~HeldSound()
    {
        if (m_hold && m_releaseAtEnd)
            m_hold->release();
    }
    HeldSound(const HeldSound&) = delete;
    HeldSound& operator=(const HeldSound&) = delete;

    bool isHeld() const { return m_hold != nullptr; }
    PlayerStreamHold::Streams streams() const { return m_hold ? m_hold->streams() : PlayerStreamHold::Streams{}; }
    void take(PlayerStreamHold& hold, qint64 pid)
    {
        hold.hold(pid);
        m_hold = &hold;
    }
    void release()
    {
        if (m_hold)
            m_hold->release();
        m_hold = nullptr;
    }
    /// Lets the sound out under `ceiling`, for as long as the hold lives: no release at the command's end.
    void letOut(double ceiling)
    {
        if (m_hold)
            m_hold->letOut(ceiling);
        m_hold = nullptr;
    }
    void keep() { m_releaseAtEnd = false; }

private:
    PlayerStreamHold* m_hold;
    bool m_releaseAtEnd;
};

const QString PlayerCommand::spotifyBusName = QStringLiteral("org.mpris.MediaPlayer2.spotify");

PlayerCommand PlayerCommand::start(MusicSource source, const QString& reference, bool shuffle, int level, double fade)
{
    PlayerCommand command;
    command.kind = Kind::start;
    command.source = source;
    command.reference = reference;
    command.shuffle = shuffle;
    command.from = 0;
    command.to = level;
    command.fade = fade;
    command.needsApp = true;
    command.timeout = fadeLimit(fade);
    return command;
}

PlayerCommand PlayerCommand::resume(MusicSource source, int current, int level, double fade)
{
    PlayerCommand command;
    command.kind = Kind::resume;
    command.source = source;
    command.from = current;
    command.to = level;
    command.fade = fade;
    command.needsApp = true;
    command.timeout = fadeLimit(fade);
    return command;
}

PlayerCommand PlayerCommand::stop(MusicSource source, int current, double fade, int restore)
{
    PlayerCommand command;
    command.kind = Kind::stop;
    command.source = source;
    command.from = current;
    command.to = 0;
    command.fade = fade;
    command.restore = restore;
    command.timeout = fadeLimit(fade);
    return command;
}

PlayerCommand PlayerCommand::level(MusicSource source, int level)
{
    PlayerCommand command;
    command.kind = Kind::level;
    command.source = source;
    command.to = level;
    command.timeout = levelLimit;
    return command;
}

PlayerCommand PlayerCommand::pause(MusicSource source)
{
    PlayerCommand command;
    command.kind = Kind::pause;
    command.source = source;
    command.timeout = pauseLimit;
    return command;
}

QList<double> PlayerCommand::fadeVolumes(int from, int to, double seconds)
{
    const int steps = PlaylistScript::fadeSteps(seconds);
    QList<double> volumes;
    volumes.reserve(steps);
    const double delta = double(to) - double(from);
    for (int i = 1; i <= steps; ++i)
        volumes << (i == steps ? double(to) : double(from) + delta * i / steps) / 100.0;
    return volumes;
}

bool PlayerCommand::mayBelongTo(const QString& name, const QString& entry)
{
    // The name's first word after the prefix is the player's own ("vlc" of "vlc.instance42"); entries name the
    // app in reverse-domain form or plainly.
    const QString word = name.mid(qsizetype(sizeof(MediaPlayerBus::namePrefix) - 1)).section(u'.', 0, 0).toLower();
    return word.size() >= 2 && entry.toLower().contains(word);
}

PlayerCommand::Located PlayerCommand::locate(MediaPlayerBus& bus, const PlayerCommand& command,
                                             QDeadlineTimer deadline)
{
    Located located;
    if (command.source == MusicSource::spotify) {
        if (bus.hasOwner(spotifyBusName, deadline))
            located.player = spotifyBusName;
        return located;
    }
    if (command.source != MusicSource::appleMusic)
        return located;
    // The player last driven is asked alone: another that hangs must not hold it up.
    if (!command.knownPlayer.isEmpty() && bus.hasOwner(command.knownPlayer, deadline)) {
        located.player = command.knownPlayer;
        return located;
    }
    QStringList names;
    for (const QString& name : bus.playerNames(deadline).value) {
        // A player may own extra ".instanceN" names; Spotify is its own source.
        if (name != spotifyBusName && !name.startsWith(spotifyBusName + u'.'))
            names << name;
    }
    const QList<MediaPlayerBus::Probe> probes = bus.probe(names, deadline);
    const MediaPlayerBus::Probe* chosen = nullptr;
    for (const MediaPlayerBus::Probe& probe : probes) {
        if (probe.playlistCount.reply.ok()) {
            if (!chosen)
                chosen = &probe;
            if (!command.preferredEntry.isEmpty() && probe.desktopEntry.value == command.preferredEntry) {
                chosen = &probe;
                break;
            }
        } else if (probe.playlistCount.reply.timedOut) {
            located.notAnswering << probe.name;
            if (probe.name == command.knownPlayer || command.preferredEntry.isEmpty()
                || mayBelongTo(probe.name, command.preferredEntry))
                located.hung = true;
        } else {
            located.withoutPlaylists << probe.name;
        }
    }
    if (chosen) {
        located.player = chosen->name;
        located.entry = chosen->desktopEntry.value;
        located.hung = false;
    }
    return located;
}

std::optional<QString> PlayerCommand::findPlayer(MediaPlayerBus& bus, MusicSource source,
                                                 const QString& preferredEntry, QDeadlineTimer deadline)
{
    PlayerCommand command;
    command.source = source;
    command.preferredEntry = preferredEntry;
    return locate(bus, command, deadline).player;
}

PlayerCommand::Located PlayerCommand::launchIfNeeded(const PlayerCommand& command, Context& context, bool& cancelled)
{
    cancelled = context.run.isCancelled();
    if (cancelled)
        return {};
    const auto look = [&](QDeadlineTimer limit) {
        return locate(context.bus, command, QDeadlineTimer(std::min<qint64>(lookLimit.count(), limit.remainingTime())));
    };
    Located located = look(QDeadlineTimer(lookLimit));
    // A player that hangs runs: a second process would not help it.
    if (located.player || located.hung)
        return located;
    const QStringList hangingBefore = located.notAnswering;
    bool launched = false;
    bool withoutPlaylists = false; // the one launched answered, offering no playlists
    bool launchedHangs = false;    // the one launched came onto the bus, but did not answer
    // Each installed player was found offering none: it is not opened again.
    bool withheld = command.launchCommands.isEmpty() && command.passedOver;
    QString entry;
    // One player at most per start: a student who asked for one app gets no others opened, each with its own
    // first-run window, at every resume. The first that starts is waited for, whatever it turns out to offer.
    for (qsizetype i = 0; i < command.launchCommands.size() && !launched && !withheld; ++i) {
        const QStringList& program = command.launchCommands[i];
        if (program.isEmpty() || !context.launch)
            continue;
        if (command.launchSpent && command.launchSpent->exchange(true)) {
            withheld = true;
            break;
        }
        entry = command.launchEntries.value(i);
        if (context.launching && !entry.isEmpty())
            context.launching(entry);
        if (!context.launch(program)) {
            if (command.launchSpent)
                command.launchSpent->store(false);
            continue;
        }
        launched = true;
        // The rounds' sleeps and looks share one limit, so players that hang cannot stretch it.
        const QDeadlineTimer launchLimit(launchPoll * launchRounds);
        for (int round = 0; round < launchRounds && !launchLimit.hasExpired(); ++round) {
            if (context.run.isCancelled()) {
                cancelled = true;
                return {};
            }
            const Located seen = look(launchLimit);
            if (seen.player)
                break;
            // It is up and has said it offers no playlists: asking again will not change that.
            const auto isLaunched = [&](const QString& name) { return mayBelongTo(name, entry); };
            withoutPlaylists = !entry.isEmpty()
                && std::any_of(seen.withoutPlaylists.begin(), seen.withoutPlaylists.end(), isLaunched);
            if (withoutPlaylists)
                break;
            launchedHangs = launchedHangs || hangsSinceLaunch(seen, hangingBefore, entry);
            if (!context.sleep(launchPoll)) {
                cancelled = true;
                return {};
            }
        }
    }
    if (withheld) {
        Located none;
        none.withheld = true;
        return none;
    }
    if (!launched)
        return {}; // not installed
    if (!context.sleep(launchSettle)) {
        cancelled = true;
        return {};
    }
    located = look(QDeadlineTimer(lookLimit));
    located.launched = true;
    located.launchedEntry = entry;
    if (located.player)
        return located;
    launchedHangs = launchedHangs || located.hung || hangsSinceLaunch(located, hangingBefore, entry);
    if (withoutPlaylists) {
        located.unusable = Located::Unusable::withoutPlaylists;
    } else if (command.source == MusicSource::appleMusic && !entry.isEmpty()) {
        // Started, yet never on the bus: a player whose bus interface is off (a plugin the student has not turned
        // on); or on the bus and silent all the while it was waited for. Launching it again would only bring its
        // window up again, to the same end. Spotify has no probe that tells a slow start from an absent one, and
        // one app only: for it this stays a player that does not answer.
        located.unusable = launchedHangs ? Located::Unusable::notAnswering : Located::Unusable::neverOnTheBus;
    }
    // Spotify on the bus that does not answer runs, hung; one that cannot be driven is not hung.
    located.hung = located.unusable == Located::Unusable::no;
    return located;
}

PlayerCommand::Outcome PlayerCommand::run(Context& context) const
{
    HeldSound held(streamHeld ? context.hold.get() : nullptr);
    Outcome outcome = carryOut(context, held);
    // Still held: a hold taken by this command is kept only when the player stopped answering; one held already
    // until the player confirms silence or pauses.
    if (held.isHeld() && (outcome.timedOut || streamHeld || outcome.streamHeld)) {
        held.keep();
        outcome.streamHeld = true;
    }
    return outcome;
}

PlayerCommand::Outcome PlayerCommand::carryOut(Context& context, HeldSound& held) const
{
    if (context.run.isCancelled())
        return result(Status::cancelled, {}, {});
    Located located;
    if (needsApp) {
        bool cancelled = false;
        located = launchIfNeeded(*this, context, cancelled);
        if (cancelled || context.run.isCancelled())
            return result(Status::cancelled, {}, {});
    } else {
        located = locate(context.bus, *this, QDeadlineTimer(lookLimit));
    }
    if (!located.player) {
        if (located.hung)
            return timedOut();
        held.release(); // it quit: its sound went with it
        if (located.withheld) {
            Outcome outcome = result(Status::failed, QStringLiteral("no further player is launched"), {});
            outcome.withheld = true;
            return outcome;
        }
        if (located.launched && located.unusable != Located::Unusable::no) {
            const auto why = [&] {
                switch (located.unusable) {
                case Located::Unusable::withoutPlaylists:
                    return QStringLiteral("the player launched offers no playlists");
                case Located::Unusable::notAnswering:
                    return QStringLiteral("the player launched never answered");
                default:
                    return QStringLiteral("the player launched never came onto the bus");
                }
            };
            Outcome outcome = result(Status::failed, why(), {});
            outcome.unusable = located.launchedEntry;
            outcome.unusableHangs = located.unusable == Located::Unusable::notAnswering;
            outcome.unusableForGood = located.unusable == Located::Unusable::withoutPlaylists;
            return outcome;
        }
        if (needsApp)
            return result(Status::notInstalled, QStringLiteral("not running"), {});
        return result(Status::ok, {}, {}); // it quit meanwhile: nothing to fade or pause
    }
    const QString player = *located.player;
    if (context.found)
        context.found(player, located.entry);

    // A player that hung runs every call queued behind the hung one once it recovers, the stale ones last: while
    // it does not answer a read, this command sends it nothing.
    if (askFirst && context.bus.volume(player, QDeadlineTimer(lookLimit)).reply.timedOut)
        return timedOut(player);

    Steps steps(context, player, QDeadlineTimer(timeout));
    std::optional<Outcome> ended;
    QString owner;
    const auto pauseCall = [](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
        return bus.pause(name, deadline);
    };
    // The held sound is let out under the session's `level`, which the server keeps it under from then on: the
    // player's word on its volume may come before a stream it has just made has that volume, and a stream it
    // opens only later (a slow player) is kept under it as it comes. A stream louder now gets the volume 0 again
    // first, and is let out once the player has confirmed it, so it rises from silence as the fade goes; the
    // server brings down at once whatever it plays louder meanwhile. A player whose streams the server shows
    // under another process (one in a sandbox of its own) is driven by its volume alone.
    const auto letOut = [&](int level) -> std::optional<Outcome> {
        const PlayerStreamHold::Streams streams = held.streams();
        if (streams.known && streams.count > 0 && streams.loudest > level / 100.0 + levelTolerance) {
            if (auto outcome = steps.volume(0))
                return outcome;
            if (auto outcome = steps.silence())
                return outcome;
        }
        held.letOut(level / 100.0);
        return std::nullopt;
    };
    // From silence: the volume 0 first, reported back, and only then the playlist and the fade. A player that
    // has just started may still play its first buffers at a volume of its own: held muted at the sound server
    // until it has played a while and reports the volume 0 again. Whatever way the command ends, the player is
    // never left muted by it, except while it does not answer.
    const auto startPlaylist = [&]() -> std::optional<Outcome> {
        const QString current = context.bus.owner(player, QDeadlineTimer(lookLimit)).value;
        if (context.hold && context.hold->isAvailable() && !held.isHeld()) {
            const auto pid = context.bus.processId(player, QDeadlineTimer(lookLimit));
            if (pid.reply.ok() && pid.value > 0)
                held.take(*context.hold, pid.value);
        }
        if (auto outcome = steps.volume(0))
            return outcome;
        if (auto outcome = steps.silence())
            return outcome;
        if (auto outcome = steps.bestEffort([this](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                return bus.setShuffle(name, shuffle, deadline);
            }))
            return outcome;
        std::optional<Outcome> outcome;
        if (source == MusicSource::spotify)
            outcome = steps.call([this](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                return bus.openUri(name, reference, deadline);
            });
        else
            outcome = steps.activate(reference);
        if (outcome)
            return outcome;
        owner = current;
        if (held.isHeld()) {
            if (!context.sleep(holdSettle))
                return result(Status::cancelled, {}, player);
            if (auto again = steps.volume(0))
                return again;
            if (auto again = steps.silence())
                return again;
        }
        if (auto notPlaying = steps.playing())
            return notPlaying;
        if (held.isHeld()) {
            if (auto loud = letOut(to))
                return loud;
        }
        if (context.heard)
            context.heard();
        return steps.fade(0, to, fade);
    };
    switch (kind) {
    case Kind::start:
        ended = startPlaylist();
        break;
    case Kind::resume: {
        // A player that quit and came back, or a start that never got through, has lost the session's
        // playlist: a plain Play would find nothing to play.
        bool again = located.launched || restartPlaylist;
        if (!again && !sessionOwner.isEmpty()) {
            const auto answer = context.bus.owner(player, QDeadlineTimer(lookLimit));
            again = answer.reply.ok() && answer.value != sessionOwner;
        }
        if (again && !reference.isEmpty()) {
            ended = startPlaylist();
            break;
        }
        // Held since a call it did not answer, the player may have put back any volume: it is let out only at
        // the volume 0 it reports, once what it queued at the sound server before then has played out muted, and
        // fades up from there.
        int resumeFrom = from;
        if (held.isHeld()) {
            if ((ended = steps.volume(0)) || (ended = steps.silence()))
                break;
            if (!context.sleep(holdSettle)) {
                ended = result(Status::cancelled, {}, player);
                break;
            }
            resumeFrom = 0;
        } else {
            if ((ended = steps.volume(from / 100.0)))
                break;
            // It plays on from where it paused, at a volume it was given: the server keeps its sound under the
            // session's level from now on, as after a start, so that a volume of its own it puts back later (or
            // a stream it opens anew) is brought back down at once.
            if (context.hold && context.hold->isAvailable()) {
                const auto pid = context.bus.processId(player, QDeadlineTimer(lookLimit));
                if (pid.reply.ok() && pid.value > 0)
                    context.hold->guard(pid.value, to / 100.0);
            }
        }
        // A player stopped meanwhile (by the student, or by itself) refuses a plain Play, or takes it and plays
        // nothing: it has nothing queued. The session's playlist starts again instead, from silence.
        const auto startAgain = [&](const Outcome& outcome) {
            return !outcome.timedOut && !reference.isEmpty()
                && (outcome.status == Status::failed || outcome.status == Status::notPlaying);
        };
        if ((ended = steps.call([](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                 return bus.play(name, deadline);
             }))
            || (ended = steps.playing())) {
            if (startAgain(*ended))
                ended = startPlaylist();
            break;
        }
        if (held.isHeld() && (ended = letOut(to)))
            break;
        if (context.heard)
            context.heard();
        ended = steps.fade(resumeFrom, to, fade);
        break;
    }
    case Kind::stop:
        if ((ended = steps.fade(from, 0, fade)))
            break;
        if ((ended = steps.call(pauseCall)))
            break;
        held.release(); // paused: nothing to hear
        ended = steps.volume(restore / 100.0);
        break;
    case Kind::level:
        ended = steps.volume(to / 100.0);
        break;
    case Kind::pause:
        ended = steps.call(pauseCall);
        break;
    }
    if (!ended)
        ended = steps.stopped();
    if (ended) {
        // Only a playlist the player plays counts as started: one that plays nothing (empty) is tried afresh by
        // the next resume.
        ended->owner = ended->status == Status::notPlaying ? QString() : owner;
        return *ended;
    }
    Outcome done = result(Status::ok, {}, player);
    done.owner = owner;
    done.entry = located.entry;
    if (needsApp && done.entry.isEmpty()) {
        // Only for the focus guard's list of allowed apps; a player that does not say is still fine.
        const auto entry = context.bus.desktopEntry(player, QDeadlineTimer(entryLimit));
        if (entry.reply.ok())
            done.entry = entry.value;
    }
    return done;
}

} // namespace wren
