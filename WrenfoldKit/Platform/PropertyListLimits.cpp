/*
 * Decides whether a property list is shallow and small enough to hand to libplist, without
 * building any of its values. Lists starting with "bplist" have their object graph walked on a
 * heap-allocated stack; all other bytes are scanned as XML tags. The binary walk checks the
 * trailer first, since the sizes and offsets used later rest on it, then folds the height and node
 * count of each finished object into its parent. Passing says nothing about whether the contents
 * are well formed: the XML scan looks at nesting alone.
 */
#include "Platform/PropertyListLimits.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace wren::PropertyListLimits {

namespace {

// --- XML: element nesting, counted without building anything

constexpr int maximumXmlElementDepth = maximumDepth + 2;

/// Position after `terminator` at or after `from`; the end when it is missing.
qsizetype skipPastXmlTerminator(QByteArrayView text, qsizetype from, QByteArrayView terminator)
{
    // An unterminated section swallows the rest of the text, which ends the caller's loop.
    const qsizetype found = text.indexOf(terminator, from);
    return found < 0 ? text.size() : found + terminator.size();
}

bool endsXmlName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool xmlNestingAllowed(QByteArrayView text)
{
    // Open element names, innermost last; a close tag pops only its own name, so stray close tags can never
    // hide depth from the count (they may only overstate it).
    std::vector<QByteArrayView> open;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const qsizetype lt = text.indexOf('<', i);
        if (lt < 0)
            break;
        const QByteArrayView rest = text.sliced(lt);
        // The order of these tests matters: comments and CDATA also begin with "<!" but may
        // contain '>', so they must be matched before the general "<!" case.
        if (rest.startsWith("<!--")) {
            i = skipPastXmlTerminator(text, lt + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipPastXmlTerminator(text, lt + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipPastXmlTerminator(text, lt + 2, "?>");
        } else if (rest.startsWith("<!")) {
            i = skipPastXmlTerminator(text, lt + 2, ">");
        } else if (rest.startsWith("</")) {
            qsizetype end = lt + 2;
            while (end < size && !endsXmlName(text[end]))
                ++end;
            const QByteArrayView name = text.sliced(lt + 2, end - (lt + 2));
            // With "a" and "b" open, "</a>" pops nothing, because the innermost name is "b"; the
            // count stays at two.
            if (!open.empty() && open.back() == name)
                open.pop_back();
            i = skipPastXmlTerminator(text, end, ">");
        } else {
            qsizetype end = lt + 1;
            while (end < size && !endsXmlName(text[end]))
                ++end;
            const QByteArrayView name = text.sliced(lt + 1, end - (lt + 1));
            // The tag ends at the first '>' outside quoted attribute values.
            char quote = 0;
            qsizetype close = end;
            // In <a x=">"> the first '>' is inside quotes and is passed over; stopping there would
            // leave the scan in the middle of the tag.
            for (; close < size; ++close) {
                const char c = text[close];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // An element such as <true/> holds no children and has no close tag, so pushing it
            // would raise the count for good.
            const bool selfClosing = close < size && close > lt + 1 && text[close - 1] == '/';
            if (!selfClosing && !name.isEmpty()) {
                open.push_back(name);
                // The two extra levels are the enclosing plist element and the root value, which
                // has depth 0: a value at depth maximumDepth is open element maximumDepth + 2.
                if (int(open.size()) > maximumXmlElementDepth)
                    return false;
            }
            i = close < size ? close + 1 : size;
        }
    }
    return true;
}

// --- Binary: the object graph, walked with an explicit stack

class BinaryPlistGraph
{
public:
    explicit BinaryPlistGraph(QByteArrayView bytes) : m_bytes(bytes) {}

    bool allowed()
    {
        // The trailer check must come first: it limits m_objectCount, which sizes the three tables
        // below, and proves m_topObject is a valid index into them.
        if (!readTrailer())
            return false;
        m_state.assign(std::size_t(m_objectCount), Unvisited);
        m_height.assign(std::size_t(m_objectCount), 0);
        m_nodes.assign(std::size_t(m_objectCount), 0);
        return walkFrom(m_topObject);
    }

private:
    enum State : std::uint8_t { Unvisited, Open, Done };

    struct Container
    {
        quint64 refsStart = 0;
        quint64 refCount = 0; // keys and values of a dictionary alike
    };

    // One container on the path from the top object down. `next` is the reference to follow next,
    // `height` counts the levels found below so far, and `nodes` starts at 1 for the container
    // itself.
    struct Frame
    {
        quint64 object;
        Container refs;
        quint64 next = 0;
        int height = 0;
        qint64 nodes = 1;
    };

    static constexpr std::size_t trailerSize = 32;
    static constexpr quint64 headerSize = 8;

    std::optional<quint64> bigEndian(quint64 offset, int width) const
    {
        // The room left is found by subtraction, after the offset is known to be inside, because
        // offset + width could wrap around.
        if (width < 1 || width > 8 || offset > quint64(m_bytes.size()) || quint64(m_bytes.size()) - offset < quint64(width))
            return std::nullopt;
        quint64 value = 0;
        for (int k = 0; k < width; ++k)
            value = (value << 8) | quint8(m_bytes[qsizetype(offset) + k]);
        return value;
    }

    bool readTrailer()
    {
        const quint64 size = quint64(m_bytes.size());
        // The smallest list is 42 bytes: the header, a one-byte object, a one-byte offset entry
        // and the trailer.
        if (size < headerSize + trailerSize + 2 || !m_bytes.startsWith("bplist00"))
            return false;
        const quint64 trailer = size - trailerSize;
        m_offsetSize = quint8(m_bytes[qsizetype(trailer + 6)]);
        m_refSize = quint8(m_bytes[qsizetype(trailer + 7)]);
        m_objectCount = bigEndian(trailer + 8, 8).value_or(0);
        m_topObject = bigEndian(trailer + 16, 8).value_or(0);
        m_offsetTable = bigEndian(trailer + 24, 8).value_or(0);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        if (m_objectCount == 0 || quint64(m_objectCount) > quint64(maximumNodes) || m_topObject >= m_objectCount)
            return false;
        if (m_offsetTable < headerSize || m_offsetTable > trailer)
            return false;
        // Dividing avoids an overflow that count times size could have. With 10 bytes of table and
        // 2-byte entries, at most 5 objects are accepted.
        return (trailer - m_offsetTable) / m_offsetSize >= m_objectCount;
    }

    /// Where the object's bytes begin; nothing when the offset table points outside the objects.
    std::optional<quint64> objectOffset(quint64 object) const
    {
        // `object` must be below m_objectCount; readTrailer has shown that the table holds that
        // many entries, so the product stays within it.
        const std::optional<quint64> offset = bigEndian(m_offsetTable + object * m_offsetSize, m_offsetSize);
        if (!offset || *offset < headerSize || *offset >= m_offsetTable)
            return std::nullopt;
        return offset;
    }

    /// The references of an array, set or dictionary; no references for other objects; nothing when the
    /// object's bytes are out of bounds.
    std::optional<Container> containerOf(quint64 object) const
    {
        const std::optional<quint64> offset = objectOffset(object);
        if (!offset)
            return std::nullopt;
        // The high four bits give the type and the low four the count: 0xD3 is a dictionary of
        // three entries, hence six references.
        const quint8 marker = quint8(m_bytes[qsizetype(*offset)]);
        const int type = marker >> 4;
        if (type != 0xA && type != 0xC && type != 0xD)
            return Container{};
        quint64 count = marker & 0x0F;
        quint64 refsStart = *offset + 1;
        // A count of 15 or more does not fit the marker, so 0x0F announces an integer object with
        // the real count. After 0xAF, the bytes 0x11 0x01 0x00 mean a two-byte width and 256
        // elements, and the references start three bytes further on.
        if (count == 0x0F) {
            const std::optional<quint64> intMarker = bigEndian(refsStart, 1);
            if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0x0F) > 3)
                return std::nullopt;
            const int width = 1 << (*intMarker & 0x0F);
            const std::optional<quint64> longCount = bigEndian(refsStart + 1, width);
            if (!longCount)
                return std::nullopt;
            count = *longCount;
            refsStart += 1 + quint64(width);
        }
        const quint64 refs = type == 0xD ? count * 2 : count;
        // Doubling a huge dictionary count may have wrapped, so the count itself is tested too.
        // refsStart is compared before the subtraction, which would otherwise wrap.
        if ((type == 0xD && count > std::numeric_limits<quint64>::max() / 2) || refsStart > m_offsetTable ||
            refs > (m_offsetTable - refsStart) / m_refSize)
            return std::nullopt;
        return Container{refsStart, refs};
    }

    // Walks depth first, entering each container once. Objects go from Unvisited to Open while on
    // the stack, then to Done once their height and node count are final.
    bool walkFrom(quint64 top)
    {
        std::vector<Frame> stack;
        const std::optional<Container> root = containerOf(top);
        if (!root)
            return false;
        m_state[top] = Open;
        stack.push_back(Frame{top, *root});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.refs.refCount) {
                // A copy is needed because `frame` refers to the stack element that pop_back()
                // destroys.
                const Frame done = frame;
                stack.pop_back();
                m_state[done.object] = Done;
                m_height[done.object] = done.height;
                m_nodes[done.object] = done.nodes;
                if (!stack.empty() && !fold(stack.back(), done.object, int(stack.size())))
                    return false;
                continue;
            }
            const std::optional<quint64> child =
                bigEndian(frame.refs.refsStart + frame.next * m_refSize, m_refSize);
            ++frame.next;
            if (!child || *child >= m_objectCount)
                return false;
            switch (m_state[*child]) {
            case Open:
                return false; // a cycle: libplist would follow it without end
            case Done:
                // A shared object is not walked again, but its whole size is counted once more, as
                // libplist would unfold it. If B holds the same leaf twice it has 3 nodes, and C
                // holding B twice has 7, though only three objects are stored.
                if (!fold(frame, *child, int(stack.size())))
                    return false;
                break;
            case Unvisited: {
                const std::optional<Container> refs = containerOf(*child);
                if (!refs)
                    return false;
                // Scalars and empty containers finish at once, with height 0 and one node, and
                // need no frame.
                if (refs->refCount == 0) {
                    m_state[*child] = Done;
                    m_nodes[*child] = 1;
                    if (!fold(frame, *child, int(stack.size())))
                        return false;
                    break;
                }
                // The child sits at depth stack.size(); deeper than allowed is refused before descending.
                if (int(stack.size()) > maximumDepth)
                    return false;
                m_state[*child] = Open;
                stack.push_back(Frame{*child, *refs}); // `frame` is not used after this
                break;
            }
            }
        }
        return m_nodes[top] <= maximumNodes;
    }

    /// Adds a finished child to its parent at `parentDepth` + 1 frames deep; false past either limit.
    bool fold(Frame& parent, quint64 child, int childDepth)
    {
        // The child's stored height matters because it may have been measured at a shallower
        // place: an object of height 2 met again at depth 3 reaches down to depth 5.
        if (childDepth + m_height[child] > maximumDepth)
            return false;
        parent.height = std::max(parent.height, m_height[child] + 1);
        parent.nodes += m_nodes[child];
        // Checking after each addition keeps the sum small: both terms were within the limit, so
        // it never exceeds twice maximumNodes and cannot overflow.
        return parent.nodes <= maximumNodes;
    }

    // Does not own the bytes; the caller's array has to outlive the walk.
    QByteArrayView m_bytes;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_topObject = 0;
    quint64 m_offsetTable = 0;
    // These three tables are indexed by object number; height and node count are meaningful only
    // once the state is Done.
    std::vector<State> m_state;
    std::vector<int> m_height;
    std::vector<qint64> m_nodes;
};

} // namespace

bool allows(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    // Only the short prefix is tested here, so a binary list of another version goes to the graph
    // check and is refused there, not scanned as XML.
    if (view.startsWith("bplist"))
        return BinaryPlistGraph(view).allowed();
    return xmlNestingAllowed(view);
}

} // namespace wren::PropertyListLimits
