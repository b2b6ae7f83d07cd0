#pragma once

#include "Platform/ScriptResult.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace wren {

/// Reads the address shown in the active browser window from the accessibility bus (AT-SPI), for the site
/// reader helper. `read()` answers as the helper does: the address and a line feed on standard output with
/// status 0; otherwise status 1 and the reason on standard error, starting with "not authorized: " when the
/// desktop's accessibility (or the browser's web accessibility) is off, which only the user can change.
///
/// The bus calls are virtual so tests can answer them from a tree in memory; every call has a 1 s limit.
class AtspiAddressReader
{
public:
    /// An accessible object: its bus name and object path.
    struct Node
    {
        QString service;
        QString path;

        bool operator==(const Node&) const = default;
    };

    static constexpr quint32 roleFrame = 23;
    static constexpr quint32 roleDocumentWeb = 95;
    static constexpr int stateActive = 1;
    static constexpr int stateFocused = 12;
    static constexpr int stateShowing = 25;
    static constexpr int maxDepth = 40;
    static constexpr int maxNodes = 5000;

    AtspiAddressReader();
    virtual ~AtspiAddressReader();
    AtspiAddressReader(const AtspiAddressReader&) = delete;
    AtspiAddressReader& operator=(const AtspiAddressReader&) = delete;

    ScriptResult read();

protected:
    // Each call gives nothing and sets `error` when the bus fails.
    /// The accessibility bus's address from `org.a11y.Bus` on the session bus.
    virtual std::optional<QString> busAddress(QString& error);
    /// `org.a11y.Status.IsEnabled`.
    virtual std::optional<bool> isEnabled(QString& error);
    /// Connects to the accessibility bus; later calls go there.
    virtual bool openBus(const QString& address, QString& error);
    virtual std::optional<QList<Node>> children(const Node& node, QString& error);
    virtual std::optional<quint32> role(const Node& node, QString& error);
    /// The state set as one bit mask (bit n is state n).
    virtual std::optional<quint64> states(const Node& node, QString& error);
    /// A document attribute; an empty text when the document does not have it.
    virtual std::optional<QString> documentAttribute(const Node& node, const QString& name, QString& error);

private:
    std::optional<Node> activeFrame(QString& error);
    std::optional<Node> webDocument(const Node& frame);

    struct Bus;
    std::unique_ptr<Bus> m_bus;
};

} // namespace wren
