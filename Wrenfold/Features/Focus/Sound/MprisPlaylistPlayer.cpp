#include "Features/Focus/Sound/MprisPlaylistPlayer.h"

#include "Features/Focus/Sound/PlaylistScript.h"

#include "Platform/DesktopAppIndex.h"
#include "Platform/InstallLayout.h"
#include "Platform/MimeDefaults.h"
#include "Platform/ScriptRun.h"
#include "WrenCore/Clock.h"
#include "WrenCore/TextRules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace wren {

namespace {

Q_LOGGING_CATEGORY(lcPlayer, "app.wrenfold.player", QtWarningMsg)

using Status = PlayerCommand::Outcome::Status;

constexpr std::chrono::seconds listLimit{20};
// A player that did not answer is asked again this often, until it does.
constexpr std::chrono::seconds recoveryPoll{1};
// A player that answers again while the session plays comes back up to the session's level over this long.
constexpr double recoveryFade = 1.0;
// At quit, a player already known not to answer gets this long to take the pause before the volume follows it.
constexpr std::chrono::milliseconds hungPauseWait{100};
// At quit, what is kept for handing a player that did not confirm its pause over to the helper.
constexpr std::chrono::milliseconds quitHandOverReserve{300};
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

std::optional<PlayerProblem> problemFor(const PlayerCommand::Outcome& outcome, const QString& app,
                                        const QString& reference)
{
    if (outcome.timedOut)
        return PlayerProblem::notAnswering(app);
    switch (outcome.status) {
    case Status::ok:
    case Status::cancelled:
        return std::nullopt;
    case Status::notInstalled:
        return PlayerProblem::notInstalled(app);
    case Status::playlistNotFound:
        return PlayerProblem::playlistNotFound(reference, app);
    case Status::needsPermission:
        return PlayerProblem::needsPermission(app);
    case Status::failed:
        return PlayerProblem::failed(app);
    case Status::notPlaying:
        // A Spotify reference is a link: the student knows the playlist by no name of ours.
        return reference.isEmpty() || reference.startsWith(QLatin1StringView("spotify:"))
            ? PlayerProblem::failed(app)
            : PlayerProblem::notPlaying(reference);
    }
    return PlayerProblem::failed(app);
}

// Entries that play but are not the student's own playlists.
bool isOwnPlaylist(const QString& name)
{
    return name.compare(QLatin1StringView("Play Queue"), Qt::CaseInsensitive) != 0;
}

const DesktopAppIndex::App* installedApp(DesktopAppIndex& index, const QString& id)
{
    const DesktopAppIndex::App* app = index.app(id);
    if (!app && index.rescanAfterMiss(std::chrono::steady_clock::now()))
        app = index.app(id);
    return app && app->isApplication() ? app : nullptr;
}

} // namespace

std::optional<QString> MprisPlaylistPlayer::studentPlayer(DesktopAppIndex& index, const std::optional<QString>& defaultApp)
{
    if (defaultApp && installedApp(index, *defaultApp))
        return defaultApp;
    const QStringList players = audioPlayers(index);
    if (players.isEmpty())
        return std::nullopt;
    return players.constFirst();
}

QStringList MprisPlaylistPlayer::audioPlayers(DesktopAppIndex& index)
{
    if (index.apps().isEmpty())
        index.rescanAfterMiss(std::chrono::steady_clock::now());
    QStringList players;
    for (const DesktopAppIndex::App& app : index.apps()) {
        if (app.isApplication() && app.exec && app.mimeTypes.contains(QLatin1StringView("audio/mpeg"))
            && app.categories.contains(QLatin1StringView("Audio"))
            && app.categories.contains(QLatin1StringView("Player")))
            players << app.id;
    }
    return players;
}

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
        if (program.isEmpty())
            return false;
        // Without the launcher's activation token the desktop has no reason to hand the new window the focus.
        // On X11 a startup id stamped with the earliest time says the same to a window manager that keeps the
        // focus from windows whose user's last action is older than the student's in the front window.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
                           QStringLiteral("wrenfold-player-%1_TIME1").arg(QCoreApplication::applicationPid()));
        QProcess process;
        process.setProgram(program.constFirst());
        process.setArguments(program.mid(1));
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached();
    };
    auto index = std::make_shared<DesktopAppIndex>(
        DesktopAppIndex::standardFolders(QProcessEnvironment::systemEnvironment()));
    deps.defaultMusicApp = [index] {
        return studentPlayer(*index, MimeDefaults::defaultApp(QStringLiteral("audio/mpeg"),
                                                              MimeDefaults::searchFiles(
                                                                  QProcessEnvironment::systemEnvironment())));
    };
    deps.otherMusicApps = [index] { return audioPlayers(*index); };
    deps.presencePoll = std::chrono::seconds(2);
    deps.pauseAfterQuit = [](const QuitPauseRequest& request) {
        // Detached, so it outlives the app; it ends once the player has paused or gone.
        QProcess helper;
        helper.setProgram(InstallLayout::helperPath(InstallLayout::executableFolder(),
                                                    QString::fromLatin1(QuitPauseRequest::helperName)));
        helper.setArguments(request.arguments());
        helper.setStandardOutputFile(QProcess::nullDevice());
        return helper.startDetached();
    };
    deps.execFor = [index](const QString& id) -> std::optional<QStringList> {
        const DesktopAppIndex::App* app = installedApp(*index, id);
        if (!app || !app->exec)
            return std::nullopt;
        return app->exec;
    };
    deps.nameFor = [index](const QString& id) -> std::optional<QString> {
        const DesktopAppIndex::App* app = installedApp(*index, id);
        if (!app)
            return std::nullopt;
        const QString name = app->localizedName(QLocale());
        return name.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(name);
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
    Session& session = sessionFor(source);
    session.reference = playlist;
    session.shuffle = shuffle;
    session.owner.clear();
    session.failed = false;
    ++session.generation;
    session.wantPlaying = true;
    session.wantLevel = level;
    session.launchSpent = std::make_shared<std::atomic<bool>>(false);
    session.launchedThisStart.clear();
    session.foundThisStart.clear();
    reportPlaying(false); // until the player says it plays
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
    PlayerCommand command = PlayerCommand::resume(source, current, level, fade);
    Session& session = sessionFor(source);
    session.wantPlaying = true;
    session.wantLevel = level;
    command.reference = session.reference;
    command.shuffle = session.shuffle;
    command.sessionOwner = session.owner;
    command.restartPlaylist = session.failed;
    // A player opened again plays nothing for seconds: the screen waits for its word.
    reportPlaying(false);
    perform(command);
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
    Session& session = sessionFor(source);
    session.wantPlaying = false;
    session.wantLevel = restore;
    reportPlaying(false);
    perform(PlayerCommand::stop(source, current, fade, restore), before);
}

void MprisPlaylistPlayer::setLevel(MusicSource source, int level)
{
    if (source == MusicSource::generated)
        return;
    const LevelTracker before = trackerBeforeUnconfirmed();
    m_tracker.fade(level, 0, m_deps.clock->now());
    sessionFor(source).wantLevel = level;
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
    const std::chrono::milliseconds half = m_deps.pauseTimeout / 2;
    Session& session = sessionFor(source);
    const std::optional<int> restore = session.wantLevel;
    const bool hung = session.hung;
    session.pausedAtQuit = true;
    // Any hold can keep the player's sound muted after the quit: the held one, else one of its own.
    std::shared_ptr<PlayerStreamHold> hold = session.heldSound;
    if (!hold && m_deps.streamHold)
        hold = m_deps.streamHold();
    if (hold && !hold->isAvailable())
        hold.reset();
    auto handedOver = std::make_shared<std::atomic<bool>>(false);
    m_handedOverAtQuit.push_back(handedOver);
    auto job = [bus, run, probe, deadline, half, restore, hung, hold, handedOver,
                pauseAfterQuit = m_deps.pauseAfterQuit] {
        // Asking every player gets half the time at most, so one that hangs beside the student's leaves time to
        // pause; a look at one known name is quick.
        const bool oneName = probe.source == MusicSource::spotify || !probe.knownPlayer.isEmpty();
        const QDeadlineTimer look = oneName ? deadline
                                            : QDeadlineTimer(std::min<qint64>(deadline.remainingTime(), half.count()));
        const std::optional<QString> player = PlayerCommand::locate(*bus, probe, look).player;
        if (!player)
            return;
        // Ends the app's running command (its run stays, so later results of it are dropped too).
        run->cancel();
        // A fade cut short by the quit would leave the player at its level of the moment: it gets the student's
        // level back, as after every stop. A player that does not answer carries out the pause and then the level
        // once it does, after whatever it still holds: the quit waits for neither, and the pause leaves the
        // hand-over its share of the time.
        const qint64 reserve = std::min<qint64>(quitHandOverReserve.count(), deadline.remainingTime() / 3);
        const qint64 forPause = std::max<qint64>(0, deadline.remainingTime() - reserve) / 2;
        const qint64 pauseWait = hung ? qint64(hungPauseWait.count()) : forPause;
        const MediaPlayerBus::Reply paused =
            bus->pause(*player, QDeadlineTimer(std::min<qint64>(pauseWait, deadline.remainingTime())));
        // Unpaused, it would play on after the app has gone, at whatever level it has then, once it answers. Its
        // stream is not ended at the server: a player takes that for a song that failed and plays the next one.
        // It stays muted instead, and a helper that outlives the app waits for its pause, then gives it its level
        // back, unmutes it and puts back what the server stored for it before the session (the pid is the bus's
        // to tell, which answers for a player that hangs).
        if (!paused.ok() && hold && pauseAfterQuit) {
            const QDeadlineTimer ask(std::min<qint64>(hungPauseWait.count(), deadline.remainingTime()));
            const auto pid = bus->processId(*player, ask);
            const auto owner = bus->owner(*player, ask);
            if (pid.reply.ok() && pid.value > 0) {
                QuitPauseRequest request;
                request.pid = pid.value;
                request.player = *player;
                request.owner = owner.reply.ok() ? owner.value : QString();
                request.level = restore;
                request.stored = hold->storedLevels();
                if (pauseAfterQuit(request)) {
                    hold->keepMutedAtQuit(pid.value);
                    handedOver->store(true);
                    return;
                }
            }
        }
        if ((paused.ok() || paused.timedOut) && restore)
            bus->setVolume(*player, *restore / 100.0, hung || !paused.ok() ? QDeadlineTimer(hungPauseWait) : deadline);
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
    // Reading playlists opens the student's own player only: trying the other installed players in turn would
    // bring one window after another up, each with its own first-run questions.
    if (!command.preferredEntry.isEmpty()) {
        const qsizetype own = command.launchEntries.indexOf(command.preferredEntry);
        command.launchCommands = own < 0 ? QList<QStringList>{} : QList<QStringList>{command.launchCommands.at(own)};
        command.launchEntries = own < 0 ? QStringList{} : QStringList{command.preferredEntry};
    }
    auto run = std::make_shared<ScriptRun>(); // its own: listing neither ends nor is ended by the commands
    std::erase_if(m_listRuns, [](const std::weak_ptr<ScriptRun>& listed) { return listed.expired(); });
    m_listRuns.push_back(run);
    if (m_cancelledAll)
        run->cancel();
    const QString app = appName(MusicSource::appleMusic);
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    PlayerCommand::Context context{*bus, *run, [sleep = m_deps.sleep, run](std::chrono::milliseconds duration) {
                                       return sleep(duration, *run);
                                   },
                                   m_deps.launch};
    QPointer<MprisPlaylistPlayer> self(this);
    m_deps.runAsync([bus, run, command, context, self, app, done = std::move(done)]() mutable {
        std::variant<QStringList, PlayerProblem> result = PlayerProblem::failed(app);
        QString passedOver; // the player launched, which cannot be driven
        bool passedOverHangs = false;
        bool passedOverForGood = false;
        bool cancelled = false;
        const PlayerCommand::Located located = PlayerCommand::launchIfNeeded(command, context, cancelled);
        const std::optional<QString> player = located.player;
        if (cancelled) {
            return;
        } else if (!player && located.launched && located.unusable != PlayerCommand::Located::Unusable::no) {
            passedOver = located.launchedEntry;
            passedOverHangs = located.unusable == PlayerCommand::Located::Unusable::notAnswering;
            passedOverForGood = located.unusable == PlayerCommand::Located::Unusable::withoutPlaylists;
        } else if (!player && located.withheld) {
            result = PlayerProblem::failed(app); // each installed player was found unusable
        } else if (!player) {
            result = located.hung ? PlayerProblem::notAnswering(app) : PlayerProblem::notInstalled(app);
        } else {
            const QDeadlineTimer deadline(listLimit);
            const auto count = bus->playlistCount(*player, deadline);
            auto listed = count.reply.ok()
                ? bus->playlists(*player, std::max(1u, count.value), playlistOrdering, deadline)
                : MediaPlayerBus::Answer<QList<MediaPlayerBus::Playlist>>{count.reply, {}};
            if (listed.reply.timedOut) {
                result = PlayerProblem::notAnswering(app);
            } else if (!listed.reply.ok()) {
                result = listed.reply.errorName == QLatin1StringView(MediaPlayerBus::accessDenied)
                    ? PlayerProblem::needsPermission(app)
                    : PlayerProblem::failed(app);
            } else {
                QStringList names;
                for (const MediaPlayerBus::Playlist& playlist : listed.value) {
                    const QString name = TextRules::trimmedSpacesAndTabs(playlist.name);
                    if (!name.isEmpty() && isOwnPlaylist(name))
                        names << name;
                }
                result = names;
            }
        }
        // The settings name the player whose playlists they list.
        onMainThread(self, [result, done, entry = located.entry, passedOver, passedOverHangs,
                            passedOverForGood](MprisPlaylistPlayer& player) {
            if (!entry.isEmpty())
                player.learnEntry(MusicSource::appleMusic, entry);
            if (!passedOver.isEmpty() && done)
                done(player.passOver(passedOver, passedOverHangs, passedOverForGood));
            else if (done)
                done(result);
        });
    });
}

void MprisPlaylistPlayer::cancelAll()
{
    // A fade-out cut short by the quit, or a player that has not answered its last command, would be left playing,
    // at whatever level: it is paused at the student's level now, as a quit during session sound does.
    for (const MusicSource source : {MusicSource::appleMusic, MusicSource::spotify}) {
        const Session& session = sessionFor(source);
        if ((session.busy || session.hung) && !session.pausedAtQuit && !m_cancelledAll)
            pauseNow(source);
    }
    m_cancelledAll = true;
    m_musicRun->cancel();
    m_spotifyRun->cancel();
    for (const std::weak_ptr<ScriptRun>& listed : m_listRuns) {
        if (const std::shared_ptr<ScriptRun> run = listed.lock())
            run->cancel();
    }
    m_listRuns.clear();
    // The quit must not leave the player muted by a start still on its way, once it has paused. A player handed
    // over to the helper stays held: the helper lets it out once it has paused.
    const bool handedOver = std::any_of(m_handedOverAtQuit.begin(), m_handedOverAtQuit.end(),
                                        [](const auto& handed) { return handed->load(); });
    for (const std::weak_ptr<PlayerStreamHold>& held : m_holds) {
        if (const std::shared_ptr<PlayerStreamHold> hold = held.lock(); hold && !handedOver)
            hold->release();
    }
    m_holds.clear();
    m_musicSession.letOut.reset();
    m_spotifySession.letOut.reset();
    if (!handedOver) {
        m_musicSession.heldSound.reset();
        m_spotifySession.heldSound.reset();
    }
    if (m_deps.bus)
        m_deps.bus->cancelAll();
}

QString MprisPlaylistPlayer::appName(MusicSource source) const
{
    if (source != MusicSource::appleMusic || !m_deps.nameFor)
        return PlaylistPlayer::appName(source);
    // Only a player found offering playlists is named: the default one may have none (a video player).
    std::optional<QString> name;
    if (!m_lastMusicEntry.isEmpty())
        name = m_deps.nameFor(m_lastMusicEntry);
    return name.value_or(PlaylistPlayer::appName(source));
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
            const std::optional<QString> id = m_deps.defaultMusicApp();
            if (id)
                ids.insert(*id);
            m_preferredMusicEntry = id.value_or(QString());
        }
        if (!m_lastMusicEntry.isEmpty())
            ids.insert(m_lastMusicEntry);
    }
    if (source != MusicSource::generated) {
        for (const QString& id : (source == MusicSource::spotify ? m_spotifySession : m_musicSession).launched)
            ids.insert(id);
    }
    return ids;
}

void MprisPlaylistPlayer::perform(PlayerCommand command, std::optional<LevelTracker> trackerIfNotRunning)
{
    prepare(command);
    // The student may have chosen another player since the focus guard last heard: the one this command may
    // launch must count as allowed before its window comes to the front.
    if (command.source == MusicSource::appleMusic && command.preferredEntry != m_preferredMusicEntry)
        reportAllowedAppsChanged();
    Session& session = sessionFor(command.source);
    session.busy = true;
    // A level change moves the ceiling the server keeps the player's sound under; any other command ends it: a
    // stop fades down, and a start or resume holds the player anew.
    if (command.kind == PlayerCommand::Kind::level) {
        if (session.letOut)
            session.letOut->letOut(command.to / 100.0);
    } else {
        session.letOut.reset();
    }
    // A resume may open the player of the session's start again, and no other (`prepare`); a start, or a resume
    // of a start that found none, opens one player at most.
    if (command.kind != PlayerCommand::Kind::resume || startPlayer(session).isEmpty())
        command.launchSpent = session.launchSpent;
    std::shared_ptr<ScriptRun>& current = runFor(command.source);
    current->cancel();
    current = std::make_shared<ScriptRun>();
    std::shared_ptr<ScriptRun> run = current;
    if (m_cancelledAll)
        run->cancel();
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    auto sleep = m_deps.sleep;
    auto launch = m_deps.launch;
    QPointer<MprisPlaylistPlayer> self(this);
    const int generation = session.generation;
    std::shared_ptr<PlayerStreamHold> hold;
    const bool plays = command.kind == PlayerCommand::Kind::start || command.kind == PlayerCommand::Kind::resume;
    if (session.heldSound && (plays || command.kind == PlayerCommand::Kind::stop)) {
        hold = session.heldSound;
        command.streamHeld = true;
    } else if (m_deps.streamHold && !m_cancelledAll && plays) {
        hold = m_deps.streamHold();
        std::erase_if(m_holds, [](const std::weak_ptr<PlayerStreamHold>& held) { return held.expired(); });
        if (hold)
            m_holds.push_back(hold);
        // The student may have changed the player's stored level since the last session: a quit puts back what
        // they had just before this one.
        if (hold && command.kind == PlayerCommand::Kind::start)
            hold->renewStoredLevels();
    }
    m_deps.runAsync([bus, run, sleep, launch, command, generation, self, trackerIfNotRunning, hold] {
        // The focus guard allows the player from the moment it is found, before any of it plays; a quit while the
        // command drives it knows whom to pause, even when it stops answering.
        const auto found = [self, source = command.source, run, generation](const QString& name,
                                                                             const QString& entry) {
            onMainThread(self, [source, name, entry, run, generation](MprisPlaylistPlayer& player) {
                Session& session = player.sessionFor(source);
                if (!run->isCancelled())
                    session.player = name;
                if (!entry.isEmpty()) {
                    player.learnEntry(source, entry);
                    if (generation == session.generation && session.foundThisStart.isEmpty())
                        session.foundThisStart = entry;
                }
            });
        };
        PlayerCommand::Context context{
            *bus, *run, [&](std::chrono::milliseconds duration) { return sleep(duration, *run); }, launch, found, hold};
        // The screen says it plays as its sound rises, not once the fade-in is over.
        context.heard = [self, source = command.source, run] {
            onMainThread(self, [source, run](MprisPlaylistPlayer& player) {
                if (!run->isCancelled() && player.sessionFor(source).wantPlaying)
                    player.reportPlaying(true);
            });
        };
        // Its window may come to the front as soon as it starts: the focus guard hears of it first.
        context.launching = [self, source = command.source](const QString& entry) {
            onMainThread(self, [source, entry](MprisPlaylistPlayer& player) { player.launching(source, entry); });
        };
        const PlayerCommand::Outcome outcome = command.run(context);
        onMainThread(self,
                     [run, command, generation, outcome, trackerIfNotRunning, hold](MprisPlaylistPlayer& player) {
                         player.finished(command, generation, run, outcome, trackerIfNotRunning, hold);
                     });
    });
}

void MprisPlaylistPlayer::finished(const PlayerCommand& command, int generation, const std::shared_ptr<ScriptRun>& run,
                                   const PlayerCommand::Outcome& outcome,
                                   const std::optional<LevelTracker>& trackerIfNotRunning,
                                   const std::shared_ptr<PlayerStreamHold>& hold)
{
    Session& session = sessionFor(command.source);
    // The playlist plays even when the command was replaced after starting it; a resume only needs Play.
    if (!outcome.owner.isEmpty() && generation == session.generation) {
        session.owner = outcome.owner;
        session.failed = false;
    }
    const bool replaced = run->isCancelled() || outcome.status == Status::cancelled;
    const bool heldForNoOne = keepHeldSound(session, command, outcome, hold, replaced);
    // A replaced command reports nothing, whatever it achieved.
    if (replaced) {
        // Its player hung with its sound held, and has answered the command that replaced it meanwhile: that
        // one knew nothing of the hold.
        if (heldForNoOne && !session.busy && !session.hung)
            bringBack(command.source, 0);
        return;
    }
    session.busy = false;
    m_trackerIfNotRunning.reset();
    // A stop or level change for an app that does not run: nothing was faded, so the estimate stays as it was.
    if (trackerIfNotRunning && outcome.status == Status::ok && outcome.player.isEmpty())
        m_tracker = *trackerIfNotRunning;
    if (!outcome.player.isEmpty())
        session.player = outcome.player;
    session.hung = outcome.timedOut;
    // The call that hung is still carried out once the player answers again, late: it is watched for, so that it
    // can be put right then, even when no command follows. A player that hangs again while putting it right is
    // left for the next command, unless its sound is held: it is let out only once it answers.
    if (outcome.timedOut && (!command.settles || session.heldSound) && !session.player.isEmpty())
        watch(command.source, session.player, run);
    // A start, or a resume meant to start again, that did not get the playlist playing.
    if (outcome.status != Status::ok && outcome.owner.isEmpty() && generation == session.generation
        && (command.kind == PlayerCommand::Kind::start || command.restartPlaylist))
        session.failed = true;
    if (!outcome.entry.isEmpty())
        learnEntry(command.source, outcome.entry);
    if (outcome.status == Status::ok) {
        // Let out under the session's level, the sound stays so for as long as the session plays: a player that
        // puts back a louder volume of its own later is brought back down at once.
        const bool plays = command.kind == PlayerCommand::Kind::start || command.kind == PlayerCommand::Kind::resume;
        if (plays && hold && !outcome.streamHeld && session.wantPlaying)
            session.letOut = hold;
        if (command.needsApp)
            session.gone = false;
        // A player that answers again no longer has the problem of not answering.
        if (command.needsApp || command.settles)
            say(std::nullopt);
        if (plays && session.wantPlaying)
            reportPlaying(true);
        // Only a level change answers without bringing the player out of the hold.
        if (session.heldSound && command.kind == PlayerCommand::Kind::level)
            bringBack(command.source, 0);
        else if (session.wantPlaying && !session.owner.isEmpty() && !session.player.isEmpty())
            follow(command.source, run);
        return;
    }
    qCWarning(lcPlayer, "%s script failed: %s", qUtf8Printable(PlaylistScript::appName(command.source)),
           qUtf8Printable(outcome.error));
    // The session's player is not running, and was not opened again: the student may open it by hand, as the
    // sentence asks, and it is followed so that the playlist plays in it then.
    if (outcome.player.isEmpty() && !outcome.timedOut && command.needsApp && session.wantPlaying
        && !session.player.isEmpty()) {
        session.gone = true;
        follow(command.source, run);
    }
    if (!outcome.unusable.isEmpty()) {
        // The sentence names the player that was opened, not the one the student may know as their music app.
        say(passOver(outcome.unusable, outcome.unusableHangs, outcome.unusableForGood));
        return;
    }
    if (outcome.withheld) {
        // Nothing new happened: what was said of the player found unusable stays (said again, unchanged, when
        // this start opened none). Else the start's player is not running and no other is opened: said too, so
        // the screen never claims music that is not there.
        const QString entry = startPlayer(session).isEmpty() ? m_saidPassedOver : startPlayer(session);
        if (const auto said = m_passedOver.constFind(entry); said != m_passedOver.constEnd())
            say(*said);
        else
            say(PlayerProblem::failed(problemAppName(command.source)));
        return;
    }
    say(problemFor(outcome, problemAppName(command.source), command.reference));
}

bool MprisPlaylistPlayer::keepHeldSound(Session& session, const PlayerCommand& command,
                                        const PlayerCommand::Outcome& outcome,
                                        const std::shared_ptr<PlayerStreamHold>& hold, bool replaced)
{
    if (!hold)
        return false;
    if (!outcome.streamHeld) {
        if (session.heldSound == hold)
            session.heldSound.reset(); // let go by the command
        return false;
    }
    // A replaced command that was given the session's hold leaves it where it was.
    if (command.streamHeld || m_cancelledAll)
        return false;
    if (session.heldSound && session.heldSound != hold)
        session.heldSound->release(); // the newer hold holds the same player
    session.heldSound = hold;
    return replaced;
}

void MprisPlaylistPlayer::letGoHeldSound(Session& session)
{
    if (session.heldSound)
        session.heldSound->release();
    session.heldSound.reset();
}

void MprisPlaylistPlayer::watch(MusicSource source, const QString& name, const std::shared_ptr<ScriptRun>& run)
{
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    auto sleep = m_deps.sleep;
    QPointer<MprisPlaylistPlayer> self(this);
    m_deps.runAsync([bus, sleep, source, name, run, self] {
        if (!sleep(recoveryPoll, *run))
            return;
        const auto answer = bus->volume(name, QDeadlineTimer(PlayerCommand::lookLimit));
        if (answer.reply.timedOut) {
            // The next look is queued from the main thread, so the watch ends with the player.
            onMainThread(self, [source, name, run](MprisPlaylistPlayer& player) {
                if (!run->isCancelled())
                    player.watch(source, name, run);
            });
            return;
        }
        std::optional<double> volume;
        if (bus->hasOwner(name, QDeadlineTimer(PlayerCommand::lookLimit)))
            volume = answer.reply.ok() ? answer.value : 0.0;
        onMainThread(self, [source, run, volume](MprisPlaylistPlayer& player) {
            player.recovered(source, *run, volume);
        });
    });
}

void MprisPlaylistPlayer::recovered(MusicSource source, const ScriptRun& run, std::optional<double> volume)
{
    if (run.isCancelled() || m_cancelledAll)
        return;
    Session& session = sessionFor(source);
    session.hung = false;
    if (!volume) {
        letGoHeldSound(session); // it quit: what it held went with it
        return;
    }
    // Held, nothing of it is heard, whatever volume it reports.
    const int current = std::clamp(int(std::lround(std::clamp(*volume, 0.0, 1.0) * 100.0)), 0, 100);
    bringBack(source, session.heldSound ? 0 : current);
}

void MprisPlaylistPlayer::bringBack(MusicSource source, int current)
{
    Session& session = sessionFor(source);
    const Instant now = m_deps.clock->now();
    m_trackerIfNotRunning.reset();
    m_tracker = LevelTracker{double(current), double(current), now, 0};
    PlayerCommand command;
    const int level = session.wantLevel.value_or(current);
    if (session.wantPlaying) {
        m_tracker.fade(level, recoveryFade, now);
        command = PlayerCommand::resume(source, current, level, recoveryFade);
        command.reference = session.reference;
        command.shuffle = session.shuffle;
        command.sessionOwner = session.owner;
        command.restartPlaylist = session.failed;
    } else {
        m_tracker.fade(0, 0, now);
        command = PlayerCommand::stop(source, current, 0, level);
    }
    command.settles = true;
    perform(command);
}

PlayerProblem MprisPlaylistPlayer::passOver(const QString& entry, bool hangs, bool forGood)
{
    if (forGood)
        m_passedOverForSession.remove(entry);
    else
        m_passedOverForSession.insert(entry);
    qCDebug(lcPlayer, "%s is passed over until the student's player changes", qUtf8Printable(entry));
    const QString name = nameOf(entry);
    const PlayerProblem said = hangs ? PlayerProblem::notAnswering(name) : PlayerProblem::failed(name);
    m_passedOver.insert(entry, said);
    m_saidPassedOver = entry;
    return said;
}

QString MprisPlaylistPlayer::problemAppName(MusicSource source)
{
    // The player this start opened is named from its launch on, also before it tells its name on the bus.
    const Session& session = sessionFor(source);
    if (source == MusicSource::appleMusic && !session.launchedThisStart.isEmpty())
        return nameOf(session.launchedThisStart);
    const QString app = appName(source);
    // None found yet (one that hangs tells nothing): the student's own player, which the looks ask first.
    if (source == MusicSource::appleMusic && app == PlaylistPlayer::appName(source) && m_deps.defaultMusicApp
        && m_deps.nameFor) {
        if (const std::optional<QString> entry = m_deps.defaultMusicApp())
            return m_deps.nameFor(*entry).value_or(app);
    }
    return app;
}

QString MprisPlaylistPlayer::startPlayer(const Session& session)
{
    return session.launchedThisStart.isEmpty() ? session.foundThisStart : session.launchedThisStart;
}

void MprisPlaylistPlayer::say(const std::optional<PlayerProblem>& problem)
{
    m_said = problem;
    if (problem)
        reportPlaying(false);
    reportProblem(problem);
}

QString MprisPlaylistPlayer::nameOf(const QString& entry) const
{
    const std::optional<QString> name = m_deps.nameFor ? m_deps.nameFor(entry) : std::nullopt;
    return name.value_or(entry);
}

void MprisPlaylistPlayer::follow(MusicSource source, const std::shared_ptr<ScriptRun>& run)
{
    if (m_deps.presencePoll <= std::chrono::milliseconds::zero())
        return;
    std::shared_ptr<MediaPlayerBus> bus = m_deps.bus;
    auto sleep = m_deps.sleep;
    const std::chrono::milliseconds poll = m_deps.presencePoll;
    const QString name = sessionFor(source).player;
    QPointer<MprisPlaylistPlayer> self(this);
    m_deps.runAsync([bus, sleep, poll, source, name, run, self] {
        if (!sleep(poll, *run))
            return;
        const auto answer = bus->owner(name, QDeadlineTimer(PlayerCommand::lookLimit));
        std::optional<QString> owner;
        if (answer.reply.ok())
            owner = answer.value;
        else if (!answer.reply.timedOut)
            owner = QString(); // no owner: it quit
        std::optional<QString> status;
        if (owner && !owner->isEmpty()) {
            const auto said = bus->playbackStatus(name, QDeadlineTimer(PlayerCommand::lookLimit));
            if (said.reply.ok())
                status = said.value;
        }
        onMainThread(self, [source, run, owner, status](MprisPlaylistPlayer& player) {
            player.followed(source, run, owner, status);
        });
    });
}

void MprisPlaylistPlayer::followed(MusicSource source, const std::shared_ptr<ScriptRun>& run,
                                   const std::optional<QString>& owner, const std::optional<QString>& status)
{
    Session& session = sessionFor(source);
    if (run->isCancelled() || m_cancelledAll || !session.wantPlaying)
        return;
    if (owner && owner->isEmpty()) {
        // The student quit the player: the session's music has stopped, and the screen says so until it is back.
        letGoHeldSound(session);
        if (!std::exchange(session.gone, true))
            say(PlayerProblem::failed(problemAppName(source)));
    } else if (owner && *owner != session.owner) {
        // Opened again: a new process with nothing queued, so the session's playlist starts afresh in it.
        session.gone = false;
        resume(source, session.wantLevel.value_or(0), recoveryFade);
        return;
    } else if (owner && status) {
        // Playing only while the player says so: the playlist may run out (one that empties on its own), or the
        // student may pause it in the player. One that runs out is said to, by its name.
        const bool playing = *status == QLatin1StringView("Playing");
        reportPlaying(playing);
        // It played it (the start got through), so it is not empty: it has ended.
        if (!playing && *status == QLatin1StringView("Stopped") && !m_said)
            say(source == MusicSource::spotify ? PlayerProblem::failed(problemAppName(source))
                                               : PlayerProblem::playlistEnded(session.reference));
        else if (playing && m_said && (m_said->kind() == PlayerProblem::Kind::notPlaying ||
                                       m_said->kind() == PlayerProblem::Kind::playlistEnded))
            say(std::nullopt);
    }
    follow(source, run);
}

void MprisPlaylistPlayer::launching(MusicSource source, const QString& entry)
{
    qCDebug(lcPlayer, "%s: launching %s", qUtf8Printable(PlaylistScript::appName(source)), qUtf8Printable(entry));
    Session& session = sessionFor(source);
    session.launchedThisStart = entry;
    // The screen speaks of this start's player: a sentence about another one, from an earlier start, is over.
    const bool namesAnApp = m_said && m_said->kind() != PlayerProblem::Kind::playlistNotFound
        && !m_said->payload().isEmpty();
    if (namesAnApp && m_said->payload() != nameOf(entry))
        say(std::nullopt);
    if (session.launched.contains(entry))
        return;
    session.launched.insert(entry);
    reportAllowedAppsChanged();
}

void MprisPlaylistPlayer::sessionEnded()
{
    // A player that could not be driven is tried again at a later session's start (still one launch per start):
    // the student may have turned its bus interface on, or it may answer now. One without playlists is not. Not
    // while another installed player has not been tried yet: that one comes first, or a player that never comes
    // onto the bus would be opened at every start and the chain would never reach one that works.
    PlayerCommand next;
    next.source = MusicSource::appleMusic;
    prepare(next);
    if (next.launchCommands.isEmpty()) {
        for (const QString& entry : std::as_const(m_passedOverForSession)) {
            m_passedOver.remove(entry);
            if (m_saidPassedOver == entry)
                m_saidPassedOver.clear();
        }
        m_passedOverForSession.clear();
    }
    if (m_musicSession.launched.isEmpty() && m_spotifySession.launched.isEmpty())
        return;
    m_musicSession.launched.clear();
    m_spotifySession.launched.clear();
    reportAllowedAppsChanged();
}

void MprisPlaylistPlayer::learnEntry(MusicSource source, const QString& entry)
{
    bool learned = false;
    if (source == MusicSource::spotify) {
        learned = !spotifyEntries.contains(entry) && !m_spotifyEntries.contains(entry);
        m_spotifyEntries.insert(entry);
    } else {
        learned = entry != m_lastMusicEntry;
        m_lastMusicEntry = entry;
    }
    // The focus guard must hear of a player it would otherwise count as leaving the session.
    if (learned)
        reportAllowedAppsChanged();
}

void MprisPlaylistPlayer::prepare(PlayerCommand& command)
{
    command.launchCommands.clear();
    command.launchEntries.clear();
    command.passedOver = false;
    const Session& session = command.source == MusicSource::spotify ? m_spotifySession : m_musicSession;
    command.knownPlayer = session.player;
    command.askFirst = session.hung;
    QStringList ids;
    if (command.source == MusicSource::spotify) {
        ids = spotifyEntries;
    } else if (command.source == MusicSource::appleMusic && m_deps.defaultMusicApp) {
        if (const std::optional<QString> id = m_deps.defaultMusicApp()) {
            ids << *id;
            command.preferredEntry = *id;
        }
    }
    if (command.source == MusicSource::appleMusic && m_deps.otherMusicApps) {
        for (const QString& id : m_deps.otherMusicApps()) {
            if (!ids.contains(id))
                ids << id;
        }
    }
    // A resume opens the player the session's start used again when it has quit, and never another: the
    // student's music app is theirs to choose. Spotify's entries are all the one app.
    const QString used = command.kind == PlayerCommand::Kind::resume ? startPlayer(session) : QString();
    if (!used.isEmpty()) {
        command.passedOver = true; // the others; none opened when that one cannot be
        ids = command.source == MusicSource::spotify ? QStringList{used} + spotifyEntries : QStringList{used};
        ids.removeDuplicates();
    }
    // A player launched and found offering no playlists, never on the bus or never answering, is not launched
    // again until the student's player changes: the next start opens the next installed player instead, and none
    // once each was found so.
    if (command.source == MusicSource::appleMusic && command.preferredEntry != m_passedOverChoice) {
        m_passedOver.clear();
        m_passedOverForSession.clear();
        m_saidPassedOver.clear();
        m_passedOverChoice = command.preferredEntry;
    }
    for (const QString& id : ids) {
        if (!m_deps.execFor)
            break;
        if (const std::optional<QStringList> exec = m_deps.execFor(id)) {
            if (m_passedOver.contains(id)) {
                command.passedOver = true;
                continue;
            }
            command.launchCommands << *exec;
            command.launchEntries << id;
        }
    }
}

std::shared_ptr<ScriptRun>& MprisPlaylistPlayer::runFor(MusicSource source)
{
    return source == MusicSource::spotify ? m_spotifyRun : m_musicRun;
}

MprisPlaylistPlayer::Session& MprisPlaylistPlayer::sessionFor(MusicSource source)
{
    return source == MusicSource::spotify ? m_spotifySession : m_musicSession;
}

} // namespace wren
