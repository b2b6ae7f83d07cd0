/*
 * Follows the default sink of a PulseAudio server and turns it into the id, description and port
 * that the getters return. The loop thread asks for the server's info, then for the sink which
 * that info names, and hands the result to `received` as a queued call on the main thread. Only
 * `received` writes `m_heard` and `m_sink`, so the getters need no lock there. A sink or server
 * event starts the same two requests again. While `m_heard` is false, the id and description come
 * from the fallback.
 */
#include "QtAudio/PulseOutputs.h"

#include <QObject>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace wren {

namespace {

QString propertyOf(const pa_proplist* properties, const char* key)
{
    // A missing list and a missing key both give a null string, so a sink without the property is
    // no error.
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

/// libpulse's loop and context. Every callback runs on the loop's thread and posts what it learnt to the main
/// thread through `post`; nothing else is shared.
struct PulseOutputs::Connection
{
    // The flag tells whether the server is there. No sink with true gives empty answers; no sink
    // with false brings the fallback back.
    std::function<void(std::optional<Sink>, bool)> post;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    explicit Connection(std::function<void(std::optional<Sink>, bool)> poster) : post(std::move(poster))
    {
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return;
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Wrenfold");
        if (!context)
            return;
        // Both callbacks are set before the loop thread starts, so no state change is missed and
        // the loop needs no lock here. After an early return the thread never starts, and the
        // fallback goes on answering.
        pa_context_set_state_callback(context, &Connection::stateChanged, this);
        pa_context_set_subscribe_callback(context, &Connection::event, this);
        // No autospawn: without a server the fallback answers, and nothing is started on the user's behalf.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        pa_threaded_mainloop_start(loop);
    }

    // Stopping waits for the loop thread, so this must not run on that thread or with the loop
    // locked. The context uses the loop's API, so the loop is freed last.
    ~Connection()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    static void stateChanged(pa_context* context, void* self)
    {
        auto* connection = static_cast<Connection*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_operation_unref(pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                nullptr));
            connection->askServer();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            connection->post(std::nullopt, false);
            break;
        default:
            break;
        }
    }

    static void event(pa_context*, pa_subscription_event_type_t, uint32_t, void* self)
    {
        // Any change of a sink or of the server (the default sink) may change what the default output is.
        static_cast<Connection*>(self)->askServer();
    }

    void askServer()
    {
        // Dropping the reference does not cancel the request; its callback still comes.
        if (pa_operation* operation = pa_context_get_server_info(context, &Connection::serverInfo, this))
            pa_operation_unref(operation);
    }

    static void serverInfo(pa_context* context, const pa_server_info* info, void* self)
    {
        auto* connection = static_cast<Connection*>(self);
        // Connected but without a default sink: the id is then empty rather than the fallback's.
        if (!info || !info->default_sink_name || !*info->default_sink_name) {
            connection->post(std::nullopt, true);
            return;
        }
        if (pa_operation* operation =
                pa_context_get_sink_info_by_name(context, info->default_sink_name, &Connection::sinkInfo, self))
            pa_operation_unref(operation);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        // A lookup by name calls this once with the sink and once more to end the list (eol above
        // 0), or with eol below 0 on an error. Only the call with the sink posts.
        if (eol != 0 || !info)
            return;
        Sink sink;
        sink.name = QString::fromUtf8(info->name);
        sink.description = QString::fromUtf8(info->description ? info->description : "");
        if (const pa_sink_port_info* port = info->active_port) {
            sink.port.name = QString::fromUtf8(port->name ? port->name : "");
            sink.port.kind = portKind(port->type);
            sink.port.availability = portAvailability(port->available);
        }
        sink.port.bus = propertyOf(info->proplist, "device.bus");
        sink.port.formFactor = propertyOf(info->proplist, "device.form_factor");
        sink.port.bluetoothProfile = propertyOf(info->proplist, "bluetooth.protocol");
        static_cast<Connection*>(self)->post(std::move(sink), true);
    }
};

PulseOutputs::PulseOutputs(
    std::function<void()> changed,
    const std::function<std::unique_ptr<AudioBackend::Outputs>(std::function<void()>)>& makeFallback)
    : m_changed(std::move(changed)), m_context(std::make_unique<QObject>())
{
    // Once the server has answered, its word counts, so changes in the fallback's list are kept
    // quiet.
    m_fallback = makeFallback([this] {
        if (!m_heard)
            m_changed();
    });
    // The connection is made last: its thread may post at once, and the queued call then waits for
    // the main thread's event loop. Calls still queued when the context object is deleted are
    // dropped.
    QObject* context = m_context.get();
    m_connection = std::make_unique<Connection>([this, context](std::optional<Sink> sink, bool connected) {
        QMetaObject::invokeMethod(
            context, [this, sink = std::move(sink), connected] { received(sink, connected); }, Qt::QueuedConnection);
    });
}

PulseOutputs::~PulseOutputs()
{
    // The loop's thread ends first, so nothing posts to the context once it is gone.
    m_connection.reset();
}

QString PulseOutputs::defaultOutputId() const
{
    if (!m_heard)
        return m_fallback ? m_fallback->defaultOutputId() : QString();
    return m_sink ? m_sink->name : QString();
}

QString PulseOutputs::defaultOutputDescription() const
{
    if (!m_heard)
        return m_fallback ? m_fallback->defaultOutputDescription() : QString();
    return m_sink ? m_sink->description : QString();
}

std::optional<OutputPort> PulseOutputs::defaultOutputPort() const
{
    if (!m_heard || !m_sink)
        return std::nullopt;
    return m_sink->port;
}

void PulseOutputs::received(std::optional<Sink> sink, bool connected)
{
    // Keeps `m_sink` empty whenever `m_heard` is false.
    if (!connected)
        sink.reset();
    // Many events change nothing kept here: a new volume brings an equal sink and stops at this
    // line. So does a first connection that fails, as false and no sink are the starting values.
    if (connected == m_heard && sink == m_sink)
        return;
    m_heard = connected;
    m_sink = std::move(sink);
    m_changed();
}

OutputPort::Kind PulseOutputs::portKind(std::uint32_t type)
{
    switch (type) {
    case PA_DEVICE_PORT_TYPE_UNKNOWN:
        return OutputPort::Kind::unknown;
    case PA_DEVICE_PORT_TYPE_SPEAKER:
        return OutputPort::Kind::speaker;
    case PA_DEVICE_PORT_TYPE_HEADPHONES:
    case PA_DEVICE_PORT_TYPE_HEADSET:
    case PA_DEVICE_PORT_TYPE_HANDSET:
    case PA_DEVICE_PORT_TYPE_EARPIECE:
    case PA_DEVICE_PORT_TYPE_HANDSFREE:
        return OutputPort::Kind::headphones;
    case PA_DEVICE_PORT_TYPE_SPDIF:
    case PA_DEVICE_PORT_TYPE_HDMI:
    case PA_DEVICE_PORT_TYPE_TV:
        return OutputPort::Kind::digital;
    // Types not listed, such as a line output, become `other`; `unknown` is kept for ports whose
    // type the server does not know.
    default:
        return OutputPort::Kind::other;
    }
}

OutputPort::Availability PulseOutputs::portAvailability(int available)
{
    switch (available) {
    case PA_PORT_AVAILABLE_YES:
        return OutputPort::Availability::available;
    case PA_PORT_AVAILABLE_NO:
        return OutputPort::Availability::unavailable;
    default:
        return OutputPort::Availability::unknown;
    }
}

} // namespace wren
