#pragma once

#include "Platform/QuitStreamGuard.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

struct pa_context;
struct pa_threaded_mainloop;
struct pa_operation;

namespace wren {

/// The quit helper's hold on a player's streams, over a connection of its own to the sound server (libpulse on a
/// threaded loop). Every call waits for the server's answer; a server that goes away ends the waits.
class PulseQuitStreamGuard final : public QuitStreamGuard
{
public:
    /// What WirePlumber keeps behind PipeWire's pulse server, read where the server says it is PipeWire's.
    using KeptBehind = std::function<std::optional<QList<StoredStreamLevel>>()>;

    explicit PulseQuitStreamGuard(KeptBehind keptBehind);
    ~PulseQuitStreamGuard() override;
    PulseQuitStreamGuard(const PulseQuitStreamGuard&) = delete;
    PulseQuitStreamGuard& operator=(const PulseQuitStreamGuard&) = delete;

    bool hold(qint64 pid) override;
    void keepHolding() override;
    std::optional<bool> playing() override;
    void release() override;
    void putBack(const QList<StoredStreamLevel>& stored) override;
    std::optional<QList<StoredStreamLevel>> keptBehind() override;
    void overwrite(const QList<StoredStreamLevel>& entries) override;

private:
    /// How often the stored entries are written before the server is taken to keep them otherwise.
    static constexpr int writeRounds = 10;

    struct Callbacks; // libpulse's, on the loop's thread
    /// With the loop held: waits until `operation` is done or the server gone; false when it could not be sent.
    bool wait(pa_operation* operation);
    /// With the loop held: a new connection to the server, subscribed, its streams of the held process muted;
    /// false when the server cannot be reached now.
    bool connectAnew();
    /// With the loop held: whether the connection stands.
    bool connected() const;
    /// With the loop held: ends the connection there is.
    void dropContext();

    KeptBehind m_keptBehind;
    bool m_onPipeWire = false; // the server is PipeWire's pulse server
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::int64_t m_pid = 0;  // the held process; 0 once released
    bool m_playing = false;  // the last listing: a stream of it not corked
    std::set<std::uint32_t> m_streams; // its streams, all muted while held
    std::set<std::uint32_t> m_unmuting; // unmuted by the release, until the server tells of the change
    /// The names the server may store its streams' mute under: a mute the hold left stored there is undone.
    std::set<QString> m_keys;
};

} // namespace wren
