#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

struct wl_display;
struct wl_registry;
struct wl_callback;
struct wl_interface;
class QSocketNotifier;

namespace wren {

/// A connection of our own to the Wayland compositor, read by the main thread's event loop (a socket notifier on
/// the display's descriptor), so nothing here ever waits for the compositor. It lists the compositor's globals:
/// `globalsListed` comes once when the first list is complete, `lost` once when the compositor goes away (it quit
/// or restarted) or broke the connection, after which nothing more arrives. Owners destroy their proxies before
/// the connection. Main thread only.
class WaylandConnection final : public QObject
{
    Q_OBJECT

public:
    struct Global
    {
        quint32 name = 0;
        QByteArray interface;
        quint32 version = 0;
    };

    /// Connects to the compositor named `display` (the environment's `WAYLAND_DISPLAY` when empty); null when none
    /// answers there.
    static std::unique_ptr<WaylandConnection> open(const QByteArray& display = {});
    ~WaylandConnection() override;

    wl_display* display() const { return m_display; }
    bool isListed() const { return m_listed; }
    bool isLost() const { return m_lost; }
    const QList<Global>& globals() const { return m_globals; }

    /// Binds the first global of `interface`, at the lower of its version and `maxVersion`; null when the
    /// compositor offers none (or the connection is lost).
    void* bind(const wl_interface* interface, quint32 maxVersion);
    /// Sends the requests made since the last turn of the event loop.
    void flush();

Q_SIGNALS:
    void globalsListed();
    void lost();
    /// Every event read at once has been handled: a compositor sends the parts of one change together.
    void eventsHandled();

private:
    explicit WaylandConnection(wl_display* display);
    void readable();
    void dispatched();
    void markLost();

    static void globalAdded(void* data, wl_registry* registry, quint32 name, const char* interface, quint32 version);
    static void globalRemoved(void* data, wl_registry* registry, quint32 name);
    static void listDone(void* data, wl_callback* callback, quint32 serial);

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_callback* m_sync = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Global> m_globals;
    bool m_listed = false;
    bool m_lost = false;
};

} // namespace wren
