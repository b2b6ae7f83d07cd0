#include "Audio/PulseContext.h"

#include "Audio/PulseStoredEntry.h"
#include "Audio/WirePlumberStreamState.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <pulse/context.h>
#include <pulse/ext-stream-restore.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace wren {

namespace {

QString propertyOf(const pa_proplist* properties, const char* key)
{
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

struct PulseContext::Listing
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;     // the server answered, or the context went first
    bool complete = false; // the server answered in full
    std::int64_t pid = 0;
    std::vector<double> levels;

    void finish(bool full)
    {
        {
            const std::lock_guard guard(mutex);
            done = true;
            complete = full;
        }
        answered.notify_all();
    }
    bool waitFor(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(mutex);
        answered.wait_for(guard, wait, [this] { return done; });
        return done && complete;
    }
};

struct PulseContext::Callbacks
{
    static void stateChanged(pa_context* context, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_operation_unref(
                pa_context_subscribe(context,
                                     pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER |
                                                            PA_SUBSCRIPTION_MASK_SINK_INPUT),
                                     nullptr, nullptr));
            pulse->askServer();
            pulse->findHeldStreams();
            pulse->undoStoredHolds();
            // Once the server has said whether it is PipeWire's: WirePlumber's own store is undone too.
            pulse->m_undoBehindPending = !pulse->m_mutedApps.empty();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            pulse->post([pulse] {
                if (pulse->lost)
                    pulse->lost();
            });
            break;
        default:
            break;
        }
    }

    static void event(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
            const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
            if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
                pulse->m_muted.erase(index);
                pulse->m_mutedApp.erase(index);
            } else if ((kind == PA_SUBSCRIPTION_EVENT_NEW &&
                        (!pulse->m_holds.empty() || !pulse->m_mutedApps.empty() || !pulse->m_keptMuted.empty())) ||
                       !pulse->m_guards.empty()) {
                // A let-out stream is looked at whenever it changes: one raised above its ceiling comes back.
                if (pa_operation* operation =
                        pa_context_get_sink_input_info(context, index, &Callbacks::sinkInputInfo, self))
                    pa_operation_unref(operation);
            }
            return;
        }
        // Any change of a sink or of the server (the default sink) may change what the default output is.
        pulse->askServer();
    }

    static void sinkInputInfo(pa_context*, const pa_sink_input_info* info, int eol, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        if (eol != 0 || !info)
            return;
        bool ok = false;
        const std::int64_t pid = propertyOf(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong(&ok);
        if (!ok || pid <= 0)
            return;
        const bool held = pulse->isHeld(pid);
        if (!held) {
            if (const std::optional<double> ceiling = pulse->ceilingOf(pid)) {
                pulse->keepUnder(*info, *ceiling);
                return;
            }
        }
        if (pulse->m_muted.contains(info->index))
            return;
        const QString app = propertyOf(info->proplist, PA_PROP_APPLICATION_NAME);
        // A stream muted from the start is the user's, unless the server restored a hold's mute for it.
        const bool restored = info->mute && pulse->m_mutedApps.contains(app);
        if (held) {
            if (info->mute && !restored)
                return;
            if (!info->mute)
                pulse->setMute(info->index, true);
            pulse->m_muted.emplace(info->index, pid);
            pulse->m_mutedApp.emplace(info->index, app);
            pulse->m_mutedApps.insert(app);
            pulse->m_mutedAppIds[app] = propertyOf(info->proplist, PA_PROP_APPLICATION_ID);
            // A music player's mute is kept by its media role ("music"), which every other music player shares.
            pulse->m_mutedAppKeys[app] = propertyOf(info->proplist, "module-stream-restore.id");
            // What the server stores for it is put back at a quit that leaves it muted, also once this mute is
            // over: the session's levels are stored under these names as it plays.
            pulse->m_heldNames.insert(QStringLiteral("sink-input-by-application-name:") + app);
            if (!pulse->m_mutedAppIds[app].isEmpty())
                pulse->m_heldNames.insert(QStringLiteral("sink-input-by-application-id:") + pulse->m_mutedAppIds[app]);
            if (!pulse->m_mutedAppKeys[app].isEmpty())
                pulse->m_heldNames.insert(pulse->m_mutedAppKeys[app]);
        } else if (restored) {
            pulse->unmute(info->index, app);
        } else if (!info->mute && pulse->m_mutedApps.contains(app) &&
                   std::none_of(pulse->m_mutedApp.begin(), pulse->m_mutedApp.end(),
                                [&](const auto& muted) { return muted.second == app; })) {
            // Heard again: the server no longer restores a hold's mute for it.
            pulse->m_mutedApps.erase(app);
        }
    }

    static void unmuted(pa_context* context, int success, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        // The server answers one connection's requests in order; a context dropped meanwhile took its own
        // requests with it, unanswered.
        if (context != pulse->m_context || pulse->m_unmuting.empty())
            return;
        const QString app = pulse->m_unmuting.front();
        pulse->m_unmuting.pop_front();
        // A stream that went away first was never unmuted: the server may still keep its mute.
        if (!success)
            return;
        pulse->m_unmutedApps.insert(app);
        pulse->settleUnmuted();
    }

    static void levelBeforeHolds(pa_context*, const pa_ext_stream_restore_info* info, int eol, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        if (eol == 0) {
            if (info && info->name)
                pulse->m_storedReading[QString::fromUtf8(info->name)] = {info->volume, info->channel_map,
                                                                        info->mute != 0};
            return;
        }
        // A server without stream-restore keeps nothing to undo, and says so with an error.
        if (eol > 0) {
            // Behind PipeWire's pulse server, WirePlumber gives a new stream its volume and mute from a store of
            // its own, which also keeps what streams did as they played: the level the student left their player
            // at may be there only. It is what they had.
            if (pulse->m_onPipeWire && pulse->m_keptBehind) {
                for (const StoredStreamLevel& kept : pulse->m_keptBehind().value_or(QList<StoredStreamLevel>{})) {
                    const std::optional<pa_ext_stream_restore_info> entry = pulseStoredEntry(kept);
                    if (!entry)
                        continue;
                    StoredLevel level;
                    level.channels = entry->channel_map;
                    level.volume = entry->volume;
                    level.mute = entry->mute != 0;
                    pulse->m_storedReading[kept.name] = level;
                }
            }
            // Read again while a program's unmute is still owed: the mute stored for it is the hold's, not the
            // student's, and what it stored before stays.
            if (pulse->m_storedBeforeHolds) {
                for (auto& [name, level] : pulse->m_storedReading) {
                    const auto before = pulse->m_storedBeforeHolds->find(name);
                    if (level.mute && pulse->isHeldProgramEntry(name))
                        level.mute = before != pulse->m_storedBeforeHolds->end() && before->second.mute;
                }
            }
            pulse->m_storedBeforeHolds = std::move(pulse->m_storedReading);
        }
        pulse->m_storedReading.clear();
        {
            const std::lock_guard guard(pulse->m_storedReadMutex);
            pulse->m_storedReadPending = false;
        }
        pulse->m_storedRead.notify_all();
    }

    static void storedEntry(pa_context* context, const pa_ext_stream_restore_info* info, int eol, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        if (eol != 0 || !info || !info->name)
            return;
        const QString name = QString::fromUtf8(info->name);
        if (!pulse->isHeldProgramEntry(name))
            return;
        pa_ext_stream_restore_info undone = *info;
        undone.mute = 0;
        if (const auto& before = pulse->m_storedBeforeHolds) {
            const auto stored = before->find(name);
            if (stored == before->end()) {
                // Made while held: the server had nothing of the program's before.
                const char* const names[] = {info->name, nullptr};
                if (pa_operation* operation = pa_ext_stream_restore_delete(context, names, nullptr, nullptr))
                    pa_operation_unref(operation);
                return;
            }
            undone.volume = stored->second.volume;
            undone.channel_map = stored->second.channels;
            undone.mute = stored->second.mute ? 1 : 0;
        }
        if (undone.mute == info->mute && pa_cvolume_equal(&undone.volume, &info->volume) &&
            pa_channel_map_equal(&undone.channel_map, &info->channel_map))
            return;
        if (pa_operation* operation =
                pa_ext_stream_restore_write(context, PA_UPDATE_SET, &undone, 1, 0, nullptr, nullptr))
            pa_operation_unref(operation);
    }

    // `self` is a heap-held `shared_ptr<Listing>`, dropped with the last answer: a waiter that gave up
    // meanwhile has let go of its own.
    static void listedStream(pa_context*, const pa_sink_input_info* info, int eol, void* self)
    {
        auto* listing = static_cast<std::shared_ptr<Listing>*>(self);
        if (eol != 0) {
            (*listing)->finish(eol > 0);
            delete listing;
            return;
        }
        bool ok = false;
        const std::int64_t pid = info ? propertyOf(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong(&ok) : 0;
        if (!ok || pid != (*listing)->pid)
            return;
        {
            const std::lock_guard guard((*listing)->mutex);
            // On the server's own scale, which is the one MPRIS players map their volume to (Rhythmbox's 0.6 is
            // the server's 60 %): compared on it, a stream louder than the player's level is never taken for it.
            (*listing)->levels.push_back(double(pa_cvolume_max(&info->volume)) / double(PA_VOLUME_NORM));
        }
    }

    static void serverInfo(pa_context* context, const pa_server_info* info, void* self)
    {
        auto* pulse = static_cast<PulseContext*>(self);
        pulse->m_onPipeWire = info && info->server_name && std::strstr(info->server_name, "PipeWire");
        if (pulse->m_undoBehindPending) {
            pulse->m_undoBehindPending = false;
            pulse->undoKeptBehind();
        }
        if (!info || !info->default_sink_name || !*info->default_sink_name) {
            pulse->post([pulse] {
                if (pulse->heard)
                    pulse->heard(std::nullopt);
            });
            return;
        }
        if (pa_operation* operation =
                pa_context_get_sink_info_by_name(context, info->default_sink_name, &Callbacks::sinkInfo, self))
            pa_operation_unref(operation);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        if (eol != 0 || !info)
            return;
        PulseOutputs::Sink sink;
        sink.name = QString::fromUtf8(info->name);
        sink.description = QString::fromUtf8(info->description ? info->description : "");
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

void PulseContext::askServer()
{
    if (pa_operation* operation = pa_context_get_server_info(m_context, &Callbacks::serverInfo, this))
        pa_operation_unref(operation);
}

void PulseContext::findHeldStreams()
{
    if ((m_holds.empty() && m_mutedApps.empty() && m_keptMuted.empty() && m_guards.empty()) || !readyContext())
        return;
    if (pa_operation* operation = pa_context_get_sink_input_info_list(m_context, &Callbacks::sinkInputInfo, this))
        pa_operation_unref(operation);
}

void PulseContext::undoStoredHolds()
{
    // A held stream is muted again when it shows, whatever the server restores for it.
    if (m_mutedApps.empty() || !readyContext())
        return;
    if (pa_operation* operation = pa_ext_stream_restore_read(m_context, &Callbacks::storedEntry, this))
        pa_operation_unref(operation);
}

void PulseContext::undoKeptBehind()
{
    // WirePlumber, behind PipeWire's pulse server, saved the hold's mute and the fade's levels for the program
    // in a store of its own, and hears of a write through the server only where it changes what the server
    // holds: each entry it keeps otherwise is written with its mute turned the other way first.
    pa_context* context = readyContext();
    if (!m_onPipeWire || !m_keptBehind || !m_storedBeforeHolds || !context)
        return;
    const std::optional<QList<StoredStreamLevel>> kept = m_keptBehind();
    if (!kept)
        return;
    QList<StoredStreamLevel> before = heldStoredLevels();
    before.removeIf([this](const StoredStreamLevel& entry) { return !isHeldProgramEntry(entry.name); });
    for (const StoredStreamLevel& entry : StoredStreamLevel::notKeptAsStored(*kept, before)) {
        std::optional<pa_ext_stream_restore_info> stored = pulseStoredEntry(entry);
        if (!stored)
            continue;
        pa_ext_stream_restore_info& info = *stored;
        const QByteArray name = entry.name.toUtf8();
        info.name = name.constData();
        // The server carries out one connection's writes in order: the entry comes last.
        for (const bool mute : {!entry.mute, entry.mute}) {
            info.mute = mute ? 1 : 0;
            if (pa_operation* operation =
                    pa_ext_stream_restore_write(context, PA_UPDATE_SET, &info, 1, 0, nullptr, nullptr))
                pa_operation_unref(operation);
        }
    }
}

bool PulseContext::readStoredLevels()
{
    m_storedReading.clear();
    if (!readyContext())
        return false;
    pa_operation* operation = pa_ext_stream_restore_read(m_context, &Callbacks::levelBeforeHolds, this);
    if (!operation)
        return false;
    pa_operation_unref(operation);
    const std::lock_guard guard(m_storedReadMutex);
    m_storedReadPending = true;
    return true;
}

void PulseContext::waitForStoredLevels()
{
    // The holder sets the program's volume once this returns: read later, the level would be the hold's own.
    std::unique_lock guard(m_storedReadMutex);
    m_storedRead.wait_for(guard, storedLevelsWait, [this] { return !m_storedReadPending; });
}

void PulseContext::holdStreams(const void* owner, std::int64_t pid)
{
    if (!m_loop)
        return;
    lock();
    // Read at the first hold, and again at each session's start, unless a hold is still in force: what the server
    // stores then is that hold's. A hold later in the session (a resume that starts the playlist again) reads
    // nothing: the server stores the session's own level by then, not the student's.
    const bool first = !m_storedEverRead;
    const bool renew = m_holds.empty() && m_renewStored;
    if (first || renew)
        m_heldNames.clear();
    m_holds[owner] = pid;
    m_guards.erase(owner); // held again: muted until let out anew
    m_open.insert(owner);
    unmuteReleased(); // the owner's earlier process, if it held another
    findHeldStreams();
    const bool reading = (first || renew) && readStoredLevels();
    if (reading) {
        m_renewStored = false;
        m_storedEverRead = true;
    }
    unlock();
    if (reading)
        waitForStoredLevels();
}

void PulseContext::releaseStreams(const void* owner)
{
    if (!m_loop)
        return;
    lock();
    m_holds.erase(owner);
    m_guards.erase(owner);
    unmuteReleased();
    unlock();
}

std::optional<std::int64_t> PulseContext::processOf(const void* owner) const
{
    if (const auto held = m_holds.find(owner); held != m_holds.end())
        return held->second;
    if (const auto guarded = m_guards.find(owner); guarded != m_guards.end())
        return guarded->second.first;
    return std::nullopt;
}

void PulseContext::letOutStreams(const void* owner, double ceiling)
{
    if (!m_loop)
        return;
    lock();
    const std::optional<std::int64_t> pid = processOf(owner);
    if (pid) {
        m_holds.erase(owner);
        m_guards[owner] = {*pid, std::max(0.0, ceiling)};
        unmuteReleased();
        // Each stream of it is brought under the ceiling before its unmute, in one listing: the server carries
        // out a connection's requests in order, so none is heard louder even for a moment.
        findHeldStreams();
    }
    unlock();
}

void PulseContext::guardStreams(const void* owner, std::int64_t pid, double ceiling)
{
    if (!m_loop || pid <= 0)
        return;
    lock();
    m_holds.erase(owner);
    m_guards[owner] = {pid, std::max(0.0, ceiling)};
    unmuteReleased();
    findHeldStreams();
    unlock();
}

bool PulseContext::isHeld(std::int64_t pid) const
{
    return m_keptMuted.contains(pid) ||
        std::any_of(m_holds.begin(), m_holds.end(), [&](const auto& hold) { return hold.second == pid; });
}

std::optional<double> PulseContext::ceilingOf(std::int64_t pid) const
{
    std::optional<double> ceiling;
    for (const auto& [owner, guard] : m_guards) {
        if (guard.first == pid)
            ceiling = ceiling ? std::min(*ceiling, guard.second) : guard.second;
    }
    return ceiling;
}

void PulseContext::keepUnder(const pa_sink_input_info& info, double ceiling)
{
    pa_context* context = readyContext();
    if (!context)
        return;
    const auto limit = pa_volume_t(std::lround(ceiling * PA_VOLUME_NORM));
    // The server rounds what it is given: a stream at the ceiling may read a hair above it.
    if (pa_cvolume_max(&info.volume) > limit + PA_VOLUME_NORM / 200) {
        pa_cvolume lowered = info.volume;
        pa_cvolume_scale(&lowered, limit);
        if (pa_operation* operation = pa_context_set_sink_input_volume(context, info.index, &lowered, nullptr, nullptr))
            pa_operation_unref(operation);
    }
    if (const auto muted = m_muted.find(info.index); muted != m_muted.end()) {
        unmute(info.index, m_mutedApp[info.index]);
        m_mutedApp.erase(info.index);
        m_muted.erase(muted);
    }
}

void PulseContext::endHold(const void* owner)
{
    if (!m_loop)
        return;
    lock();
    m_holds.erase(owner);
    m_guards.erase(owner);
    unmuteReleased();
    m_open.erase(owner);
    settleUnmuted();
    unlock();
}

bool PulseContext::listStreams(const std::shared_ptr<Listing>& listing, std::int64_t pid)
{
    pa_context* context = readyContext();
    if (!context)
        return false;
    listing->pid = pid;
    auto* holder = new std::shared_ptr<Listing>(listing);
    pa_operation* operation = pa_context_get_sink_input_info_list(context, &Callbacks::listedStream, holder);
    if (!operation) {
        delete holder;
        return false;
    }
    pa_operation_unref(operation);
    return true;
}

bool PulseContext::isHeldProgramEntry(const QString& name) const
{
    return std::any_of(m_mutedApps.begin(), m_mutedApps.end(), [&](const QString& app) {
        const QString id = m_mutedAppIds.contains(app) ? m_mutedAppIds.at(app) : QString();
        const QString key = m_mutedAppKeys.contains(app) ? m_mutedAppKeys.at(app) : QString();
        return name == QStringLiteral("sink-input-by-application-name:") + app ||
               (!id.isEmpty() && name == QStringLiteral("sink-input-by-application-id:") + id) ||
               (!key.isEmpty() && name == key);
    });
}

std::optional<std::vector<double>> PulseContext::heldStreamLevels(const void* owner, std::chrono::milliseconds wait)
{
    if (!m_loop)
        return std::nullopt;
    auto listing = std::make_shared<Listing>();
    lock();
    const std::optional<std::int64_t> pid = processOf(owner);
    const bool asked = pid && listStreams(listing, *pid);
    unlock();
    if (!asked || !listing->waitFor(wait))
        return std::nullopt;
    const std::lock_guard guard(listing->mutex);
    return listing->levels;
}

void PulseContext::renewStoredLevels()
{
    if (!m_loop)
        return;
    lock();
    m_renewStored = true;
    unlock();
}

void PulseContext::keepMutedAtQuit(std::int64_t pid)
{
    if (!m_loop || pid <= 0)
        return;
    lock();
    // A player that hangs in its main loop may still play: muted now, not only once the helper has it.
    m_keptMuted.insert(pid);
    findHeldStreams();
    unlock();
}

QList<StoredStreamLevel> PulseContext::heldStoredLevels() const
{
    QList<StoredStreamLevel> stored;
    if (!m_storedBeforeHolds)
        return stored;
    // Only the held programs' entries: another program's level may have changed since, by the student's hand.
    for (const QString& name : m_heldNames) {
        const auto level = m_storedBeforeHolds->find(name);
        if (level == m_storedBeforeHolds->end()) {
            stored.append({name, {}, {}, false}); // none before: removed
            continue;
        }
        char map[PA_CHANNEL_MAP_SNPRINT_MAX];
        pa_channel_map_snprint(map, sizeof map, &level->second.channels);
        QList<quint32> volumes;
        for (std::uint8_t channel = 0; channel < level->second.volume.channels; ++channel)
            volumes << level->second.volume.values[channel];
        stored.append({name, QString::fromUtf8(map), volumes, level->second.mute});
    }
    return stored;
}

std::optional<QList<StoredStreamLevel>> PulseContext::storedBeforeHolds()
{
    if (!m_loop)
        return std::nullopt;
    lock();
    std::optional<QList<StoredStreamLevel>> stored;
    if (m_storedBeforeHolds)
        stored = heldStoredLevels();
    unlock();
    return stored;
}

void PulseContext::settleUnmuted()
{
    // While a start still fades its player in, the server stores the fade's levels for the program: a server
    // that dies then would keep one of them, so the program stays owed until every start has ended. A server
    // gone meanwhile may have lost what it confirmed.
    if (!m_open.empty() || !readyContext())
        return;
    for (auto it = m_unmutedApps.begin(); it != m_unmutedApps.end();) {
        const QString& app = *it;
        const bool stillMuted = std::any_of(m_mutedApp.begin(), m_mutedApp.end(),
                                            [&](const auto& muted) { return muted.second == app; });
        const bool stillUnmuting = std::find(m_unmuting.begin(), m_unmuting.end(), app) != m_unmuting.end();
        if (stillMuted || stillUnmuting) {
            ++it;
            continue;
        }
        m_mutedApps.erase(app);
        it = m_unmutedApps.erase(it);
    }
}

void PulseContext::unmute(std::uint32_t index, const QString& app)
{
    pa_context* context = readyContext();
    if (!context)
        return;
    pa_operation* operation = pa_context_set_sink_input_mute(context, index, 0, &Callbacks::unmuted, this);
    if (!operation)
        return;
    pa_operation_unref(operation);
    m_unmuting.push_back(app);
}

bool PulseContext::setMute(std::uint32_t index, bool mute)
{
    pa_context* context = readyContext();
    if (!context)
        return false;
    pa_operation* operation = pa_context_set_sink_input_mute(context, index, mute ? 1 : 0, nullptr, nullptr);
    if (!operation)
        return false;
    pa_operation_unref(operation);
    return true;
}

void PulseContext::unmuteReleased()
{
    for (auto it = m_muted.begin(); it != m_muted.end();) {
        // A let-out stream is unmuted by its listing, once it is under its ceiling.
        const bool held = isHeld(it->second) || ceilingOf(it->second);
        if (held) {
            ++it;
            continue;
        }
        // Unmuted, the server keeps that instead, but only once it has said so: an unmute it never carried out
        // (it went away first, even with the request on its way) leaves the program's mute stored there. Until
        // then the program stays owed: its stored entry is put back and its next stream, on the server that
        // comes back, unmuted when it shows.
        unmute(it->first, m_mutedApp[it->first]);
        m_mutedApp.erase(it->first);
        it = m_muted.erase(it);
    }
}

PulseContext::PulseContext()
    : m_keptBehind([path = WirePlumberStreamState::path(QProcessEnvironment::systemEnvironment())] {
          return WirePlumberStreamState::read(path);
      })
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    pa_threaded_mainloop_set_name(m_loop, threadName);
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

PulseContext::~PulseContext()
{
    if (!m_loop)
        return;
    lock();
    dropContext();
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
    ++m_generation;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Wrenfold");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "app.wrenfold.Wrenfold");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "wrenfold");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Wrenfold", properties);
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
    // The owner hears of a failed attempt from the answer: a failure the context posted on its way down is the
    // same one, and counted twice it would stretch the back-off.
    if (!connecting)
        ++m_generation;
    unlock();
    return connecting;
}

void PulseContext::dropContext()
{
    if (!m_context)
        return;
    releasePulseContext(m_context);
    // Streams of that connection's server; the programs' stored mutes stay with the server, and so do those
    // whose unmute it has not answered.
    m_muted.clear();
    m_mutedApp.clear();
    m_unmuting.clear();
    // What that server confirmed it may not have kept: owed until the stored entries are put back.
    m_unmutedApps.clear();
}

void PulseContext::post(std::function<void()> report)
{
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
