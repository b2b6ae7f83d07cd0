#pragma once

#include "Audio/PulseOutputs.h"

#include "Platform/StoredStreamLevel.h"

#include <QObject>
#include <QString>

#include <pulse/channelmap.h>
#include <pulse/volume.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

struct pa_context;
struct pa_sink_input_info;
struct pa_threaded_mainloop;

namespace wren {

/// The connection to the sound server through libpulse: one loop thread for the whole process, which every
/// stream of the app shares (the background sound renders on it), and one context on it at a time. The loop's
/// callbacks post what they learn to the main thread; nothing else is shared with it but the holds on other
/// programs' streams, kept with the loop held.
class PulseContext final : public PulseOutputs::Link
{
public:
    /// The loop thread's name: it is the thread that renders and feeds the sound.
    static constexpr const char* threadName = "wrenfold-audio";
    /// How long a first hold waits for what the server stores; a server that hangs costs the start no more.
    static constexpr std::chrono::milliseconds storedLevelsWait{500};

    PulseContext();
    ~PulseContext() override;

    bool connect() override;

    /// Holds the loop while a stream is made, fed or dropped from another thread. Not from the loop's thread.
    void lock();
    void unlock();
    /// The context when it is ready for streams, else null. With the loop held.
    pa_context* readyContext() const;
    /// The loop, to wait on with the loop held.
    pa_threaded_mainloop* loop() const { return m_loop; }

    /// Mutes the streams of process `pid`, those playing now and those it starts, until `releaseStreams(owner)`;
    /// a stream stays muted while any owner holds its process. One hold per owner. Any thread but the loop's.
    /// The first hold reads what the server stores for each program before it returns (waiting at most
    /// `storedLevelsWait`), so that a level the held program is given afterwards can be undone there.
    void holdStreams(const void* owner, std::int64_t pid);
    /// Unmutes the streams only this owner's hold muted (never one that was muted before).
    void releaseStreams(const void* owner);
    /// Lets the owner's held streams be heard, each no louder than `ceiling` (1: the server's 100 %): one louder,
    /// now or whenever it changes or a new one comes, is brought down to it at the server as soon as the server
    /// tells, and a muted one is unmuted only once it is under it. Again with another ceiling to move it; until
    /// `releaseStreams` or `endHold`.
    void letOutStreams(const void* owner, double ceiling);
    /// Keeps the streams of process `pid` no louder than `ceiling`, as a let-out hold does, without a hold before:
    /// the owner's earlier hold, if any, ends. Until `releaseStreams` or `endHold`.
    void guardStreams(const void* owner, std::int64_t pid, double ceiling);
    /// Releases the owner's hold and ends its start: only now is what the server stores for the held programs
    /// their own again. Until every start has ended, a server that comes back gets the stored entries of the
    /// held programs put back as they were before the holds.
    void endHold(const void* owner);
    /// The volumes (1: the server's 100 %) of the streams of the process this owner holds, as the server reports them now;
    /// none when it holds none or the server did not answer within `wait`. Any thread but the loop's.
    std::optional<std::vector<double>> heldStreamLevels(const void* owner, std::chrono::milliseconds wait);
    /// The next hold that begins while none is in force reads what the server stores afresh: the student may have
    /// changed a program's level since the last session.
    void renewStoredLevels();
    /// What the server stored for each program before the holds, for whoever unmutes a held program later to put
    /// back; none when the server could not be asked. Any thread but the loop's.
    std::optional<QList<StoredStreamLevel>> storedBeforeHolds();
    /// At quit: the streams of process `pid` stay muted, also when its holds are released, until this connection
    /// ends; the server keeps them muted after that. Any thread but the loop's.
    void keepMutedAtQuit(std::int64_t pid);

private:
    struct Callbacks; // libpulse's, on the loop's thread
    struct Listing;   // one answer awaited from the loop
    /// With the loop held: lists the streams of process `pid` into `listing`.
    bool listStreams(const std::shared_ptr<Listing>& listing, std::int64_t pid);
    /// With the loop held: whether a hold, or the quit, keeps process `pid` muted.
    bool isHeld(std::int64_t pid) const;
    /// With the loop held: the lowest ceiling a let-out hold keeps process `pid` under, if any.
    std::optional<double> ceilingOf(std::int64_t pid) const;
    /// With the loop held: brings the stream under `ceiling`, then unmutes it if a hold muted it.
    void keepUnder(const pa_sink_input_info& info, double ceiling);
    /// Whether the stored entry `name` is one the server keeps for a program a hold muted.
    bool isHeldProgramEntry(const QString& name) const;
    void askServer();
    /// With the loop held: asks for every stream, to mute those of a held process and unmute those the server
    /// restored a hold's mute for.
    void findHeldStreams();
    void unmuteReleased();
    /// With the loop held: what the server stored for a program while a hold had its stream muted, and the
    /// unmute never reached it (it went away first), is put back as it was before the holds: the mute, and the
    /// volume 0 a start's fade begins at. The program's next stream is heard at its level even after Wrenfold
    /// has quit.
    void undoStoredHolds();
    /// With the loop held: behind PipeWire's pulse server, what WirePlumber keeps for a held program is put back
    /// as it was before the holds too, where it differs.
    void undoKeptBehind();
    /// With the loop held: what was stored before the holds under the names of the programs held since.
    QList<StoredStreamLevel> heldStoredLevels() const;
    /// With the loop held: asks for what the server stores now, as it was before the holds (an answer replaces
    /// what an earlier read found); false when it cannot be asked.
    bool readStoredLevels();
    /// Without the loop: waits for the answer to `readStoredLevels`.
    void waitForStoredLevels();
    /// With the loop held: unmutes a stream the holds muted; `app` is no longer owed once the server says so.
    void unmute(std::uint32_t index, const QString& app);
    /// With the loop held: the programs whose unmute the server confirmed are no longer owed, once no start is open.
    void settleUnmuted();
    /// Whether the request went to a server.
    bool setMute(std::uint32_t index, bool mute);
    /// With the loop held: ends the context there is, so nothing more comes from it.
    void dropContext();
    /// With the loop held: the process an owner holds or keeps under a ceiling, if any.
    std::optional<std::int64_t> processOf(const void* owner) const;
    /// From the loop's thread: runs `report` on the main thread unless the context changed by then.
    void post(std::function<void()> report);

    QObject m_main; // what the loop posts to, on the main thread
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::uint64_t m_generation = 0; // the context's; written with the loop held
    // With the loop held: the processes held, by owner, and the streams the holds muted, by index.
    std::map<const void*, std::int64_t> m_holds;
    // The processes let out under a ceiling, by owner: (pid, ceiling).
    std::map<const void*, std::pair<std::int64_t, double>> m_guards;
    std::map<std::uint32_t, std::int64_t> m_muted;
    // The programs (application names) a hold muted a stream of: the server may keep that mute for their next
    // stream, even one of a new process. Such a stream is the hold's as well, and unmuted once no hold covers it.
    std::set<QString> m_mutedApps;
    std::map<std::uint32_t, QString> m_mutedApp; // the application name of each stream in `m_muted`
    std::map<QString, QString> m_mutedAppIds;    // the application id of each program in `m_mutedApps`
    /// The name the server stores each program's mute under (by media role, id or name, whichever it chose).
    std::map<QString, QString> m_mutedAppKeys;
    /// The programs of the unmutes sent and not yet answered, in the order sent.
    std::deque<QString> m_unmuting;
    std::set<QString> m_unmutedApps; // unmuted as the server confirmed, owed until no start is open
    std::set<const void*> m_open;    // owners that held and have not ended their start
    std::set<std::int64_t> m_keptMuted; // processes whose streams are left muted at quit: never unmuted again
    bool m_renewStored = false;          // what the server stores is read afresh at the next hold
    bool m_storedEverRead = false;       // a hold has asked the server what it stores
    bool m_onPipeWire = false;           // the server says it is PipeWire's pulse server
    bool m_undoBehindPending = false;    // WirePlumber's store is undone once the server has said what it is
    /// What WirePlumber keeps behind PipeWire's pulse server: what a new stream gets there.
    std::function<std::optional<QList<StoredStreamLevel>>()> m_keptBehind;

    /// What the server stored under one name.
    struct StoredLevel
    {
        pa_cvolume volume;
        pa_channel_map channels;
        bool mute = false;
    };
    /// The server's stored entries, by name, when a hold began with none before it still in force: what a
    /// stored entry of a held program goes back to. None when the server could not be asked. With the loop held.
    std::optional<std::map<QString, StoredLevel>> m_storedBeforeHolds;
    /// The names the server stores the programs held since that read under.
    std::set<QString> m_heldNames;
    std::map<QString, StoredLevel> m_storedReading; // the answer so far
    // Whether a read of the stored entries is on its way; the holding thread waits on it.
    std::mutex m_storedReadMutex;
    std::condition_variable m_storedRead;
    bool m_storedReadPending = false;
};

} // namespace wren
