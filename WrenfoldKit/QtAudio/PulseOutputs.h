#pragma once

#include "Platform/AudioBackend.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace wren {

/// The default output as a PulseAudio server (PipeWire's too) reports it, with its active port and whether
/// something is plugged into it, followed through the server's sink and server events on libpulse's own thread.
/// Until it has heard from the server, and for good when there is none (pure ALSA), it answers with `fallback`,
/// the Qt Multimedia device list, and passes the fallback's changes on. `changed` is called on the main thread.
class PulseOutputs final : public AudioBackend::Outputs
{
public:
    /// What the server said of its default sink.
    struct Sink
    {
        QString name;
        QString description;
        OutputPort port;

        bool operator==(const Sink&) const = default;
    };

    /// `makeFallback` receives the function the fallback calls on its changes.
    PulseOutputs(std::function<void()> changed,
                 const std::function<std::unique_ptr<AudioBackend::Outputs>(std::function<void()>)>& makeFallback);
    ~PulseOutputs() override;

    QString defaultOutputId() const override;
    QString defaultOutputDescription() const override;
    std::optional<OutputPort> defaultOutputPort() const override;

    /// The port's kind from the server's port type (`pa_device_port_type`).
    static OutputPort::Kind portKind(std::uint32_t type);
    /// Availability from the server's `pa_port_available`.
    static OutputPort::Availability portAvailability(int available);

    struct Connection;

private:
    /// On the main thread: the server's latest word (absent: it is gone, or has no default sink).
    void received(std::optional<Sink> sink, bool connected);

    std::function<void()> m_changed;
    std::unique_ptr<AudioBackend::Outputs> m_fallback;
    std::unique_ptr<QObject> m_context; // main thread; what the server thread posts to
    std::unique_ptr<Connection> m_connection;
    bool m_heard = false; // the server answered at least once and is still connected
    std::optional<Sink> m_sink;
};

} // namespace wren
