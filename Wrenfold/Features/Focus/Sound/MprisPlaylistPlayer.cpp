#include "Features/Focus/Sound/MprisPlaylistPlayer.h"

#include "Features/Focus/Sound/PlaylistScript.h"

#include "Platform/DesktopAppIndex.h"
#include "Platform/MimeDefaults.h"
#include "Platform/ScriptRun.h"
#include "WrenCore/Clock.h"
#include "WrenCore/TextRules.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace wren {

namespace {

Q_LOGGING_CATEGORY(lcPlayer, "app.wrenfold.player", QtWarningMsg)

using Status = PlayerCommand::Outcome::Status;

constexpr std::chrono::seconds listLimit{20};
const QString playlistOrdering = QStringLiteral("Alphabetical");

const QStringList spotifyEntries = {QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")};

// Hands a result to the main thread; `player` is looked at there, where it may have gone meanwhile.
void onMainThread(QPointer<MprisPlaylistPlayer> player, std::function<void(MprisPlaylistPlayer&)> action)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [player, action = std::move(action)] {
            if (player)
                action(*player);
        },
        Qt::QueuedConnection);
}

std::optional<PlayerProblem> problemFor(const PlayerCommand::Outcome& outcome, MusicSource source,
                                        const QString& reference)
{
    const QString app = PlaylistScript::appName(source);
    switch (outcome.status) {
    case Status::ok:
    case Status::cancelled:
        return std::nullopt;
    case Status::notInstalled:
        return PlayerProblem::notInstalled(app);
    case Status::playlistNotFound:
        return PlayerProblem::playlistNotFound(reference);
    case Status::needsPermission:
        return PlayerProblem::needsPermission(app);
    case Status::failed:
        return PlayerProblem::failed(app);
    }
    return PlayerProblem::failed(app);
}

} // namespace

MprisPlaylistPlayer::Dependencies MprisPlaylistPlayer::standardDependencies(const Clock& clock)
{
    Dependencies deps;
    deps.bus = makeMediaPlayerBus();
    deps.clock = &clock;
    deps.runAsync = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
    deps.sleep = [](std::chrono::milliseconds duration, const ScriptRun& run) {
        // Short slices, so a replaced command stops within one of them.
        const auto end = std::chrono::steady_clock::now() + duration;
        while (!run.isCancelled()) {
            const auto left = end - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero())
                return true;
            const std::chrono::steady_clock::duration slice = std::chrono::milliseconds(10);
            std::this_thread::sleep_for(std::min(left, slice));
        }
        return false;
    };
    deps.runAndWait = [](std::function<void()> job, std::chrono::milliseconds limit) {
        struct Done
        {
            std::mutex mutex;
            std::condition_variable condition;
            bool done = false;
        };
        auto done = std::make_shared<Done>();
        QThreadPool::globalInstance()->start([job = std::move(job), done] {
            job();
            const std::lock_guard lock(done->mutex);
            done->done = true;
            done->condition.notify_all();
        });
        std::unique_lock lock(done->mutex);
        done->condition.wait_for(lock, limit, [&] { return done->done; });
    };
    deps.launch = [](const QStringList& program) {
        return !program.isEmpty() && QProcess::startDetached(program.constFirst(), program.mid(1));
    };
    deps.defaultMusicApp = [] {
        return MimeDefaults::defaultApp(QStringLiteral("audio/mpeg"),
                                        MimeDefaults::searchFiles(QProcessEnvironment::systemEnvironment()));
    };
    auto index = std::make_shared<DesktopAppIndex>(
        DesktopAppIndex::standardFolders(QProcessEnvironment::systemEnvironment()));
    deps.execFor = [index](const QString& id) -> std::optional<QStringList> {
        const DesktopAppIndex::App* app = index->app(id);
        if (!app && index->rescanAfterMiss(std::chrono::steady_clock::now()))
            app = index->app(id);
        if (!app || !app->exec)
            return std::nullopt;
        return app->exec;
    };
    return deps;
}

MprisPlaylistPlayer::MprisPlaylistPlayer(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_musicRun(std::make_shared<ScriptRun>())
    , m_spotifyRun(std::make_shared<ScriptRun>())
{
}

// A running command keeps its bus and run alive and finishes on its own; its report finds no player.
MprisPlaylistPlayer::~MprisPlaylistPlayer() = default;

void MprisPlaylistPlayer::start(MusicSource source, const QString& playlist, bool shuffle, int level, double fade)
{
    if (source == MusicSource::generated)
        return;
    const Instant now = m_deps.clock->now();
    m_trackerIfNotRunning.reset();
    m_tracker = LevelTracker();
    m_tracker.fade(level, fade, now);
    perform(PlayerCommand::start(source, playlist, shuffle, level, fade));
}

void MprisPlaylistPlayer::resume(MusicSource source, int level, double fade)
{
    if (source == MusicSource::generated)
        return;
    const Instant now = m_deps.clock->now();
    m_trackerIfNotRunning.reset();
    const int current = m_tracker.roundedLevel(now);
    m_tracker.fade(level, fade, now);
    perform(PlayerCommand::resume(source, current, level, fade));
}

void MprisPlaylistPlayer::stop(MusicSource source, double fade, int restore)
{
    if (source == MusicSource::generated)
        return;
    // Whether the app runs is asked on the command's thread; an app that does not gets nothing, and the tracker
    // goes back to what it was.
    const LevelTracker before = trackerBeforeUnconfirmed();
    const Instant now = m_deps.clock->now();
    const int current = m_tracker.roundedLevel(now);
    m_tracker.fade(0, fade, now); // the audible level, not the restored one
    perform(PlayerCommand::stop(source, current, fade, restore), before);
}

void MprisPlaylistPlayer::setLevel(MusicSource source, int level)
{
    if (source == MusicSource::generated)
        return;
    const LevelTracker before = trackerBeforeUnconfirmed();
    m_tracker.fade(level, 0, m_deps.clock->now());
    perform(PlayerCommand::level(source, level), before);
}

LevelTracker MprisPlaylistPlayer::trackerBeforeUnconfirmed()
{
    // A stop or level change replacing one whose answer has not come yet goes back as far as that one would.
    if (!m_trackerIfNotRunning)
        m_trackerIfNotRunning = m_tracker;
    return *m_trackerIfNotRunning;
}

void MprisPlaylistPlayer::pauseNow(MusicSource source)
{
    if (source == MusicSource::generated)
        return;
    PlayerCommand probe;
    probe.source = source;
    prepare(probe);
    // Off the main thread, finding the app and pausing it share the one time limit the quit waits.
    const QDeadlineTimer deadline(m_deps.pauseTimeout);
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    std::shared_ptr<ScriptRun> run = runFor(source);
    auto job = [bus, run, source, entry = probe.preferredEntry, deadline] {
        const std::optional<QString> player = PlayerCommand::findPlayer(*bus, source, entry, deadline);
        if (!player)
            return;
        // Ends the app's running command (its run stays, so later results of it are dropped too).
        run->cancel();
        bus->pause(*player, deadline);
    };
    if (m_deps.runAndWait)
        m_deps.runAndWait(std::move(job), m_deps.pauseTimeout);
    else
        job();
}

void MprisPlaylistPlayer::listPlaylists(PlaylistsCallback done)
{
    PlayerCommand command;
    command.source = MusicSource::appleMusic;
    command.needsApp = true;
    prepare(command);
    auto run = std::make_shared<ScriptRun>(); // its own: listing neither ends nor is ended by the commands
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    PlayerCommand::Context context{*bus, *run, [sleep = m_deps.sleep, run](std::chrono::milliseconds duration) {
                                       return sleep(duration, *run);
                                   },
                                   m_deps.launch};
    QPointer<MprisPlaylistPlayer> self(this);
    m_deps.runAsync([bus, run, command, context, self, done = std::move(done)]() mutable {
        std::variant<QStringList, PlayerProblem> result = PlayerProblem::failed(QStringLiteral("Music"));
        bool cancelled = false;
        const std::optional<QString> player = PlayerCommand::launchIfNeeded(command, context, cancelled);
        if (!player) {
            result = PlayerProblem::notInstalled(QStringLiteral("Music"));
        } else {
            const QDeadlineTimer deadline(listLimit);
            const auto count = bus->playlistCount(*player, deadline);
            auto listed = count.reply.ok()
                ? bus->playlists(*player, std::max(1u, count.value), playlistOrdering, deadline)
                : MediaPlayerBus::Answer<QList<MediaPlayerBus::Playlist>>{count.reply, {}};
            if (!listed.reply.ok()) {
                result = listed.reply.errorName == QLatin1StringView(MediaPlayerBus::accessDenied)
                    ? PlayerProblem::needsPermission(QStringLiteral("Music"))
                    : PlayerProblem::failed(QStringLiteral("Music"));
            } else {
                QStringList names;
                for (const MediaPlayerBus::Playlist& playlist : listed.value) {
                    const QString name = TextRules::trimmedSpacesAndTabs(playlist.name);
                    if (!name.isEmpty())
                        names << name;
                }
                result = names;
            }
        }
        onMainThread(self, [result, done](MprisPlaylistPlayer&) {
            if (done)
                done(result);
        });
    });
}

QSet<QString> MprisPlaylistPlayer::allowedAppIDs(MusicSource source) const
{
    QSet<QString> ids;
    if (source == MusicSource::spotify) {
        ids = m_spotifyEntries;
        for (const QString& id : spotifyEntries)
            ids.insert(id);
    } else if (source == MusicSource::appleMusic) {
        if (m_deps.defaultMusicApp) {
            if (const std::optional<QString> id = m_deps.defaultMusicApp())
                ids.insert(*id);
        }
        if (!m_lastMusicEntry.isEmpty())
            ids.insert(m_lastMusicEntry);
    }
    return ids;
}

void MprisPlaylistPlayer::perform(PlayerCommand command, std::optional<LevelTracker> trackerIfNotRunning)
{
    prepare(command);
    std::shared_ptr<ScriptRun>& current = runFor(command.source);
    current->cancel();
    current = std::make_shared<ScriptRun>();
    std::shared_ptr<ScriptRun> run = current;
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    auto sleep = m_deps.sleep;
    auto launch = m_deps.launch;
    QPointer<MprisPlaylistPlayer> self(this);
    m_deps.runAsync([bus, run, sleep, launch, command, self, trackerIfNotRunning] {
        PlayerCommand::Context context{*bus, *run,
                                       [&](std::chrono::milliseconds duration) { return sleep(duration, *run); },
                                       launch};
        const PlayerCommand::Outcome outcome = command.run(context);
        onMainThread(self, [run, command, outcome, trackerIfNotRunning](MprisPlaylistPlayer& player) {
            player.finished(command, *run, outcome, trackerIfNotRunning);
        });
    });
}

void MprisPlaylistPlayer::finished(const PlayerCommand& command, const ScriptRun& run,
                                   const PlayerCommand::Outcome& outcome,
                                   const std::optional<LevelTracker>& trackerIfNotRunning)
{
    // A replaced command reports nothing, whatever it achieved.
    if (run.isCancelled() || outcome.status == Status::cancelled)
        return;
    m_trackerIfNotRunning.reset();
    // A stop or level change for an app that does not run: nothing was faded, so the estimate stays as it was.
    if (trackerIfNotRunning && outcome.status == Status::ok && outcome.player.isEmpty())
        m_tracker = *trackerIfNotRunning;
    if (!outcome.entry.isEmpty()) {
        bool learned = false;
        if (command.source == MusicSource::spotify) {
            learned = !spotifyEntries.contains(outcome.entry) && !m_spotifyEntries.contains(outcome.entry);
            m_spotifyEntries.insert(outcome.entry);
        } else {
            learned = outcome.entry != m_lastMusicEntry;
            m_lastMusicEntry = outcome.entry;
        }
        // The focus guard must hear of a player it would otherwise count as leaving the session.
        if (learned)
            reportAllowedAppsChanged();
    }
    if (outcome.status == Status::ok) {
        if (command.needsApp)
            reportProblem(std::nullopt);
        return;
    }
    qCWarning(lcPlayer, "%s script failed: %s", qUtf8Printable(PlaylistScript::appName(command.source)),
           qUtf8Printable(outcome.error));
    reportProblem(problemFor(outcome, command.source, command.reference));
}

void MprisPlaylistPlayer::prepare(PlayerCommand& command) const
{
    command.launchCommands.clear();
    QStringList ids;
    if (command.source == MusicSource::spotify) {
        ids = spotifyEntries;
    } else if (command.source == MusicSource::appleMusic && m_deps.defaultMusicApp) {
        if (const std::optional<QString> id = m_deps.defaultMusicApp()) {
            ids << *id;
            command.preferredEntry = *id;
        }
    }
    for (const QString& id : ids) {
        if (!m_deps.execFor)
            break;
        if (const std::optional<QStringList> exec = m_deps.execFor(id))
            command.launchCommands << *exec;
    }
}

std::shared_ptr<ScriptRun>& MprisPlaylistPlayer::runFor(MusicSource source)
{
    return source == MusicSource::spotify ? m_spotifyRun : m_musicRun;
}

} // namespace wren
