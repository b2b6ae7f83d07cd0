#include "Features/Focus/Sound/MusicController.h"

#include "Features/Focus/Sound/MusicRule.h"
#include "Features/Focus/Sound/OutputMonitor.h"
#include "Features/Focus/Sound/PlaylistPlayer.h"
#include "Features/Focus/Sound/PlaylistScript.h"
#include "Features/Focus/Sound/SoundRenderer.h"
#include "Platform/AudioOutputSource.h"
#include "Platform/ReduceMotionSource.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/TextRules.h"
#include "WrenCore/UserDefaults.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wren {

namespace {

Q_LOGGING_CATEGORY(lcMusic, "app.wrenfold.music", QtWarningMsg)

const QString enabledKey = QStringLiteral("music.enabled");
const QString sourceKey = QStringLiteral("music.source");
const QString appleMusicPlaylistKey = QStringLiteral("music.appleMusicPlaylist");
const QString spotifyLinkKey = QStringLiteral("music.spotifyLink");
const QString shuffleKey = QStringLiteral("music.shuffle");
const QString soundscapeKey = QStringLiteral("music.soundscape");
const QString modeKey = QStringLiteral("music.mode");
const QString bandsKey = QStringLiteral("music.bands");
const QString volumeKey = QStringLiteral("music.volume");
const QString pauseOnHeadphonesKey = QStringLiteral("music.pauseOnHeadphones");
const QString offWithReduceMotionKey = QStringLiteral("music.offWithReduceMotion");

constexpr double defaultVolume = 0.6;
// Sessions without a planned length pick their soundscape as a 25-minute session would.
constexpr int minutesWithoutSession = 25;
// The engine is paused this long after a fade-out has ended.
constexpr double pauseAfterFade = 0.2;

double masterGain(double volume)
{
    const double clamped = std::clamp(volume, 0.0, 1.0);
    return clamped * clamped;
}

double rampStep(double fade)
{
    return 1.0 / (fade * SoundRenderer::sampleRate);
}

} // namespace

MusicController::MusicController(UserDefaults& defaults, AudioEngineFactory engineFactory,
                                 AudioOutputSource& outputSource, ReduceMotionSource& reduceMotionSource,
                                 Scheduler& scheduler, std::unique_ptr<PlaylistPlayer> player, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_engineFactory(std::move(engineFactory)),
      m_outputSource(outputSource),
      m_reduceMotionSource(reduceMotionSource),
      m_scheduler(scheduler),
      m_player(std::move(player))
{
    m_defaults.registerDefaults({
        {enabledKey, false},
        {volumeKey, defaultVolume},
        {pauseOnHeadphonesKey, true},
        {offWithReduceMotionKey, false},
        {shuffleKey, true},
    });
    readSettings();
    m_renderer = std::make_unique<SoundRenderer>(scape(minutesWithoutSession));
    m_renderer->setMaster(masterGain(m_volume));
    if (m_player) {
        m_player->setOnProblem([this](const std::optional<PlayerProblem>& problem) { setPlayerProblem(problem); });
        m_player->setOnAllowedAppsChanged([this] { publishExternalApp(); });
        m_player->setOnPlaying([this](bool playing) {
            if (std::exchange(m_playerPlaying, playing) != playing)
                Q_EMIT isSessionPlayingChanged();
        });
    }
}

MusicController::~MusicController()
{
    // The engine pulls from the renderer on its own thread: it goes first.
    m_engine.reset();
}

void MusicController::readSettings()
{
    m_enabled = m_defaults.optionalBool(enabledKey).value_or(false);
    m_source = fromString<MusicSource>(m_defaults.string(sourceKey).value_or(QString()))
                   .value_or(MusicSource::generated);
    m_appleMusicPlaylist = m_defaults.string(appleMusicPlaylistKey).value_or(QString());
    m_spotifyLink = m_defaults.string(spotifyLinkKey).value_or(QString());
    m_shuffle = m_defaults.optionalBool(shuffleKey).value_or(true);
    m_soundscape = fromString<Soundscape>(m_defaults.string(soundscapeKey).value_or(QString()))
                       .value_or(Soundscape::rain);
    m_mode = fromString<SoundMode>(m_defaults.string(modeKey).value_or(QString())).value_or(SoundMode::single);
    m_bands = SoundBands::fromRawValues(m_defaults.stringArray(bandsKey));
    // A hand-edited or restored file may hold NaN or infinity, which no clamp would make a usable gain.
    const double volume = m_defaults.doubleValue(volumeKey).value_or(defaultVolume);
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : defaultVolume;
    m_pausesOnHeadphoneRemoval = m_defaults.optionalBool(pauseOnHeadphonesKey).value_or(true);
    m_offWithReduceMotion = m_defaults.optionalBool(offWithReduceMotionKey).value_or(false);
}

// --- Settings

void MusicController::setEnabled(bool enabled)
{
    const bool changed = enabled != m_enabled;
    m_enabled = enabled;
    m_defaults.set(enabledKey, enabled);
    if (changed)
        Q_EMIT enabledChanged();
    publishExternalApp();
    apply(m_currentCue);
}

void MusicController::setSource(MusicSource source)
{
    if (source == m_source)
        return;
    const MusicSource old = m_source;
    m_source = source;
    m_defaults.set(sourceKey, toString(source));
    Q_EMIT musicSourceChanged();
    sourceChanged(old);
}

void MusicController::setAppleMusicPlaylist(const QString& playlist)
{
    const bool changed = playlist != m_appleMusicPlaylist;
    m_appleMusicPlaylist = playlist;
    m_defaults.set(appleMusicPlaylistKey, playlist);
    if (changed)
        Q_EMIT appleMusicPlaylistChanged();
}

void MusicController::setSpotifyLink(const QString& link)
{
    const bool changed = link != m_spotifyLink;
    m_spotifyLink = link;
    m_defaults.set(spotifyLinkKey, link);
    if (changed)
        Q_EMIT spotifyLinkChanged();
}

void MusicController::setShuffle(bool shuffle)
{
    const bool changed = shuffle != m_shuffle;
    m_shuffle = shuffle;
    m_defaults.set(shuffleKey, shuffle);
    if (changed)
        Q_EMIT shuffleChanged();
}

void MusicController::setSoundscape(Soundscape scape)
{
    const bool changed = scape != m_soundscape;
    m_soundscape = scape;
    m_defaults.set(soundscapeKey, toString(scape));
    if (changed)
        Q_EMIT soundscapeChanged();
    refreshScape();
}

void MusicController::setMode(SoundMode mode)
{
    const bool changed = mode != m_mode;
    m_mode = mode;
    m_defaults.set(modeKey, toString(mode));
    if (changed)
        Q_EMIT modeChanged();
    refreshScape();
}

void MusicController::setBands(const SoundBands& bands)
{
    const bool changed = bands != m_bands;
    m_bands = bands;
    m_defaults.set(bandsKey, bands.rawValues());
    if (changed)
        Q_EMIT bandsChanged();
    refreshScape();
}

void MusicController::setVolume(double volume)
{
    const bool changed = volume != m_volume;
    m_volume = volume;
    m_defaults.set(volumeKey, volume);
    if (changed)
        Q_EMIT volumeChanged();
    m_renderer->setMaster(std::isfinite(volume) ? masterGain(volume) : masterGain(defaultVolume));
    volumeChangedForPlayer();
}

void MusicController::setPausesOnHeadphoneRemoval(bool pauses)
{
    const bool changed = pauses != m_pausesOnHeadphoneRemoval;
    m_pausesOnHeadphoneRemoval = pauses;
    m_defaults.set(pauseOnHeadphonesKey, pauses);
    if (changed)
        Q_EMIT pausesOnHeadphoneRemovalChanged();
    if (!pauses && m_mutedByHeadphones) {
        setMuted(false);
        apply(m_currentCue);
    }
}

void MusicController::setOffWithReduceMotion(bool off)
{
    const bool changed = off != m_offWithReduceMotion;
    m_offWithReduceMotion = off;
    m_defaults.set(offWithReduceMotionKey, off);
    if (changed)
        Q_EMIT offWithReduceMotionChanged();
    apply(m_currentCue);
}

// --- Outputs, Reduce Motion, the allowed app

void MusicController::setOnExternalAppChanged(std::function<void(const QSet<QString>&)> onExternalAppChanged)
{
    m_onExternalAppChanged = std::move(onExternalAppChanged);
}

void MusicController::publishExternalApp()
{
    const QSet<QString> apps = m_enabled && m_player ? m_player->allowedAppIDs(m_source) : QSet<QString>();
    if (m_onExternalAppChanged)
        m_onExternalAppChanged(apps);
}

void MusicController::start()
{
    if (m_started)
        return;
    m_started = true;
    m_outputMonitor = std::make_unique<OutputMonitor>(m_outputSource, [this](OutputKind kind) { outputChanged(kind); });
    const OutputKind kind = m_outputMonitor->currentKind();
    if (kind != m_outputKind) {
        m_outputKind = kind;
        Q_EMIT outputKindChanged();
    }
    const bool reduce = m_reduceMotionSource.reduceMotion();
    if (reduce != m_reduceMotion) {
        m_reduceMotion = reduce;
        Q_EMIT reduceMotionChanged();
    }
    m_outputMonitor->start();
    m_lastOutputId = m_outputSource.defaultOutputId();
    connect(&m_outputSource, &AudioOutputSource::changed, this, &MusicController::outputsChanged);
    connect(&m_reduceMotionSource, &ReduceMotionSource::reduceMotionChanged, this,
            &MusicController::reduceMotionSourceChanged);
}

void MusicController::outputChanged(OutputKind kind)
{
    bool muted = false;
    if (!m_pausesOnHeadphoneRemoval)
        muted = false;
    else if (m_outputKind == OutputKind::headphones && kind == OutputKind::speakers)
        muted = true;
    else if (kind != OutputKind::headphones)
        muted = m_mutedByHeadphones;
    if (kind != m_outputKind) {
        m_outputKind = kind;
        Q_EMIT outputKindChanged();
    }
    if (muted != m_mutedByHeadphones) {
        setMuted(muted);
        apply(m_currentCue);
    }
}

void MusicController::reduceMotionSourceChanged(bool reduceMotion)
{
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
    apply(m_currentCue);
}

// --- Following the session

void MusicController::sessionStateChanged(const TimerState& state)
{
    const std::optional<PlannedSession> session = state.session();
    const std::optional<QUuid> id = session ? std::optional<QUuid>(session->id()) : std::nullopt;
    if (id != m_sessionID) {
        // The players launched for the session that ended were allowed for it alone.
        if (m_sessionID && m_player)
            m_player->sessionEnded();
        m_sessionID = id;
        m_playlistStarted = false;
    }
    // Saturating: a hand-edited stored state may hold any length.
    const std::optional<int> minutes =
        session ? std::optional<int>(TextRules::saturatingInt(session->duration() / 60.0)) : std::nullopt;
    const bool minutesChanged = minutes != m_sessionMinutes;
    if (minutesChanged) {
        m_sessionMinutes = minutes;
        Q_EMIT sessionMinutesChanged();
    }
    const MusicCue cue = MusicRule::cue(state);
    if (cue.playing && !m_currentCue.playing)
        setMuted(false);
    if (minutesChanged)
        refreshScape();
    if (cue != m_currentCue) {
        m_currentCue = cue;
        apply(cue);
    }
}

void MusicController::apply(const MusicCue& cue)
{
    const bool gate =
        cue.playing && m_enabled && !m_mutedByHeadphones && !(m_offWithReduceMotion && m_reduceMotion);
    if (m_source != MusicSource::generated) {
        setNoOutput(false);
        setSessionPlaying(gate);
        applyExternal(gate, cue.fade);
        return;
    }
    if (gate) {
        // The session takes the renderer over from a sample, from the gain the sample reached.
        m_previewTask.reset();
        setPreviewScape(std::nullopt);
        m_renderer->setScapeIndex(currentScapeIndex());
        // Playing only once the output runs: a failed start shows as no sound, not as sound.
        setSessionPlaying(run(true, cue.fade));
        return;
    }
    setSessionPlaying(false);
    if (!m_previewScape) {
        setNoOutput(false);
        run(false, cue.fade);
    }
}

void MusicController::refreshScape()
{
    if (m_previewScape)
        return;
    m_renderer->setScapeIndex(currentScapeIndex());
}

bool MusicController::run(bool playing, double fade)
{
    m_stopTask.reset();
    if (playing) {
        // The rest of a fade-out still queued at the output would play to silence first: it is dropped, and the
        // ramp goes up from the level heard.
        const bool fadingOut = m_renderer->target() == 0.0 && m_engine && m_engine->isRunning();
        const double oldTarget = m_renderer->target();
        const double oldStep = m_renderer->step();
        // Set before the start: an output that paused or is playing out renders what the server is owed from
        // inside `start()`, and rendered towards the old target that would be the rest of the fade-out again.
        m_renderer->setTarget(1.0);
        m_renderer->setStep(rampStep(fade));
        if (!startEngine()) {
            m_renderer->setTarget(oldTarget);
            m_renderer->setStep(oldStep);
            return false;
        }
        // An output that fails to start again is dropped by its engine: the next start makes a new one.
        if (fadingOut && m_engine->start())
            return startEngine();
        return true;
    }
    m_renderer->setTarget(0.0);
    m_renderer->setStep(rampStep(fade));
    m_stopTask = std::make_unique<QObject>();
    m_scheduler.after(qRound64((fade + pauseAfterFade) * 1000.0), m_stopTask.get(), [this] {
        if (m_engine)
            m_engine->pause();
    });
    return false;
}

bool MusicController::startEngine()
{
    if (!m_engine) {
        SoundRenderer* renderer = m_renderer.get();
        m_engine = m_engineFactory([renderer](int frames, float* left, float* right) {
            renderer->render(frames, left, right);
        });
        connect(m_engine.get(), &AudioEngine::configurationChanged, this,
                &MusicController::engineConfigurationChanged);
    }
    if (!m_engine->isRunning()) {
        // Whatever gain the renderer reached on a stream that broke, the new one begins silent and fades in.
        m_renderer->restartFromSilence();
        if (const std::optional<QString> error = m_engine->start()) {
            qCWarning(lcMusic, "Could not start audio: %s", qUtf8Printable(*error));
            setNoOutput(true);
            return false;
        }
    }
    setNoOutput(false);
    return true;
}

void MusicController::engineConfigurationChanged()
{
    if (m_previewScape) {
        if (!startEngine()) {
            m_previewTask.reset();
            setPreviewScape(std::nullopt);
        }
        return;
    }
    if (m_isSessionPlaying || m_noOutput)
        apply(m_currentCue);
}

void MusicController::outputsChanged()
{
    const QString id = m_outputSource.defaultOutputId();
    if (id.isEmpty() && !m_lastOutputId.isEmpty())
        m_playerStreamLost = true;
    m_lastOutputId = id;
    if (!id.isEmpty() && std::exchange(m_playerStreamLost, false))
        restartPlaylistAfterOutputLoss();
    // A new output may be one the engine can start on.
    if (m_noOutput && !m_previewScape)
        apply(m_currentCue);
}

void MusicController::restartPlaylistAfterOutputLoss()
{
    // The player's stream went with the server (or its last output). A player such as Rhythmbox then goes on
    // saying it plays, or takes Play after a pause, with nothing reaching the server: only a new start gives it
    // a stream again, so the playlist starts afresh, now or at the next resume.
    m_playlistStarted = false;
    if (m_source != MusicSource::generated && m_externalPlaying)
        applyExternal(true, m_currentCue.fade);
}

void MusicController::setNoOutput(bool noOutput)
{
    if (noOutput == m_noOutput)
        return;
    m_noOutput = noOutput;
    Q_EMIT noOutputChanged();
}

void MusicController::setSessionPlaying(bool playing)
{
    if (playing == m_isSessionPlaying)
        return;
    m_isSessionPlaying = playing;
    Q_EMIT isSessionPlayingChanged();
}

bool MusicController::isSessionHeard() const
{
    return m_isSessionPlaying && !m_playerProblem && (m_source == MusicSource::generated || m_playerPlaying);
}

void MusicController::setMuted(bool muted)
{
    if (muted == m_mutedByHeadphones)
        return;
    m_mutedByHeadphones = muted;
    Q_EMIT mutedByHeadphonesChanged();
}

void MusicController::setPreviewScape(std::optional<Soundscape> scape)
{
    if (scape == m_previewScape)
        return;
    m_previewScape = scape;
    Q_EMIT previewScapeChanged();
}

void MusicController::setTestingPlaylist(bool testing)
{
    if (testing == m_isTestingPlaylist)
        return;
    m_isTestingPlaylist = testing;
    Q_EMIT isTestingPlaylistChanged();
}

void MusicController::setLoadingPlaylists(bool loading)
{
    if (loading == m_isLoadingPlaylists)
        return;
    m_isLoadingPlaylists = loading;
    Q_EMIT isLoadingPlaylistsChanged();
}

int MusicController::currentScapeIndex() const
{
    return index(scape(m_sessionMinutes.value_or(minutesWithoutSession)));
}

Soundscape MusicController::scape(int minutes) const
{
    return m_mode == SoundMode::byLength ? m_bands.scape(minutes) : m_soundscape;
}

QString MusicController::sourceSummary() const
{
    switch (m_source) {
    case MusicSource::generated:
        return title(scape(m_sessionMinutes.value_or(minutesWithoutSession)));
    case MusicSource::appleMusic:
        return m_appleMusicPlaylist.isEmpty() ? QStringLiteral("Music: no playlist chosen")
                                              : QString(QStringLiteral("Music: ") + m_appleMusicPlaylist);
    case MusicSource::spotify:
        return m_spotifyLink.isEmpty() ? QStringLiteral("Spotify: no playlist chosen")
                                       : QStringLiteral("Spotify playlist");
    }
    return {};
}

QString MusicController::playerAppName(MusicSource source) const
{
    return m_player ? m_player->appName(source) : PlaylistScript::appName(source);
}

void MusicController::stopAtQuit()
{
    if (!m_player)
        return;
    if (m_source != MusicSource::generated && (m_externalPlaying || m_isTestingPlaylist))
        m_player->pauseNow(m_source);
    // No player command or wait may outlive the window: the process ends with it.
    m_player->cancelAll();
}

// --- Player-app control

namespace {

// The old app's fade-out when the source changes.
constexpr double switchFade = 0.3;
// A slider drag sends one level command, this long after its last change.
constexpr qint64 levelDelayMilliseconds = 150;

} // namespace

std::variant<QString, PlayerProblem> MusicController::playlistReference() const
{
    if (m_source == MusicSource::spotify) {
        const QString link = TextRules::trimmedWhitespaceAndNewlines(m_spotifyLink);
        if (link.isEmpty())
            return PlayerProblem::noPlaylistChosen();
        if (const std::optional<QString> uri = PlaylistScript::spotifyURI(link))
            return *uri;
        return PlayerProblem::invalidLink();
    }
    const QString name = TextRules::trimmedWhitespaceAndNewlines(m_appleMusicPlaylist);
    if (name.isEmpty())
        return PlayerProblem::noPlaylistChosen();
    return name;
}

int MusicController::playerLevel() const
{
    return TextRules::saturatingInt(std::round(m_volume * 100.0));
}

void MusicController::setPlayerProblem(const std::optional<PlayerProblem>& problem)
{
    if (problem == m_playerProblem)
        return;
    m_playerProblem = problem;
    Q_EMIT playerProblemChanged();
}

void MusicController::applyExternal(bool playing, double fade)
{
    if (!m_player)
        return;
    if (!playing) {
        if (m_externalPlaying) {
            m_externalPlaying = false;
            m_player->stop(m_source, fade, playerLevel());
        }
        return;
    }
    // The session takes the app over from a playlist test without stopping it first.
    m_testTask.reset();
    setTestingPlaylist(false);
    const std::variant<QString, PlayerProblem> reference = playlistReference();
    if (const PlayerProblem* problem = std::get_if<PlayerProblem>(&reference)) {
        setPlayerProblem(*problem);
        return;
    }
    if (!m_playlistStarted) {
        m_player->start(m_source, std::get<QString>(reference), m_shuffle, playerLevel(), fade);
        m_playlistStarted = true;
    } else {
        m_player->resume(m_source, playerLevel(), fade);
    }
    m_externalPlaying = true;
}

void MusicController::sourceChanged(MusicSource from)
{
    setPlayerProblem(std::nullopt);
    m_playlistStarted = false;
    m_testTask.reset();
    if (from != MusicSource::generated) {
        // The player ends only the same app's running command, so this fade-out runs to its end even when the
        // other app starts at once below.
        if ((m_externalPlaying || m_isTestingPlaylist) && m_player)
            m_player->stop(from, switchFade, playerLevel());
    } else {
        m_previewTask.reset();
        setPreviewScape(std::nullopt);
        run(false, switchFade);
    }
    m_externalPlaying = false;
    setTestingPlaylist(false);
    publishExternalApp();
    apply(m_currentCue);
}

void MusicController::volumeChangedForPlayer()
{
    if (m_source == MusicSource::generated || !m_player || !(m_externalPlaying || m_isTestingPlaylist))
        return;
    m_levelTask = std::make_unique<QObject>(); // replacing the context cancels the pending command
    m_scheduler.after(levelDelayMilliseconds, m_levelTask.get(), [this] {
        if (m_source != MusicSource::generated && m_player)
            m_player->setLevel(m_source, playerLevel());
    });
}

// --- Samples and playlist tests

namespace {

// A sample or a playlist test plays this long unless stopped first.
constexpr qint64 trialMilliseconds = 12'000;
constexpr double sampleFadeIn = 0.6;
constexpr double sampleFadeOut = 0.8;
constexpr double testFadeIn = 0.6;
constexpr double testFadeOut = 0.8;

} // namespace

void MusicController::togglePreview(Soundscape scape)
{
    if (m_source != MusicSource::generated)
        return;
    if (m_previewScape == scape) {
        stopPreview();
        return;
    }
    if (m_isSessionPlaying)
        return; // no sample over session sound
    // Another sample switches at once, from the gain the last one reached, and gets a fresh 12 s.
    m_previewTask = std::make_unique<QObject>();
    m_renderer->setScapeIndex(index(scape));
    if (!run(true, sampleFadeIn)) {
        // Nothing can sound: the button stays a play button and the settings say why.
        m_previewTask.reset();
        setPreviewScape(std::nullopt);
        return;
    }
    setPreviewScape(scape);
    m_scheduler.after(trialMilliseconds, m_previewTask.get(), [this] { stopPreview(); });
}

void MusicController::stopPreview()
{
    m_previewTask.reset();
    if (!m_previewScape)
        return;
    setPreviewScape(std::nullopt);
    // The renderer keeps the sample's soundscape until the session sound next points it elsewhere.
    if (!m_isSessionPlaying)
        run(false, sampleFadeOut);
}

void MusicController::loadPlaylists()
{
    if (m_source != MusicSource::appleMusic || m_isLoadingPlaylists || !m_player)
        return;
    setLoadingPlaylists(true);
    QPointer<MusicController> self(this);
    m_player->listPlaylists([self](const std::variant<QStringList, PlayerProblem>& result) {
        if (self)
            self->playlistsFetched(result);
    });
}

void MusicController::playlistsFetched(const std::variant<QStringList, PlayerProblem>& result)
{
    if (const QStringList* names = std::get_if<QStringList>(&result)) {
        if (*names != m_playlists) {
            m_playlists = *names;
            Q_EMIT playlistsChanged();
        }
        // An empty list most likely means the player was never opened and signed in.
        setPlayerProblem(names->isEmpty() ? std::optional<PlayerProblem>(PlayerProblem::failed(QStringLiteral("Music")))
                                          : std::nullopt);
    } else {
        setPlayerProblem(std::get<PlayerProblem>(result)); // the names fetched before stay
    }
    setLoadingPlaylists(false);
}

void MusicController::toggleTestPlaylist()
{
    if (m_isTestingPlaylist) {
        stopTest();
        return;
    }
    if (m_source == MusicSource::generated || m_isSessionPlaying || !m_player)
        return;
    const std::variant<QString, PlayerProblem> reference = playlistReference();
    if (const PlayerProblem* problem = std::get_if<PlayerProblem>(&reference)) {
        setPlayerProblem(*problem);
        return;
    }
    // Neither `m_playlistStarted` nor `m_externalPlaying`: a session afterwards starts the playlist afresh.
    setTestingPlaylist(true);
    m_player->start(m_source, std::get<QString>(reference), m_shuffle, playerLevel(), testFadeIn);
    m_testTask = std::make_unique<QObject>();
    m_scheduler.after(trialMilliseconds, m_testTask.get(), [this] { stopTest(); });
}

void MusicController::stopTest()
{
    m_testTask.reset();
    if (!m_isTestingPlaylist)
        return;
    setTestingPlaylist(false);
    if (m_player)
        m_player->stop(m_source, testFadeOut, playerLevel());
}

} // namespace wren
