/*
 * Runs AtspiAddressReader::read() on an accessibility tree held in memory and checks which page
 * address comes back, or which error. TreeReader overrides the calls that would go to the bus and
 * answers them from a map, while the search through the tree stays in the base class. Tests build
 * the common browser tree, change a part of it and then read. Success is code 0 with the address
 * and a line break as output; failure is code 1 with the reason as error.
 */
#include "support/WrenTest.h"

#include "Platform/AtspiAddressReader.h"

#include <QHash>

namespace wren {
namespace {

// An accessibility bus in memory: nodes by path (one service), each with a role, states and children.
class TreeReader final : public AtspiAddressReader
{
public:
    struct Object
    {
        quint32 role = 0;
        QList<int> states;
        QStringList children;
        QHash<QString, QString> attributes;
    };

    std::optional<QString> address = QStringLiteral("unix:path=/run/a11y");
    std::optional<bool> enabled = true;
    QHash<QString, Object> objects;
    // Records only opening the bus and asking for attributes, which is enough to show which
    // documents the search settled on.
    QStringList calls;

    // Hangs the node under its parent and returns the stored object, so that a caller can set
    // attributes in the same statement. Use the reference at once: a later add() may move the
    // objects in the hash. An empty parent makes a root.
    Object& add(const QString& path, const QString& parent, quint32 role, QList<int> states = {})
    {
        if (!parent.isEmpty())
            objects[parent].children << path;
        Object& object = objects[path];
        object.role = role;
        object.states = std::move(states);
        return object;
    }

protected:
    std::optional<QString> busAddress(QString& error) override
    {
        if (!address)
            error = QStringLiteral("org.a11y.Bus was not provided by any .service files");
        return address;
    }
    std::optional<bool> isEnabled(QString&) override { return enabled; }
    bool openBus(const QString& busAddress, QString&) override
    {
        calls << QStringLiteral("open ") + busAddress;
        return true;
    }
    std::optional<QList<Node>> children(const Node& node, QString& error) override
    {
        // A path that is not in the map is an error, not a node without children. Removing the
        // root object is how a test makes the registry fail.
        if (!objects.contains(node.path)) {
            error = QStringLiteral("Unknown object '%1'").arg(node.path);
            return std::nullopt;
        }
        QList<Node> nodes;
        for (const QString& path : objects[node.path].children)
            nodes << Node{QStringLiteral(":1.5"), path};
        return nodes;
    }
    // A path that is not in the map gives role 0 here without an error; only children() reports
    // it.
    std::optional<quint32> role(const Node& node, QString&) override { return objects.value(node.path).role; }
    std::optional<quint64> states(const Node& node, QString&) override
    {
        quint64 mask = 0;
        // A state is a bit number: states 1 and 3 would give 2 + 8 = 10. The 1 is widened before
        // the shift because the mask has 64 bits and an int is too narrow for the upper ones.
        for (int state : objects.value(node.path).states)
            mask |= quint64(1) << state;
        return mask;
    }
    std::optional<QString> documentAttribute(const Node& node, const QString& name, QString&) override
    {
        calls << QStringLiteral("attribute %1 %2").arg(node.path, name);
        // A missing attribute is still a successful call: the optional is filled, and the text in
        // it is empty.
        return objects.value(node.path).attributes.value(name);
    }
};

constexpr int showing = AtspiAddressReader::stateShowing;
constexpr int active = AtspiAddressReader::stateActive;
constexpr int focused = AtspiAddressReader::stateFocused;
constexpr quint32 frame = AtspiAddressReader::roleFrame;
constexpr quint32 document = AtspiAddressReader::roleDocumentWeb;
// Used for plain containers, which the search has to pass through to reach a document.
constexpr quint32 panel = 39;
const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");

// Two applications; the browser's second window is the active one and shows a page holding an inner frame.
void buildBrowser(TreeReader& reader)
{
    reader.add(root, {}, 14);
    reader.add(QStringLiteral("/editor"), root, 75);
    // Showing but not active, like the browser's first window, so a reader that goes by showing
    // alone would pick the wrong frame.
    reader.add(QStringLiteral("/editor/window"), QStringLiteral("/editor"), frame, {showing});
    reader.add(QStringLiteral("/browser"), root, 75);
    reader.add(QStringLiteral("/browser/w1"), QStringLiteral("/browser"), frame, {showing});
    reader.add(QStringLiteral("/browser/w1/doc"), QStringLiteral("/browser/w1"), document, {showing})
        .attributes[QStringLiteral("DocURL")] = QStringLiteral("https://background.example/");
    reader.add(QStringLiteral("/browser/w2"), QStringLiteral("/browser"), frame, {showing, active});
    reader.add(QStringLiteral("/browser/w2/toolbar"), QStringLiteral("/browser/w2"), panel, {showing});
    reader.add(QStringLiteral("/browser/w2/panel"), QStringLiteral("/browser/w2"), panel, {showing});
    reader.add(QStringLiteral("/browser/w2/panel/doc"), QStringLiteral("/browser/w2/panel"), document, {showing})
        .attributes[QStringLiteral("DocURL")] = QStringLiteral("https://front.example/page");
    // Also a shown document with an address, but inside another one; the outer page has to win.
    reader.add(QStringLiteral("/browser/w2/panel/doc/iframe"), QStringLiteral("/browser/w2/panel/doc"), document,
               {showing})
        .attributes[QStringLiteral("DocURL")] = QStringLiteral("https://ads.example/");
}

TEST(AtspiAddressReaderTest, ReadsTheOutermostShownDocumentOfTheActiveFrame)
{
    TreeReader reader;
    buildBrowser(reader);
    EXPECT_EQ(reader.read(), (ScriptResult{0, QStringLiteral("https://front.example/page\n"), {}}));
    // The log shows more than the result does: neither the background window's page nor the inner
    // frame was even asked for its address.
    EXPECT_EQ(reader.calls, (QStringList{"open unix:path=/run/a11y", "attribute /browser/w2/panel/doc DocURL"}));
}

TEST(AtspiAddressReaderTest, ChromiumDocumentsNameTheAddressUri)
{
    TreeReader reader;
    buildBrowser(reader);
    auto& attributes = reader.objects[QStringLiteral("/browser/w2/panel/doc")].attributes;
    // With DocURL gone, only the URI attribute can supply the address.
    attributes.clear();
    attributes[QStringLiteral("URI")] = QStringLiteral("https://chromium.example/");
    EXPECT_EQ(reader.read(), (ScriptResult{0, QStringLiteral("https://chromium.example/\n"), {}}));
}

// Of several shown documents (a split view, a hidden tab still marked showing) the focused one counts.
TEST(AtspiAddressReaderTest, PrefersTheDocumentHoldingTheFocus)
{
    TreeReader reader;
    buildBrowser(reader);
    reader.add(QStringLiteral("/browser/w2/toolbar/doc"), QStringLiteral("/browser/w2/toolbar"), document, {showing})
        .attributes[QStringLiteral("DocURL")] = QStringLiteral("https://side.example/");
    // The focus is on a link inside the page and not on the document itself, so the reader has to
    // connect it with the document above it.
    reader.add(QStringLiteral("/browser/w2/panel/doc/link"), QStringLiteral("/browser/w2/panel/doc"), 88,
               {showing, focused});
    EXPECT_EQ(reader.read().output, QStringLiteral("https://front.example/page\n"));
    // Without any focus the first document met counts. The toolbar was added before the panel, so
    // its document now wins.
    reader.objects[QStringLiteral("/browser/w2/panel/doc/link")].states = {showing};
    EXPECT_EQ(reader.read().output, QStringLiteral("https://side.example/\n"));
}

TEST(AtspiAddressReaderTest, FailuresGiveTheirReasons)
{
    struct Case
    {
        const char* name;
        // Breaks one thing in an otherwise working tree.
        std::function<void(TreeReader&)> change;
        QString error;
    };
    const Case cases[] = {
        {"no accessibility bus", [](TreeReader& r) { r.address.reset(); },
         QStringLiteral("not authorized: no accessibility bus\n")},
        {"accessibility off", [](TreeReader& r) { r.enabled = false; },
         QStringLiteral("not authorized: accessibility is off\n")},
        {"frame without a web document",
         [](TreeReader& r) {
             // Cuts the way down to the page. Its objects stay in the map, but no parent lists
             // them any more.
             r.objects[QStringLiteral("/browser/w2/panel")].children.clear();
         },
         QStringLiteral("not authorized: no web document in the active frame\n")},
        {"document not shown",
         [](TreeReader& r) { r.objects[QStringLiteral("/browser/w2/panel/doc")].states.clear(); },
         QStringLiteral("not authorized: no web document in the active frame\n")},
        {"no active frame", [](TreeReader& r) { r.objects[QStringLiteral("/browser/w2")].states = {showing}; },
         QStringLiteral("no active frame\n")},
        {"no URL attribute",
         [](TreeReader& r) { r.objects[QStringLiteral("/browser/w2/panel/doc")].attributes.clear(); },
         QStringLiteral("no URL attribute\n")},
        {"registry does not answer", [](TreeReader& r) { r.objects.remove(root); },
         QStringLiteral("Unknown object '/org/a11y/atspi/accessible/root'\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one change cannot carry over into the next.
        TreeReader reader;
        buildBrowser(reader);
        c.change(reader);
        EXPECT_EQ(reader.read(), (ScriptResult{1, {}, c.error}));
    }
}

TEST(AtspiAddressReaderTest, DeepTreesAreCutOff)
{
    TreeReader reader;
    buildBrowser(reader);
    QString parent = QStringLiteral("/browser/w2/panel");
    // The normal page has to go first, or the search would find it before it reaches the deep one.
    reader.objects[parent].children.clear();
    // Counts from 2 to maxDepth + 4, which nests maxDepth + 3 panels. The document below them lies
    // past the limit whatever its value is.
    for (int depth = 2; depth < AtspiAddressReader::maxDepth + 5; ++depth) {
        const QString path = parent + QStringLiteral("/n");
        reader.add(path, parent, panel, {showing});
        parent = path;
    }
    reader.add(parent + QStringLiteral("/doc"), parent, document, {showing})
        .attributes[QStringLiteral("DocURL")] = QStringLiteral("https://deep.example/");
    // Reaching the limit has no error of its own; it reads the same as a frame without a document.
    EXPECT_EQ(reader.read().error, QStringLiteral("not authorized: no web document in the active frame\n"));
}

} // namespace
} // namespace wren
