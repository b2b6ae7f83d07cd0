/*
 * Follows the sound server's default output over a PulseAudio connection with a thread of its own.
 * Once the context made by `connect` is ready, `stateChanged` subscribes to changes and calls
 * `askServer`, whose answer names the default sink; a second request then describes that sink.
 * Results and the loss of the connection go through `post` to `heard` and `lost` on the thread of
 * `m_main`. `connect` and the destructor change the context under the loop's lock, because the
 * callbacks run on the loop's thread.
 */
#include "QtAudio/PulseContext.h"

#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace wren {

namespace {

QString propertyOf(const pa_proplist* properties, const char* key)
{
    // A missing list and a missing key both give a null string.
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

// Functions with the signatures libpulse expects, where `self` is the PulseContext passed at
// registration. Being nested, they may use its private members.
struct PulseContext::Callbacks
{
    static void stateChanged(pa_context* context, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_operation_unref(pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                nullptr));
            // Asked after subscribing, so a change made after this answer brings an event and a
            // new question.
            pulse->askServer();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // Posted because this runs inside the context's own callback with the loop's lock
            // held, while the receiver may want to call `connect`.
            pulse->post([pulse] {
                if (pulse->lost)
                    pulse->lost();
            });
            break;
        default:
            break;
        }
    }

    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self)
    {
        // Any change of a sink or of the server (the default sink) may change what the default output is.
        static_cast<PulseContext*>(self)->askServer();
    }

    static void serverInfo(pa_context* context, const pa_server_info* info, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        // With no default sink there is nothing to look up, so its absence is reported instead.
        if (!info || !info->default_sink_name || !*info->default_sink_name) {
            pulse->post([pulse] {
                if (pulse->heard)
                    pulse->heard(std::nullopt);
            });
            return;
        }
        // Releasing the operation drops only the handle; the request goes on and `sinkInfo` is
        // still called.
        if (pa_operation* operation =
                pa_context_get_sink_info_by_name(context, info->default_sink_name, &Callbacks::sinkInfo, self))
            pa_operation_unref(operation);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        // The sink comes with `eol` 0; a further call with a positive value ends the list, and a
        // negative one means failure. After a failure the last report stands.
        if (eol != 0 || !info)
            return;
        PulseOutputs::Sink sink;
        // The strings belong to libpulse and last only for this callback, while the report runs
        // later, so they are copied.
        sink.name = QString::fromUtf8(info->name);
        sink.description = QString::fromUtf8(info->description ? info->description : "");
        // A sink without ports leaves name, kind and availability at their defaults; the fields
        // below come from the sink's own properties.
        if (const pa_sink_port_info* port = info->active_port) {
            sink.port.name = QString::fromUtf8(port->name ? port->name : "");
            sink.port.kind = PulseOutputs::portKind(port->type);
            sink.port.availability = PulseOutputs::portAvailability(port->available);
        }
        sink.port.bus = propertyOf(info->proplist, "device.bus");
        sink.port.formFactor = propertyOf(info->proplist, "device.form_factor");
        sink.port.bluetoothProfile = propertyOf(info->proplist, "bluetooth.protocol");
        auto* pulse = static_cast<PulseContext*>(self);
        pulse->post([pulse, sink = std::move(sink)] {
            if (pulse->heard)
                pulse->heard(sink);
        });
    }
};

// `stateChanged` and `event` call this on the loop's thread, and `dropContext` unhooks them before
// it clears `m_context`, so they find it set.
void PulseContext::askServer()
{
    if (pa_operation* operation = pa_context_get_server_info(m_context, &Callbacks::serverInfo, this))
        pa_operation_unref(operation);
}

PulseContext::PulseContext()
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    pa_threaded_mainloop_set_name(m_loop, threadName);
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        // With no loop, `connect` returns false and the lock functions do nothing.
        m_loop = nullptr;
    }
}

PulseContext::~PulseContext()
{
    if (!m_loop)
        return;
    lock();
    dropContext();
    // Released before the stop below, which waits for the loop's thread; that thread needs the
    // lock to finish.
    unlock();
    // The loop's thread ends here, so nothing posts to `m_main` once it is gone.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseContext::lock()
{
    if (m_loop)
        pa_threaded_mainloop_lock(m_loop);
}

void PulseContext::unlock()
{
    if (m_loop)
        pa_threaded_mainloop_unlock(m_loop);
}

// Takes no lock itself: off the loop's thread, hold `lock()` around this call and the use of its
// result.
pa_context* PulseContext::readyContext() const
{
    return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY ? m_context : nullptr;
}

bool PulseContext::connect()
{
    if (!m_loop)
        return false;
    lock();
    dropContext();
    // Reports still queued from the old context carry the old number, so a loss posted under 1 is
    // ignored once this is 2.
    ++m_generation;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Wrenfold");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "app.wrenfold.Wrenfold");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "wrenfold");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Wrenfold", properties);
    // The context has its own copy of the properties.
    pa_proplist_free(properties);
    bool connecting = false;
    if (m_context) {
        pa_context_set_state_callback(m_context, &Callbacks::stateChanged, this);
        pa_context_set_subscribe_callback(m_context, &Callbacks::event, this);
        // No autospawn: nothing is started on the user's behalf. Not NOFAIL either: it waits for the server's
        // name on D-Bus, which a server started by hand or on another bus never shows; the owner retries instead.
        connecting = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        if (!connecting)
            dropContext();
    }
    unlock();
    // True means only that the attempt has begun; its outcome arrives in `stateChanged`.
    return connecting;
}

void PulseContext::dropContext()
{
    if (!m_context)
        return;
    // Unhooked first, because disconnecting ends the context and `stateChanged` would report that
    // as a loss.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseContext::post(std::function<void()> report)
{
    // Read on the loop's thread with its lock held; `connect` changes the number under the same
    // lock, so the two cannot collide.
    const std::uint64_t generation = m_generation;
    QMetaObject::invokeMethod(
        &m_main,
        [this, generation, report = std::move(report)] {
            // Read without the loop: only `connect()`, on this thread, writes it.
            if (generation == m_generation)
                report();
        },
        Qt::QueuedConnection);
}

} // namespace wren
