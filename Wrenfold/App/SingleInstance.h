#pragma once

#include <QDBusConnection>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

/// Keeps Wrenfold to one instance per user: settings and the stored timer state are per user, so two instances
/// would overwrite each other and could record one session twice. The first instance holds a lock file in the
/// runtime folder and answers `Activate` under the bus name; a later start asks it to show its window and exits.
/// Main thread only.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.wrenfold.Wrenfold")

public:
    enum class Start {
        /// This is the one instance: it holds the lock (and the bus name when there is a bus).
        first,
        /// Another instance answered `Activate` (or `Capture`): exit 0.
        activatedOther,
        /// Another instance held the lock for the whole wait and never answered: exit 1.
        alreadyRunning,
    };

    /// "app.wrenfold.Wrenfold", our desktop file id.
    static const QString busName;
    static const QString objectPath; // "/app/wrenfold/Wrenfold"
    /// What a start that finds another instance prints (to standard error) before exiting 1.
    static const QString alreadyRunningMessage; // "Wrenfold is already running."
    /// How long an unanswered start waits, asking and waiting for the lock in turn: a restore's restart starts
    /// while the old one quits, and two starts at once may find the other without its bus name yet.
    static constexpr int lockWaitMilliseconds = 5000;

    /// "Wrenfold.lock" in the user's runtime folder.
    static QString standardLockPath();

    /// What a later start asks of the first instance.
    enum class Request {
        /// `Activate`: show the main window.
        activate,
        /// `Capture`: toggle the capture panel (`wrenfold --capture`, the command desktops bind to a key).
        capture,
    };
    /// Picks what `start()` asks when another instance holds the lock; `activate` until called.
    void setRequest(Request request) { m_request = request; }

    /// When the first instance takes its bus name.
    enum class NameClaim {
        atStart,
        /// At `claimName()`: a start that takes the lock needs no bus, so the launch need not wait for one.
        later,
    };

    /// `connection` is where the name is owned and `Activate` asked; `lockWait` bounds the wait for the lock.
    SingleInstance(QString lockPath, QDBusConnection connection, int lockWait = lockWaitMilliseconds,
                   QObject* parent = nullptr);
    /// The same with the connection asked for when the bus is first needed.
    SingleInstance(QString lockPath, std::function<QDBusConnection()> connection, int lockWait = lockWaitMilliseconds,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Takes the lock, or asks the holder to show itself, or waits for the lock to be released; never longer than
    /// `lockWait` in all (an unanswered ask included). The first instance takes its bus name as `claim` says.
    Start start(NameClaim claim = NameClaim::atStart);
    /// Takes the bus name for a first instance whose start left it for later; once, and never after
    /// `releaseName()`. A start meanwhile waits for it as for a first instance still starting.
    void claimName();
    /// Gives up the bus name, so a start from now on waits for the lock instead of asking a quitting instance.
    /// The lock goes when the object does.
    void releaseName();

public Q_SLOTS:
    /// Called over the bus by a later start.
    Q_SCRIPTABLE void Activate();
    /// Called over the bus by `wrenfold --capture`.
    Q_SCRIPTABLE void Capture();

Q_SIGNALS:
    /// A later start asked for the main window.
    void activateRequested();
    /// A later start asked to toggle the capture panel.
    void captureRequested();

private:
    bool ownName();
    bool askOtherToActivate(int timeoutMilliseconds);
    QDBusConnection& connection();

    QLockFile m_lock;
    std::function<QDBusConnection()> m_connect;
    std::optional<QDBusConnection> m_connection;
    int m_lockWait;
    bool m_holdsLock = false;
    bool m_ownsName = false;
    bool m_released = false;
    Request m_request = Request::activate;
};

} // namespace wren
