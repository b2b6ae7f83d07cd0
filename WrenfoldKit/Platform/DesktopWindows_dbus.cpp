#include "Platform/DesktopWindows.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>

namespace wren {

namespace {

constexpr int desktopWindows_dbusCallTimeoutMs = 5000;

QDBusConnection desktopWindowsBus(const QString& address, const QString& name)
{
    return address.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection::connectToBus(address, name);
}

/// Calls without waiting; `done` gets the reply (or the error) on the main thread, unless `context` is gone.
void callLater(QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage&)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, desktopWindows_dbusCallTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         done(finished->reply());
                     });
}

bool succeeded(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString jsString(const QString& text)
{
    // A JSON string is a JavaScript string literal: the bus name and path go into the script as data only.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString kwinScriptingPath = QStringLiteral("/Scripting");
const QString kwinScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kwinPluginName = QStringLiteral("app.wrenfold.Wrenfold.windows");
const QString kwinCallbackPath = QStringLiteral("/app/wrenfold/Wrenfold/KWinWindows");
const QString kwinCallbackInterface = QStringLiteral("app.wrenfold.Wrenfold.KWinWindows");

/// The script KWin runs: at every activation (Plasma 6 `windowActivated`, 5.27 `clientActivated`) and every
/// window added or removed it calls us back with the desktop file name, or else the resource class.
QString kwinScript(const QString& service)
{
    return QStringLiteral(R"(// Reports the window in front and the open windows to Wrenfold, which loaded this script.
var wrenService = %1, wrenPath = %2, wrenInterface = %3;
function wrenAppId(window) {
    if (!window)
        return "";
    return String(window.desktopFileName || window.resourceClass || "");
}
function wrenListed(window) {
    return window && window.normalWindow && !window.skipTaskbar;
}
function wrenActivated(window) {
    callDBus(wrenService, wrenPath, wrenInterface, "WindowActivated", wrenAppId(window));
}
function wrenChanged() {
    var list = workspace.windowList ? workspace.windowList() : workspace.clientList();
    var ids = [];
    for (var i = 0; i < list.length; ++i) {
        if (wrenListed(list[i]))
            ids.push(wrenAppId(list[i]));
    }
    callDBus(wrenService, wrenPath, wrenInterface, "WindowsChanged", ids.join("\n"));
}
if (workspace.windowActivated) {
    workspace.windowActivated.connect(wrenActivated);
    workspace.windowAdded.connect(wrenChanged);
    workspace.windowRemoved.connect(wrenChanged);
    wrenActivated(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(wrenActivated);
    workspace.clientAdded.connect(wrenChanged);
    workspace.clientRemoved.connect(wrenChanged);
    wrenActivated(workspace.activeClient);
}
wrenChanged();
)")
        .arg(jsString(service), jsString(kwinCallbackPath), jsString(kwinCallbackInterface));
}

/// Loads the script (after unloading one a crashed run left behind), starts it, and takes its calls. Only calls
/// from KWin's own connection count, so no other program on the bus can move the front app.
class KWinScriptWindows final : public DesktopWindows, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.wrenfold.Wrenfold.KWinWindows")

public:
    KWinScriptWindows(const QDBusConnection& bus, const QString& scriptFolder)
        : m_bus(bus), m_watcher(kwinService, m_bus, QDBusServiceWatcher::WatchForUnregistration)
    {
        if (!m_bus.isConnected() || !m_bus.registerObject(kwinCallbackPath, this, QDBusConnection::ExportScriptableSlots)) {
            m_answer = BackendAnswer::refused;
            return;
        }
        m_registered = true;
        connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &KWinScriptWindows::gone);
        m_scriptFolder = scriptFolder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Wrenfold")
            : scriptFolder;
        unloadThenLoad();
    }

    ~KWinScriptWindows() override
    {
        if (m_answer == BackendAnswer::works)
            m_bus.call(scriptingCall(QStringLiteral("unloadScript"), {kwinPluginName}), QDBus::NoBlock);
        if (m_registered)
            m_bus.unregisterObject(kwinCallbackPath);
    }

    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override { return m_active; }
    QStringList appIds() const override { return m_appIds; }

public Q_SLOTS:
    Q_SCRIPTABLE void WindowActivated(const QString& appId)
    {
        if (!fromKWin())
            return;
        // KWin reports no window (the desktop, a closed window) as an empty id: nothing is in front.
        const std::optional<QString> active = appId.isEmpty() ? std::nullopt : std::optional<QString>(appId);
        if (active == m_active)
            return;
        m_active = active;
        Q_EMIT activeChanged();
    }

    Q_SCRIPTABLE void WindowsChanged(const QString& appIds)
    {
        if (fromKWin())
            m_appIds = appIds.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static QDBusMessage scriptingCall(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kwinService, kwinScriptingPath, kwinScriptingInterface, method);
        call.setArguments(arguments);
        return call;
    }

    void unloadThenLoad()
    {
        callLater(m_bus, scriptingCall(QStringLiteral("unloadScript"), {kwinPluginName}), this,
                  [this](const QDBusMessage& reply) {
                      // No KWin on this bus: another desktop.
                      if (reply.type() == QDBusMessage::ErrorMessage
                          && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                              || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))) {
                          refuse();
                          return;
                      }
                      load();
                  });
    }

    bool writeScript()
    {
        m_scriptPath = QDir(m_scriptFolder).filePath(QStringLiteral("kwin-windows.js"));
        QSaveFile file(m_scriptPath);
        return QDir().mkpath(m_scriptFolder) && file.open(QIODevice::WriteOnly)
            && file.write(kwinScript(m_bus.baseService()).toUtf8()) >= 0 && file.commit();
    }

    void load()
    {
        // Written only once KWin has answered, so other desktops never get the file.
        if (!writeScript()) {
            refuse();
            return;
        }
        callLater(m_bus, scriptingCall(QStringLiteral("loadScript"), {m_scriptPath, kwinPluginName}), this,
                  [this](const QDBusMessage& reply) {
                      bool ok = false;
                      const int id = reply.arguments().value(0).toInt(&ok);
                      if (!succeeded(reply) || !ok || id < 0) {
                          refuse();
                          return;
                      }
                      m_kwin = reply.service();
                      callLater(m_bus, scriptingCall(QStringLiteral("start"), {}), this,
                                [this](const QDBusMessage& started) {
                                    if (!succeeded(started)) {
                                        refuse();
                                        return;
                                    }
                                    m_answer = BackendAnswer::works;
                                    Q_EMIT answerChanged();
                                });
                  });
    }

    bool fromKWin() const { return calledFromDBus() && !m_kwin.isEmpty() && message().service() == m_kwin; }

    void refuse()
    {
        m_answer = BackendAnswer::refused;
        Q_EMIT answerChanged();
    }

    void gone()
    {
        if (m_answer == BackendAnswer::refused)
            return;
        const bool hadActive = m_active.has_value();
        m_active.reset();
        m_appIds.clear();
        m_kwin.clear();
        refuse();
        if (hadActive)
            Q_EMIT activeChanged();
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    QString m_scriptFolder;
    QString m_scriptPath;
    QString m_kwin;
    bool m_registered = false;
    BackendAnswer m_answer = BackendAnswer::asking;
    std::optional<QString> m_active;
    QStringList m_appIds;
};

const QString shellService = QStringLiteral("app.wrenfold.Wrenfold.ShellExtension");
const QString shellPath = QStringLiteral("/app/wrenfold/Wrenfold/ShellExtension");
const QString shellInterface = QStringLiteral("app.wrenfold.Wrenfold.ShellExtension");

/// Our GNOME Shell extension owns its name on the bus while it runs; it answers `FocusedApp` and `RunningApps`
/// and announces changes with `FocusChanged` and `RunningAppsChanged`. Signals come only from the name's owner.
class GnomeShellWindows final : public DesktopWindows
{
    Q_OBJECT

public:
    explicit GnomeShellWindows(const QDBusConnection& bus)
        : m_bus(bus), m_watcher(shellService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        if (!m_bus.isConnected()) {
            m_answer = BackendAnswer::refused;
            return;
        }
        m_bus.connect(shellService, shellPath, shellInterface, QStringLiteral("FocusChanged"), this,
                      SLOT(focusChanged(QString)));
        m_bus.connect(shellService, shellPath, shellInterface, QStringLiteral("RunningAppsChanged"), this,
                      SLOT(runningAppsChanged(QStringList)));
        connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    if (owner.isEmpty())
                        gone();
                    else
                        ask();
                });
        ask();
    }

    ~GnomeShellWindows() override
    {
        if (!m_bus.isConnected())
            return;
        m_bus.disconnect(shellService, shellPath, shellInterface, QStringLiteral("FocusChanged"), this,
                         SLOT(focusChanged(QString)));
        m_bus.disconnect(shellService, shellPath, shellInterface, QStringLiteral("RunningAppsChanged"), this,
                         SLOT(runningAppsChanged(QStringList)));
    }

    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override { return m_active; }
    QStringList appIds() const override { return m_appIds; }

private Q_SLOTS:
    void focusChanged(const QString& appId)
    {
        if (m_answer != BackendAnswer::works)
            return;
        setActive(appId);
    }

    void runningAppsChanged(const QStringList& appIds)
    {
        if (m_answer == BackendAnswer::works)
            m_appIds = appIds;
    }

private:
    void ask()
    {
        callLater(m_bus, QDBusMessage::createMethodCall(shellService, shellPath, shellInterface, QStringLiteral("RunningApps")),
                  this, [this](const QDBusMessage& reply) {
                      if (succeeded(reply))
                          m_appIds = reply.arguments().value(0).toStringList();
                  });
        callLater(m_bus, QDBusMessage::createMethodCall(shellService, shellPath, shellInterface, QStringLiteral("FocusedApp")),
                  this, [this](const QDBusMessage& reply) {
                      if (!succeeded(reply) || reply.arguments().value(0).typeId() != QMetaType::QString) {
                          // Not running (yet): it may start later, which the watcher hears.
                          if (m_answer != BackendAnswer::refused) {
                              m_answer = BackendAnswer::refused;
                              Q_EMIT answerChanged();
                          }
                          return;
                      }
                      m_answer = BackendAnswer::works;
                      Q_EMIT answerChanged();
                      setActive(reply.arguments().constFirst().toString());
                  });
    }

    void setActive(const QString& appId)
    {
        const std::optional<QString> active = appId.isEmpty() ? std::nullopt : std::optional<QString>(appId);
        if (active == m_active)
            return;
        m_active = active;
        Q_EMIT activeChanged();
    }

    void gone()
    {
        const bool hadActive = m_active.has_value();
        m_active.reset();
        m_appIds.clear();
        if (m_answer != BackendAnswer::refused) {
            m_answer = BackendAnswer::refused;
            Q_EMIT answerChanged();
        }
        if (hadActive)
            Q_EMIT activeChanged();
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    BackendAnswer m_answer = BackendAnswer::asking;
    std::optional<QString> m_active;
    QStringList m_appIds;
};

} // namespace

std::unique_ptr<DesktopWindows> makeKWinDesktopWindows(const QString& busAddress, const QString& scriptFolder)
{
    return std::make_unique<KWinScriptWindows>(desktopWindowsBus(busAddress, QStringLiteral("wren-kwin-windows")),
                                               scriptFolder);
}

std::unique_ptr<DesktopWindows> makeGnomeShellDesktopWindows(const QString& busAddress)
{
    return std::make_unique<GnomeShellWindows>(desktopWindowsBus(busAddress, QStringLiteral("wren-shell-windows")));
}

} // namespace wren

#include "DesktopWindows_dbus.moc"
