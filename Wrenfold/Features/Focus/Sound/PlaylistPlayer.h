#pragma once

#include "Features/Focus/Sound/MusicSource.h"
#include "Features/Focus/Sound/PlayerProblem.h"
#include "Features/Focus/Sound/PlaylistScript.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace wren {

/// Plays, fades and pauses a playlist in a player app. Every command does nothing for the generated source.
/// Used on the main thread; results arrive there.
class PlaylistPlayer
{
public:
    /// Each outcome of a command that reports: none on success, else the problem.
    using ProblemCallback = std::function<void(const std::optional<PlayerProblem>&)>;
    using PlaylistsCallback = std::function<void(const std::variant<QStringList, PlayerProblem>&)>;

    virtual ~PlaylistPlayer() = default;

    void setOnProblem(ProblemCallback onProblem) { m_onProblem = std::move(onProblem); }
    /// Told when `allowedAppIDs` may answer differently, e.g. after a command met a player not seen before.
    void setOnAllowedAppsChanged(std::function<void()> onChanged) { m_onAllowedAppsChanged = std::move(onChanged); }
    /// Told true once the player reports the session's playlist playing (and, where the sound server can be
    /// asked, its stream is there), and false as soon as that is no longer known: at each start, resume or stop
    /// and with each problem.
    void setOnPlaying(std::function<void(bool)> onPlaying) { m_onPlaying = std::move(onPlaying); }

    /// Launches the app when needed, plays `playlist` from silence and raises the volume to `level` (0-100).
    virtual void start(MusicSource source, const QString& playlist, bool shuffle, int level, double fade) = 0;
    /// Plays again and moves the volume to `level` over `fade`.
    virtual void resume(MusicSource source, int level, double fade) = 0;
    /// Only when the app runs: fades to silence, pauses and sets the volume back to `restore`.
    virtual void stop(MusicSource source, double fade, int restore) = 0;
    /// Only when the app runs: sets the volume at once.
    virtual void setLevel(MusicSource source, int level) = 0;
    /// Only when the app runs: a plain pause, waiting at most 2 s; reports nothing.
    virtual void pauseNow(MusicSource source) = 0;
    /// The user's playlist names, or why they could not be read.
    virtual void listPlaylists(PlaylistsCallback done) = 0;
    /// At quit, after `pauseNow`: ends every command and wait still running, so none holds up the exit. A player
    /// whose fade-out it cuts short, or that has not answered its last command, is paused at the student's level
    /// first, as `pauseNow` does.
    virtual void cancelAll() {}
    /// The focus session has ended, or another has begun: the players launched for it count as allowed no longer.
    virtual void sessionEnded() {}
    /// The player app's name as the student knows it, for the texts that name it.
    virtual QString appName(MusicSource source) const { return PlaylistScript::appName(source); }

    /// The desktop entry ids of the player app for `source`, which the focus guard lets the user switch to;
    /// empty for the generated source.
    virtual QSet<QString> allowedAppIDs(MusicSource source) const = 0;

protected:
    void reportProblem(const std::optional<PlayerProblem>& problem) const
    {
        if (m_onProblem)
            m_onProblem(problem);
    }
    void reportPlaying(bool playing) const
    {
        if (m_onPlaying)
            m_onPlaying(playing);
    }
    void reportAllowedAppsChanged() const
    {
        if (m_onAllowedAppsChanged)
            m_onAllowedAppsChanged();
    }

private:
    ProblemCallback m_onProblem;
    std::function<void()> m_onAllowedAppsChanged;
    std::function<void(bool)> m_onPlaying;
};

} // namespace wren
