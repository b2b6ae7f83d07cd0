#include "Audio/PulseQuitStreamGuard.h"

#include "Audio/PulseStoredEntry.h"

#include <pulse/context.h>
#include <pulse/ext-stream-restore.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <cstring>
#include <map>
#include <vector>

namespace wren {

namespace {

std::int64_t processOf(const pa_sink_input_info* info)
{
    const char* value = info && info->proplist ? pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)
                                               : nullptr;
    bool ok = false;
    const std::int64_t pid = value ? QString::fromUtf8(value).toLongLong(&ok) : 0;
    return ok ? pid : 0;
}

// What one read of the stored entries found.
struct StoredRead
{
    pa_threaded_mainloop* loop = nullptr;
    std::map<QString, pa_ext_stream_restore_info> entries;
    std::vector<QByteArray> names; // keeps the names the entries point to
};

} // namespace

struct PulseQuitStreamGuard::Callbacks
{
    static void stateChanged(pa_context*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<PulseQuitStreamGuard*>(self)->m_loop, 0);
    }

    static void done(pa_context*, int, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<PulseQuitStreamGuard*>(self)->m_loop, 0);
    }

    // Every stream of the held process is muted as soon as the server shows it, and counted as playing unless
    // corked.
    static void streamInfo(pa_context* context, const pa_sink_input_info* info, int eol, void* self)
    {
        auto* guard = static_cast<PulseQuitStreamGuard*>(self);
        if (eol != 0) {
            pa_threaded_mainloop_signal(guard->m_loop, 0);
            return;
        }
        if (!info || guard->m_pid <= 0 || processOf(info) != guard->m_pid)
            return;
        guard->m_streams.insert(info->index);
        const auto property = [&](const char* key) {
            const char* value = info->proplist ? pa_proplist_gets(info->proplist, key) : nullptr;
            return value ? QString::fromUtf8(value) : QString();
        };
        // By its media role ("music"), which every other music player shares, or by the program.
        if (const QString key = property("module-stream-restore.id"); !key.isEmpty())
            guard->m_keys.insert(key);
        if (const QString role = property(PA_PROP_MEDIA_ROLE); !role.isEmpty())
            guard->m_keys.insert(QStringLiteral("sink-input-by-media-role:") + role);
        if (const QString app = property(PA_PROP_APPLICATION_NAME); !app.isEmpty())
            guard->m_keys.insert(QStringLiteral("sink-input-by-application-name:") + app);
        if (!info->mute) {
            if (pa_operation* operation = pa_context_set_sink_input_mute(context, info->index, 1, nullptr, nullptr))
                pa_operation_unref(operation);
        }
        if (!info->corked)
            guard->m_playing = true;
    }

    static void event(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self)
    {
        auto* guard = static_cast<PulseQuitStreamGuard*>(self);
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT)
            return;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        // The server tells its own modules of a change before its clients: once this unmute is told, what the
        // server stores for the stream has it.
        if (kind != PA_SUBSCRIPTION_EVENT_NEW && guard->m_unmuting.erase(index))
            pa_threaded_mainloop_signal(guard->m_loop, 0);
        if (guard->m_pid <= 0)
            return;
        if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
            guard->m_streams.erase(index);
        } else if (kind == PA_SUBSCRIPTION_EVENT_NEW) {
            if (pa_operation* operation = pa_context_get_sink_input_info(context, index, &Callbacks::newStream, self))
                pa_operation_unref(operation);
        }
    }

    static void newStream(pa_context* context, const pa_sink_input_info* info, int eol, void* self)
    {
        if (eol == 0)
            streamInfo(context, info, eol, self);
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* self)
    {
        auto* guard = static_cast<PulseQuitStreamGuard*>(self);
        guard->m_onPipeWire = info && info->server_name && std::strstr(info->server_name, "PipeWire");
        pa_threaded_mainloop_signal(guard->m_loop, 0);
    }

    static void storedEntry(pa_context*, const pa_ext_stream_restore_info* info, int eol, void* self)
    {
        auto* read = static_cast<StoredRead*>(self);
        if (eol != 0) {
            pa_threaded_mainloop_signal(read->loop, 0);
            return;
        }
        if (!info || !info->name)
            return;
        read->names.push_back(QByteArray(info->name));
        pa_ext_stream_restore_info entry = *info;
        entry.name = read->names.back().constData();
        entry.device = nullptr;
        read->entries[QString::fromUtf8(info->name)] = entry;
    }
};

PulseQuitStreamGuard::PulseQuitStreamGuard(KeptBehind keptBehind) : m_keptBehind(std::move(keptBehind))
{
    m_loop = pa_threaded_mainloop_new();
    if (m_loop && pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

PulseQuitStreamGuard::~PulseQuitStreamGuard()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    dropContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool PulseQuitStreamGuard::wait(pa_operation* operation)
{
    if (!operation)
        return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
           pa_context_get_state(m_context) == PA_CONTEXT_READY)
        pa_threaded_mainloop_wait(m_loop);
    pa_operation_unref(operation);
    return true;
}

void PulseQuitStreamGuard::dropContext()
{
    releasePulseContext(m_context);
}

bool PulseQuitStreamGuard::connected() const
{
    return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

bool PulseQuitStreamGuard::connectAnew()
{
    dropContext();
    // The streams of a server that went away went with it.
    m_streams.clear();
    m_unmuting.clear();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Wrenfold");
    if (!m_context)
        return false;
    pa_context_set_state_callback(m_context, &Callbacks::stateChanged, this);
    pa_context_set_subscribe_callback(m_context, &Callbacks::event, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state))
            break;
        pa_threaded_mainloop_wait(m_loop);
    }
    if (!connected())
        return false;
    wait(pa_context_get_server_info(m_context, &Callbacks::serverInfo, this));
    // Subscribed first: a stream that comes while the list is on its way is muted by its own event.
    wait(pa_context_subscribe(m_context, PA_SUBSCRIPTION_MASK_SINK_INPUT, &Callbacks::done, this));
    if (m_pid > 0)
        wait(pa_context_get_sink_input_info_list(m_context, &Callbacks::streamInfo, this));
    return connected();
}

bool PulseQuitStreamGuard::hold(qint64 pid)
{
    if (!m_loop || pid <= 0)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    m_pid = pid;
    const bool ready = connectAnew();
    if (!ready)
        m_pid = 0;
    pa_threaded_mainloop_unlock(m_loop);
    return ready;
}

void PulseQuitStreamGuard::keepHolding()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_pid > 0 && !connected())
        connectAnew();
    pa_threaded_mainloop_unlock(m_loop);
}

std::optional<bool> PulseQuitStreamGuard::playing()
{
    if (!m_loop || !m_context)
        return std::nullopt;
    pa_threaded_mainloop_lock(m_loop);
    if (m_pid > 0 && !connected())
        connectAnew();
    m_playing = false;
    const bool asked = pa_context_get_state(m_context) == PA_CONTEXT_READY &&
        wait(pa_context_get_sink_input_info_list(m_context, &Callbacks::streamInfo, this));
    const bool answered = asked && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    const bool playing = m_playing;
    pa_threaded_mainloop_unlock(m_loop);
    return answered ? std::optional<bool>(playing) : std::nullopt;
}

void PulseQuitStreamGuard::release()
{
    if (!m_loop || !m_context)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // A server that came back has the player's new streams, held again first.
    if (m_pid > 0 && !connected())
        connectAnew();
    if (pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        // Listed while still held, every stream of it is muted before the unmutes go out: each unmute changes
        // it, and the server tells of each change.
        wait(pa_context_get_sink_input_info_list(m_context, &Callbacks::streamInfo, this));
    }
    m_pid = 0;
    if (pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        m_unmuting = m_streams;
        for (const std::uint32_t index : m_streams)
            wait(pa_context_set_sink_input_mute(m_context, index, 0, &Callbacks::done, this));
        while (!m_unmuting.empty() && pa_context_get_state(m_context) == PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
    }
    m_unmuting.clear();
    m_streams.clear();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseQuitStreamGuard::putBack(const QList<StoredStreamLevel>& stored)
{
    if (!m_loop || !m_context)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // A server that went away meanwhile and came back keeps what was stored, the hold's mute too.
    if (!connected())
        connectAnew();
    const auto ready = [this] { return connected(); };
    std::vector<QByteArray> removed;
    std::vector<std::pair<QByteArray, pa_ext_stream_restore_info>> written;
    for (const StoredStreamLevel& entry : stored) {
        if (entry.volumes.isEmpty())
            removed.push_back(entry.name.toUtf8());
        else if (const auto info = pulseStoredEntry(entry))
            written.emplace_back(entry.name.toUtf8(), *info);
    }
    // Written, then read back: the server stores what a stream of the program does as it does it, and the unmute
    // and volume of a moment ago may reach its store after the write. Written again until it reads back as
    // written, a few rounds at most.
    for (int round = 0; round < writeRounds && ready() && !written.empty(); ++round) {
        for (auto& [name, info] : written) {
            info.name = name.constData();
            // Set, not replaced: a replace would clear every other program's entry first.
            wait(pa_ext_stream_restore_write(m_context, PA_UPDATE_SET, &info, 1, 0, &Callbacks::done, this));
        }
        StoredRead check;
        check.loop = m_loop;
        if (!ready() || !wait(pa_ext_stream_restore_read(m_context, &Callbacks::storedEntry, &check)))
            break;
        std::erase_if(written, [&](const auto& entry) {
            const auto now = check.entries.find(QString::fromUtf8(entry.first));
            return now != check.entries.end() && now->second.mute == entry.second.mute &&
                pa_cvolume_equal(&now->second.volume, &entry.second.volume);
        });
    }
    if (!removed.empty() && ready()) {
        std::vector<const char*> names;
        for (const QByteArray& name : removed)
            names.push_back(name.constData());
        names.push_back(nullptr);
        wait(pa_ext_stream_restore_delete(m_context, names.data(), &Callbacks::done, this));
    }
    // A server that keeps an entry it was asked to remove (a session manager behind it stores its own), or one
    // the hold muted that nothing was known of, gets it unmuted at least: the program had no mute there before.
    std::set<QString> unmuted(m_keys.begin(), m_keys.end());
    for (const StoredStreamLevel& entry : stored) {
        if (!entry.volumes.isEmpty())
            unmuted.erase(entry.name);
        else
            unmuted.insert(entry.name);
    }
    StoredRead read;
    read.loop = m_loop;
    if (!unmuted.empty() && ready() && wait(pa_ext_stream_restore_read(m_context, &Callbacks::storedEntry, &read))) {
        for (const QString& name : unmuted) {
            const auto kept = read.entries.find(name);
            if (kept == read.entries.end() || !kept->second.mute || !ready())
                continue;
            pa_ext_stream_restore_info info = kept->second;
            info.mute = 0;
            wait(pa_ext_stream_restore_write(m_context, PA_UPDATE_SET, &info, 1, 0, &Callbacks::done, this));
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
}

std::optional<QList<StoredStreamLevel>> PulseQuitStreamGuard::keptBehind()
{
    // Elsewhere the server's own entries are what a new stream gets, and a file WirePlumber left from another
    // time is no one's.
    if (!m_loop || !m_context || !m_onPipeWire || !m_keptBehind)
        return std::nullopt;
    return m_keptBehind();
}

void PulseQuitStreamGuard::overwrite(const QList<StoredStreamLevel>& entries)
{
    if (!m_loop || !m_context)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (!connected())
        connectAnew();
    for (const StoredStreamLevel& entry : entries) {
        std::optional<pa_ext_stream_restore_info> info = pulseStoredEntry(entry);
        if (!info || pa_context_get_state(m_context) != PA_CONTEXT_READY)
            continue;
        const QByteArray name = entry.name.toUtf8();
        info->name = name.constData();
        // The mute turned the other way is a change wherever the server held the entry already; the entry itself
        // follows at once, in order on the one connection.
        pa_ext_stream_restore_info other = *info;
        other.mute = info->mute ? 0 : 1;
        wait(pa_ext_stream_restore_write(m_context, PA_UPDATE_SET, &other, 1, 0, &Callbacks::done, this));
        wait(pa_ext_stream_restore_write(m_context, PA_UPDATE_SET, &*info, 1, 0, &Callbacks::done, this));
    }
    pa_threaded_mainloop_unlock(m_loop);
}

} // namespace wren
