#include "Platform/PropertyList.h"

#include "Platform/PropertyListLimits.h"

#include <QDateTime>
#include <QMetaType>
#include <QStringList>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace wren::PropertyList {

namespace {

struct NodeFree
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

struct BinaryFree
{
    void operator()(char* bytes) const { plist_to_bin_free(bytes); }
};

// Strings, keys and data that libplist 2.2 hands out are plain malloc'd buffers.
struct CFree
{
    void operator()(void* memory) const { std::free(memory); }
};
template <class T> using Owned = std::unique_ptr<T, CFree>;

constexpr qint64 referenceOffsetMs = 978307200000; // 2001-01-01 00:00:00 UTC in Unix milliseconds
// Our own nesting stays shallow; a deeper file is treated as damaged rather than walked into a stack overflow.
constexpr int maximumDepth = PropertyListLimits::maximumDepth;

std::optional<QByteArray> utf8WithoutNul(const QString& text)
{
    if (text.contains(QChar(u'\0')))
        return std::nullopt; // libplist takes C strings and would cut the text short
    return text.toUtf8();
}

Node toNode(const QVariant& value, int depth)
{
    if (depth > maximumDepth)
        return nullptr;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::UInt:
        // libplist 2.2 keeps every integer as PLIST_UINT; the int64 bits are written as a signed 8-byte integer.
        return Node(plist_new_uint(std::uint64_t(value.toLongLong())));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return nullptr;
        return Node(plist_new_uint(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString: {
        const auto utf8 = utf8WithoutNul(value.toString());
        return utf8 ? Node(plist_new_string(utf8->constData())) : nullptr;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), std::uint64_t(bytes.size())));
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return nullptr;
        // libplist 2.2 takes whole seconds since 2001 as int32 plus microseconds and adds them up.
        const qint64 ms = dateTime.toMSecsSinceEpoch() - referenceOffsetMs;
        const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const qint64 microseconds = (ms - seconds * 1000) * 1000;
        if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max())
            return nullptr;
        return Node(plist_new_date(std::int32_t(seconds), std::int32_t(microseconds)));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Node array(plist_new_array());
        for (const QVariant& element : value.toList()) {
            Node child = toNode(element, depth + 1);
            if (!child)
                return nullptr;
            plist_array_append_item(array.get(), child.release());
        }
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const auto key = utf8WithoutNul(it.key());
            Node child = toNode(it.value(), depth + 1);
            if (!key || !child)
                return nullptr;
            plist_dict_set_item(dict.get(), key->constData(), child.release());
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

struct TooDeep
{
};

// The value of a node; `skipped` for node kinds that have no type here (UIDs).
QVariant fromNode(plist_t node, int depth, bool& skipped)
{
    if (depth > maximumDepth)
        throw TooDeep{};
    skipped = false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return QVariant(flag != 0);
    }
    case PLIST_UINT: {
        // Holds the int64 bits; an unsigned value above INT64_MAX (which libplist 2.2 cannot tell apart) wraps.
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        return QVariant(qint64(bits));
    }
    case PLIST_REAL: {
        double number = 0.0;
        plist_get_real_val(node, &number);
        return QVariant(number);
    }
    case PLIST_STRING: {
        char* raw = nullptr;
        plist_get_string_val(node, &raw);
        const Owned<char> text(raw);
        return QVariant(QString::fromUtf8(raw ? raw : ""));
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        std::uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        const Owned<char> bytes(raw);
        return QVariant(QByteArray(raw ? raw : "", raw ? qsizetype(length) : 0));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // libplist 2.2 splits the stored double by truncation and reports the fraction's magnitude, so before
        // 2001 the fraction counts further back. (Within the first second before 2001 the sign is lost.) Its
        // microseconds come out of a float product, so round to the milliseconds that were written.
        const qint64 fractionMs = (std::llabs(qint64(microseconds)) + 500) / 1000;
        const qint64 ms = qint64(seconds) * 1000 + (seconds < 0 ? -fractionMs : fractionMs);
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms + referenceOffsetMs, QTimeZone::utc()));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const std::uint32_t count = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < count; ++i) {
            bool childSkipped = false;
            QVariant child = fromNode(plist_array_get_item(node, i), depth + 1, childSkipped);
            if (!childSkipped)
                list.append(child);
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter rawIter = nullptr;
        plist_dict_new_iter(node, &rawIter);
        const Owned<void> iter(rawIter);
        while (true) {
            char* rawKey = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, rawIter, &rawKey, &child);
            const Owned<char> key(rawKey);
            if (!child)
                break;
            bool childSkipped = false;
            QVariant value = fromNode(child, depth + 1, childSkipped);
            if (!childSkipped && rawKey)
                map.insert(QString::fromUtf8(rawKey), value);
        }
        return QVariant(map);
    }
    default:
        skipped = true;
        return {};
    }
}

} // namespace

QByteArray toBinary(const QVariant& value)
{
    const Node root = toNode(value, 0);
    if (!root)
        return {};
    char* raw = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &raw, &length);
    const std::unique_ptr<char, BinaryFree> bytes(raw);
    if (!raw || length < 8)
        return {};
    return QByteArray(raw, qsizetype(length));
}

std::optional<QVariant> parse(const QByteArray& bytes)
{
    if (bytes.isEmpty() || quint64(bytes.size()) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // libplist recurses per level while it parses and frees: the shape is checked before it sees the bytes.
    if (!PropertyListLimits::allows(bytes))
        return std::nullopt;
    plist_t raw = nullptr;
    // libplist 2.2 returns nothing here: a null node is its only sign of failure.
    plist_from_memory(bytes.constData(), std::uint32_t(bytes.size()), &raw);
    const Node root(raw);
    if (!root)
        return std::nullopt;
    try {
        bool skipped = false;
        QVariant value = fromNode(root.get(), 0, skipped);
        if (skipped)
            return std::nullopt;
        return value;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

} // namespace wren::PropertyList
