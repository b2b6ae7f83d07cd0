#include "Features/Focus/Sound/PlayerCommand.h"

#include "Features/Focus/Sound/PlaylistScript.h"

#include "Platform/ScriptRun.h"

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
constexpr std::chrono::milliseconds lookLimit{2000};
constexpr std::chrono::milliseconds entryLimit{500};
// Playlists are matched by name; the order only has to be one every player offers.
const QString playerCommandPlaylistOrdering = QStringLiteral("Alphabetical");

std::chrono::milliseconds fadeLimit(double fade)
{
    const double seconds = fade > 0 ? std::min(fade, 3600.0) : 0.0;
    return std::chrono::milliseconds(qint64(seconds * 1000)) + commandMargin;
}

PlayerCommand::Outcome failure(const Reply& reply)
{
    if (reply.timedOut)
        return result(Status::failed, QStringLiteral("timed out"), {});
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
        const Reply reply = step(m_context.bus, m_player, m_deadline);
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
        step(m_context.bus, m_player, m_deadline);
        return std::nullopt;
    }

    std::optional<PlayerCommand::Outcome> volume(double value)
    {
        return bestEffort([value](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
            return bus.setVolume(name, value, deadline);
        });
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
        const auto count = m_context.bus.playlistCount(m_player, m_deadline);
        if (!count.reply.ok())
            return withPlayer(failure(count.reply));
        if (auto outcome = stopped())
            return outcome;
        const auto listed =
            m_context.bus.playlists(m_player, std::max(1u, count.value), playerCommandPlaylistOrdering, m_deadline);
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
        return call([&](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
            return bus.activatePlaylist(name, *path, deadline);
        });
    }

    const QString& player() const { return m_player; }

private:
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

std::optional<QString> PlayerCommand::findPlayer(MediaPlayerBus& bus, MusicSource source,
                                                 const QString& preferredEntry, QDeadlineTimer deadline)
{
    if (source == MusicSource::spotify) {
        if (bus.hasOwner(spotifyBusName, deadline))
            return spotifyBusName;
        return std::nullopt;
    }
    if (source != MusicSource::appleMusic)
        return std::nullopt;
    QStringList candidates;
    for (const QString& name : bus.playerNames(deadline).value) {
        // A player may own extra ".instanceN" names; Spotify is its own source.
        if (name == spotifyBusName || name.startsWith(spotifyBusName + u'.'))
            continue;
        if (bus.playlistCount(name, deadline).reply.ok())
            candidates << name;
    }
    if (candidates.isEmpty())
        return std::nullopt;
    if (candidates.size() > 1 && !preferredEntry.isEmpty()) {
        for (const QString& name : candidates) {
            const auto entry = bus.desktopEntry(name, deadline);
            if (entry.reply.ok() && entry.value == preferredEntry)
                return name;
        }
    }
    return candidates.constFirst();
}

std::optional<QString> PlayerCommand::launchIfNeeded(const PlayerCommand& command, Context& context, bool& cancelled)
{
    cancelled = false;
    const auto look = [&] {
        return findPlayer(context.bus, command.source, command.preferredEntry, QDeadlineTimer(lookLimit));
    };
    if (std::optional<QString> player = look())
        return player;
    bool launched = false;
    for (const QStringList& program : command.launchCommands) {
        if (!program.isEmpty() && context.launch && context.launch(program)) {
            launched = true;
            break;
        }
    }
    if (!launched)
        return std::nullopt; // not installed
    for (int round = 0; round < launchRounds; ++round) {
        if (context.run.isCancelled()) {
            cancelled = true;
            return std::nullopt;
        }
        if (look())
            break;
        if (!context.sleep(launchPoll)) {
            cancelled = true;
            return std::nullopt;
        }
    }
    if (!context.sleep(launchSettle)) {
        cancelled = true;
        return std::nullopt;
    }
    return look();
}

PlayerCommand::Outcome PlayerCommand::run(Context& context) const
{
    if (context.run.isCancelled())
        return result(Status::cancelled, {}, {});
    std::optional<QString> player;
    if (needsApp) {
        bool cancelled = false;
        player = launchIfNeeded(*this, context, cancelled);
        if (cancelled || context.run.isCancelled())
            return result(Status::cancelled, {}, {});
        if (!player)
            return result(Status::notInstalled, QStringLiteral("not running"), {});
    } else {
        player = findPlayer(context.bus, source, preferredEntry, QDeadlineTimer(lookLimit));
        if (!player) // it quit meanwhile: nothing to fade or pause
            return result(Status::ok, {}, {});
    }

    Steps steps(context, *player, QDeadlineTimer(timeout));
    std::optional<Outcome> ended;
    const auto pauseCall = [](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
        return bus.pause(name, deadline);
    };
    switch (kind) {
    case Kind::start:
        if ((ended = steps.volume(0)))
            break;
        if ((ended = steps.bestEffort([this](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                 return bus.setShuffle(name, shuffle, deadline);
             })))
            break;
        if (source == MusicSource::spotify)
            ended = steps.call([this](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                return bus.openUri(name, reference, deadline);
            });
        else
            ended = steps.activate(reference);
        if (!ended)
            ended = steps.fade(from, to, fade);
        break;
    case Kind::resume:
        if ((ended = steps.volume(from / 100.0)))
            break;
        if ((ended = steps.call([](MediaPlayerBus& bus, const QString& name, QDeadlineTimer deadline) {
                 return bus.play(name, deadline);
             })))
            break;
        ended = steps.fade(from, to, fade);
        break;
    case Kind::stop:
        if ((ended = steps.fade(from, 0, fade)))
            break;
        if ((ended = steps.call(pauseCall)))
            break;
        ended = steps.volume(restore / 100.0);
        break;
    case Kind::level:
        ended = steps.volume(to / 100.0);
        break;
    case Kind::pause:
        ended = steps.call(pauseCall);
        break;
    }
    if (ended)
        return *ended;
    if (auto cancelled = steps.stopped())
        return *cancelled;
    Outcome done = result(Status::ok, {}, *player);
    if (needsApp) {
        // Only for the focus guard's list of allowed apps; a player that does not say is still fine.
        const auto entry = context.bus.desktopEntry(*player, QDeadlineTimer(entryLimit));
        if (entry.reply.ok())
            done.entry = entry.value;
    }
    return done;
}

} // namespace wren
