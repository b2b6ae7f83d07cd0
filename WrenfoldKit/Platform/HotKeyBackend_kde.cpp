#include "Platform/HotKeyBackend.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QKeySequence>
#include <QObject>

#include <optional>

namespace wren {

/// One key sequence as KDE's global shortcuts service sends it: `(ai)`, its up to four key combinations with 0
/// for each one missing.
struct KdeKeySequence
{
    QList<int> keys;
};

} // namespace wren

Q_DECLARE_METATYPE(wren::KdeKeySequence)

namespace wren {

QDBusArgument& operator<<(QDBusArgument& argument, const KdeKeySequence& sequence)
{
    argument.beginStructure();
    argument << sequence.keys;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KdeKeySequence& sequence)
{
    argument.beginStructure();
    argument >> sequence.keys;
    argument.endStructure();
    return argument;
}

namespace {

QList<KdeKeySequence> kdeSequences(const QVariant& value)
{
    QList<KdeKeySequence> sequences;
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        value.value<QDBusArgument>() >> sequences;
    else
        sequences = value.value<QList<KdeKeySequence>>();
    return sequences;
}

const QString kde_service = QStringLiteral("org.kde.kglobalaccel");
const QString kde_path = QStringLiteral("/kglobalaccel");
const QString kde_interface = QStringLiteral("org.kde.KGlobalAccel");
const QString kde_componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
// setShortcutKeys's flags: SetPresent makes the keys the action's present ones; NoAutoloading sets ours instead
// of answering with the keys the service keeps for the action; IsDefault sets the keys Plasma's "Defaults" restores.
constexpr uint kde_setPresent = 2;
constexpr uint kde_noAutoloading = 4;
constexpr uint kde_isDefault = 8;
constexpr int kde_callTimeoutMs = 5000;
// The one call a quit waits for.
constexpr int kde_quitTimeoutMs = 1000;

/// Registers one action with KDE's global shortcuts service and sets its keys: the service grabs them on X11
/// and Wayland alike, lists the action in Plasma's Shortcuts settings under the component's friendly name, and
/// tells the component of presses and of keys changed there.
class KdeHotKeyBackend final : public QObject, public HotKeyBackend
{
    Q_OBJECT

public:
    explicit KdeHotKeyBackend(const QDBusConnection& bus) : m_bus(bus)
    {
        qDBusRegisterMetaType<KdeKeySequence>();
        qDBusRegisterMetaType<QList<KdeKeySequence>>();
        if (!m_bus.isConnected())
            return;
        // The key-sequence forms: the service announces a change made in Plasma's settings only with these.
        m_bus.connect(kde_service, kde_path, kde_interface, QStringLiteral("yourShortcutsChanged"), this,
                      SLOT(shortcutsChanged(QDBusMessage)));
        // Presses come from the component's own object; listening on every path of the service from the start
        // leaves no moment after the keys are set in which a press would be missed.
        m_bus.connect(kde_service, QString(), kde_componentInterface, QStringLiteral("globalShortcutPressed"), this,
                      SLOT(pressed(QString,QString,qlonglong)));
    }

    ~KdeHotKeyBackend() override
    {
        if (!m_bus.isConnected())
            return;
        m_bus.disconnect(kde_service, kde_path, kde_interface, QStringLiteral("yourShortcutsChanged"), this,
                         SLOT(shortcutsChanged(QDBusMessage)));
        m_bus.disconnect(kde_service, QString(), kde_componentInterface, QStringLiteral("globalShortcutPressed"),
                         this, SLOT(pressed(QString,QString,qlonglong)));
    }

    bool grab(CaptureShortcut shortcut) override
    {
        const int key = kdeKey(shortcut);
        if (!m_bus.isConnected() || key == 0)
            return false;
        m_wanted = shortcut;
        call(QStringLiteral("doRegister"), {QVariant(actionId())}, [](const QDBusMessage&) {});
        call(QStringLiteral("setShortcutKeys"),
             {QVariant(actionId()), keysArgument({kdeKey(CaptureShortcuts::defaultShortcut)}), kde_isDefault},
             [](const QDBusMessage&) {});
        // The first grab of a run takes the keys the service kept for the action (a key the student set in
        // Plasma's settings survives our restart); a choice made in ours, later in the run, sets its keys.
        const bool firstOfRun = !m_askedThisRun;
        m_askedThisRun = true;
        setKeys(key, firstOfRun);
        return true;
    }

    void release() override
    {
        if (!m_wanted)
            return;
        m_wanted.reset();
        // No keys: the action stays listed in Plasma's settings, bound to nothing.
        call(QStringLiteral("setShortcutKeys"), {QVariant(actionId()), keysArgument({}), kde_setPresent | kde_noAutoloading},
             [](const QDBusMessage&) {});
    }

    void releaseAtQuit() override
    {
        // Also after Off: the action this run registered is present to the service until it is set inactive, and
        // Plasma would list it as active while Wrenfold is closed.
        if (!m_wanted && !m_askedThisRun)
            return;
        m_wanted.reset();
        // Inactive, not cleared: the service lets the keys go until the next start but keeps them for it. Waited
        // for, since the process ends right after.
        QDBusMessage message = QDBusMessage::createMethodCall(kde_service, kde_path, kde_interface,
                                                              QStringLiteral("setInactive"));
        message.setArguments({QVariant(actionId())});
        m_bus.call(message, QDBus::Block, kde_quitTimeoutMs);
    }

    static inline const QString componentUnique = QStringLiteral("app.wrenfold.Wrenfold");
    static inline const QString actionUnique = QStringLiteral("capture");

    static QStringList actionId()
    {
        return {componentUnique, actionUnique, QStringLiteral("Wrenfold"), QStringLiteral("Quick Capture")};
    }

private Q_SLOTS:
    void pressed(const QString& component, const QString& action, qlonglong)
    {
        if (m_wanted && component == componentUnique && action == actionUnique)
            notifyPressed();
    }

    void shortcutsChanged(const QDBusMessage& message)
    {
        const QStringList id = message.arguments().value(0).toStringList();
        if (m_wanted && id.value(0) == componentUnique && id.value(1) == actionUnique)
            answerFrom(kdeSequences(message.arguments().value(1)));
    }

private:
    static int kdeKey(CaptureShortcut shortcut)
    {
        switch (shortcut) {
        case CaptureShortcut::optionSpace:
            return (Qt::ALT | Qt::Key_Space).toCombined();
        case CaptureShortcut::controlOptionSpace:
            return (Qt::CTRL | Qt::ALT | Qt::Key_Space).toCombined();
        case CaptureShortcut::shiftCommandSpace:
            return (Qt::SHIFT | Qt::CTRL | Qt::Key_Space).toCombined();
        case CaptureShortcut::off:
            break;
        }
        return 0;
    }

    /// Each of `keys` (0 for none) as a one-key sequence.
    static QVariant keysArgument(const QList<int>& keys)
    {
        QList<KdeKeySequence> sequences;
        for (const int key : keys)
            sequences.append({{key, 0, 0, 0}});
        return QVariant::fromValue(sequences);
    }

    /// Sets `key` as the action's present keys; `autoload`: answer with the keys the service kept instead, unless
    /// it kept none (an entry cleared by an earlier version at quit), in which case `key` is set after all.
    void setKeys(int key, bool autoload)
    {
        const uint flags = autoload ? kde_setPresent : kde_setPresent | kde_noAutoloading;
        const CaptureShortcut asked = *m_wanted;
        call(QStringLiteral("setShortcutKeys"), {QVariant(actionId()), keysArgument({key}), flags},
             [this, key, autoload, asked](const QDBusMessage& reply) {
                 // A later choice has its own answer coming.
                 if (m_wanted != asked)
                     return;
                 if (reply.type() != QDBusMessage::ReplyMessage) {
                     notifyAnswered({HotKeyAnswer::State::unavailable, {}});
                     return;
                 }
                 const QList<KdeKeySequence> keys = kdeSequences(reply.arguments().value(0));
                 if (autoload && texts(keys).isEmpty()) {
                     setKeys(key, false);
                     return;
                 }
                 answerFrom(keys);
             });
    }

    static QStringList texts(const QList<KdeKeySequence>& sequences)
    {
        QStringList result;
        for (const KdeKeySequence& sequence : sequences) {
            const QList<int> keys = sequence.keys;
            const QKeySequence keySequence(keys.value(0), keys.value(1), keys.value(2), keys.value(3));
            if (!keySequence.isEmpty())
                result.append(keySequence.toString(QKeySequence::PortableText));
        }
        return result;
    }

    void answerFrom(const QList<KdeKeySequence>& sequences)
    {
        // The service answers with no keys when another action holds ours (KRunner's Alt+Space, say).
        const QStringList keys = texts(sequences);
        if (keys.isEmpty())
            notifyAnswered({HotKeyAnswer::State::taken, {}});
        else
            notifyAnswered({HotKeyAnswer::State::held, keys.join(QStringLiteral(", "))});
    }

    void call(const QString& method, const QList<QVariant>& arguments, std::function<void(const QDBusMessage&)> done)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kde_service, kde_path, kde_interface, method);
        message.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kde_callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    done(finished->reply());
                });
    }

    QDBusConnection m_bus;
    std::optional<CaptureShortcut> m_wanted;
    bool m_askedThisRun = false;
};

} // namespace

std::unique_ptr<HotKeyBackend> makeKdeHotKeyBackend(const QString& busAddress)
{
    const QDBusConnection bus = busAddress.isEmpty()
        ? QDBusConnection::sessionBus()
        : QDBusConnection::connectToBus(busAddress, QStringLiteral("wren-kglobalaccel"));
    return std::make_unique<KdeHotKeyBackend>(bus);
}

} // namespace wren

#include "HotKeyBackend_kde.moc"
