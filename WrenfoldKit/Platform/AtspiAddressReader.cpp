#include "Platform/AtspiAddressReader.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

#include <deque>
#include <utility>

namespace wren {

namespace {

constexpr int callTimeoutMs = 1000;
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString notAuthorized = QStringLiteral("not authorized: ");

struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

ScriptResult failure(const QString& reason)
{
    return {1, {}, reason + QLatin1Char('\n')};
}

bool hasState(quint64 states, int state)
{
    return (states >> state) & 1u;
}

} // namespace

} // namespace wren

Q_DECLARE_METATYPE(wren::ObjectReference)

namespace wren {

struct AtspiAddressReader::Bus
{
    QString name;
    QDBusConnection connection{QString()};

    ~Bus()
    {
        if (!name.isEmpty())
            QDBusConnection::disconnectFromBus(name);
    }

    // One call with the limit; the reply's first argument, or nothing with the error's text.
    std::optional<QVariant> call(const AtspiAddressReader::Node& node, const QString& interface, const QString& method,
                                 const QVariantList& arguments, QString& error)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = connection.call(message, QDBus::Block, callTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            error = reply.errorMessage().isEmpty() ? QStringLiteral("%1 failed").arg(method) : reply.errorMessage();
            return std::nullopt;
        }
        return reply.arguments().constFirst();
    }
};

AtspiAddressReader::AtspiAddressReader() : m_bus(std::make_unique<Bus>())
{
    qDBusRegisterMetaType<ObjectReference>();
    qDBusRegisterMetaType<QList<ObjectReference>>();
}

AtspiAddressReader::~AtspiAddressReader() = default;

ScriptResult AtspiAddressReader::read()
{
    QString error;
    const std::optional<QString> address = busAddress(error);
    if (!address || address->isEmpty())
        return failure(notAuthorized + QStringLiteral("no accessibility bus"));
    const std::optional<bool> enabled = isEnabled(error);
    if (!enabled)
        return failure(error);
    if (!*enabled)
        return failure(notAuthorized + QStringLiteral("accessibility is off"));
    if (!openBus(*address, error))
        return failure(error);

    const std::optional<Node> frame = activeFrame(error);
    if (!frame)
        return failure(error);
    const std::optional<Node> document = webDocument(*frame);
    if (!document)
        return failure(notAuthorized + QStringLiteral("no web document in the active frame"));

    // Firefox names the address DocURL, Chromium-based browsers URI.
    for (const QString& name : {QStringLiteral("DocURL"), QStringLiteral("URI")}) {
        const std::optional<QString> url = documentAttribute(*document, name, error);
        if (url && !url->trimmed().isEmpty())
            return {0, url->trimmed() + QLatin1Char('\n'), {}};
    }
    return failure(QStringLiteral("no URL attribute"));
}

std::optional<AtspiAddressReader::Node> AtspiAddressReader::activeFrame(QString& error)
{
    const Node root{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    const std::optional<QList<Node>> applications = children(root, error);
    if (!applications)
        return std::nullopt;
    for (const Node& application : *applications) {
        QString ignored;
        // An application that vanished or does not answer is skipped, not fatal.
        const std::optional<QList<Node>> windows = children(application, ignored);
        if (!windows)
            continue;
        for (const Node& window : *windows) {
            const std::optional<quint32> windowRole = role(window, ignored);
            if (!windowRole || *windowRole != roleFrame)
                continue;
            const std::optional<quint64> windowStates = states(window, ignored);
            if (windowStates && hasState(*windowStates, stateActive))
                return window;
        }
    }
    error = QStringLiteral("no active frame");
    return std::nullopt;
}

std::optional<AtspiAddressReader::Node> AtspiAddressReader::webDocument(const Node& frame)
{
    // Breadth first, so the first documents found are the outermost; frames inside a page are documents too and
    // only count through the document that holds them. The focused object decides between several.
    struct Visit
    {
        Node node;
        int depth;
        int document; // index into `documents` of the outermost document above, or -1
    };
    QList<Node> documents;
    QList<bool> holdsFocus;
    std::deque<Visit> queue{{frame, 0, -1}};
    int visited = 0;
    QString ignored;
    while (!queue.empty() && visited < maxNodes) {
        Visit visit = std::move(queue.front());
        queue.pop_front();
        ++visited;
        const std::optional<quint64> nodeStates = states(visit.node, ignored);
        if (!nodeStates)
            continue;
        int document = visit.document;
        if (document < 0 && visit.depth > 0) {
            const std::optional<quint32> nodeRole = role(visit.node, ignored);
            if (nodeRole && *nodeRole == roleDocumentWeb) {
                // A page not shown (a background tab) hides the frames inside it too.
                if (!hasState(*nodeStates, stateShowing))
                    continue;
                document = int(documents.size());
                documents << visit.node;
                holdsFocus << false;
            }
        }
        if (document >= 0 && hasState(*nodeStates, stateFocused)) {
            holdsFocus[document] = true;
            continue; // nothing further decides for this document
        }
        if (visit.depth >= maxDepth)
            continue;
        const std::optional<QList<Node>> nodeChildren = children(visit.node, ignored);
        if (!nodeChildren)
            continue;
        for (const Node& child : *nodeChildren)
            queue.push_back({child, visit.depth + 1, document});
    }
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (holdsFocus[i])
            return documents[i];
    }
    if (documents.isEmpty())
        return std::nullopt;
    return documents.constFirst();
}

std::optional<QString> AtspiAddressReader::busAddress(QString& error)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        error = QStringLiteral("no session bus");
        return std::nullopt;
    }
    m_bus->connection = session;
    const std::optional<QVariant> address = m_bus->call({QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")},
                                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"), {},
                                                       error);
    if (!address)
        return std::nullopt;
    return address->toString();
}

std::optional<bool> AtspiAddressReader::isEnabled(QString& error)
{
    const std::optional<QVariant> value = m_bus->call(
        {QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")}, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled")}, error);
    if (!value)
        return std::nullopt;
    return value->value<QDBusVariant>().variant().toBool();
}

bool AtspiAddressReader::openBus(const QString& address, QString& error)
{
    m_bus->name = QStringLiteral("wrenfold-a11y-") + QUuid::createUuid().toString(QUuid::Id128);
    m_bus->connection = QDBusConnection::connectToBus(address, m_bus->name);
    if (!m_bus->connection.isConnected()) {
        error = QStringLiteral("cannot connect to the accessibility bus: ") + m_bus->connection.lastError().message();
        return false;
    }
    return true;
}

std::optional<QList<AtspiAddressReader::Node>> AtspiAddressReader::children(const Node& node, QString& error)
{
    const std::optional<QVariant> value = m_bus->call(node, accessibleInterface, QStringLiteral("GetChildren"), {}, error);
    if (!value)
        return std::nullopt;
    QList<ObjectReference> references;
    value->value<QDBusArgument>() >> references;
    QList<Node> nodes;
    for (const ObjectReference& reference : std::as_const(references))
        nodes << Node{reference.service, reference.path.path()};
    return nodes;
}

std::optional<quint32> AtspiAddressReader::role(const Node& node, QString& error)
{
    const std::optional<QVariant> value = m_bus->call(node, accessibleInterface, QStringLiteral("GetRole"), {}, error);
    if (!value)
        return std::nullopt;
    return value->toUInt();
}

std::optional<quint64> AtspiAddressReader::states(const Node& node, QString& error)
{
    const std::optional<QVariant> value = m_bus->call(node, accessibleInterface, QStringLiteral("GetState"), {}, error);
    if (!value)
        return std::nullopt;
    QList<quint32> words;
    if (value->canConvert<QDBusArgument>())
        value->value<QDBusArgument>() >> words;
    else
        words = value->value<QList<quint32>>();
    return quint64(words.value(0)) | (quint64(words.value(1)) << 32);
}

std::optional<QString> AtspiAddressReader::documentAttribute(const Node& node, const QString& name, QString& error)
{
    const std::optional<QVariant> value = m_bus->call(node, QStringLiteral("org.a11y.atspi.Document"),
                                                      QStringLiteral("GetAttributeValue"), {name}, error);
    if (!value)
        return std::nullopt;
    return value->toString();
}

} // namespace wren
