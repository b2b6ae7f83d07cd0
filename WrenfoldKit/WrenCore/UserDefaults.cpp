/*
 * Keeps settings in two maps: values that were set, and registered defaults that show only where a
 * key has no value of its own. What enters either map passes through normalized, so the typed
 * readers have a handful of types to tell apart. The readers fetch through object, which takes the
 * mutex for them. set and remove change the map and save it in one locked section, then emit their
 * signals once the lock is released.
 */
#include "WrenCore/UserDefaults.h"

#include <QDateTime>
#include <QMetaType>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace wren {

namespace {

// Brings a value into one of the stored types; nothing for a type the store cannot hold.
std::optional<QVariant> normalized(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        // Every signed width becomes qint64, so the readers can test for LongLong alone.
        return QVariant(qint64(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // Anything above 2^63 - 1 is refused here, as the conversion would turn it into a negative
        // number.
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return QVariant(qint64(unsignedValue));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return std::nullopt;
        return value;
    // A string list is stored as a general list, which is why stringArray looks for QVariantList.
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& text : value.toStringList())
            list.append(text);
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& element : value.toList()) {
            // One element that cannot be stored refuses the whole list, at any depth, rather than
            // silently shortening it.
            auto normal = normalized(element);
            if (!normal)
                return std::nullopt;
            list.append(*normal);
        }
        return QVariant(list);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // Hashes and maps are both kept as a map, so dictionary has a single type to check.
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            auto normal = normalized(it.value());
            if (!normal)
                return std::nullopt;
            map.insert(it.key(), *normal);
        }
        return QVariant(map);
    }
    default:
        return std::nullopt;
    }
}

int typeOf(const QVariant& value)
{
    return value.metaType().id();
}

// The text a number reads as: integers in full, reals in the shortest form that reads back the same.
QString numberText(double value)
{
    // The longest output, such as -1.7976931348623157e+308, takes 24 characters, so the conversion
    // cannot run out of room.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// Only the first character that is not a space decides: " yes" and "1" read as true, "no", "01"
// and blank text as false.
bool textReadsTrue(const QString& text)
{
    for (const QChar character : text) {
        if (character.isSpace())
            continue;
        const char16_t c = character.unicode();
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    return false;
}

} // namespace

UserDefaults::UserDefaults(QObject* parent) : QObject(parent) {}

UserDefaults::UserDefaults(std::unique_ptr<UserDefaultsStorage> storage, QObject* parent)
    : QObject(parent), m_storage(std::move(storage))
{
    // Without storage the object works in memory only, and saveLocked reports no failure.
    if (!m_storage)
        return;
    UserDefaultsStorage::Loaded loaded = m_storage->load();
    // A problem does not stop the load: whatever values came with it are still taken over below.
    m_loadProblem = loaded.problem;
    for (auto it = loaded.values.cbegin(); it != loaded.values.cend(); ++it) {
        // A value of a type the store cannot hold is skipped, like an unknown node in the file.
        if (auto normal = normalized(it.value()))
            m_values.insert(it.key(), *normal);
    }
}

UserDefaults::~UserDefaults() = default;

QVariant UserDefaults::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    auto own = m_values.constFind(key);
    // A set value hides the default even when it is false or 0. With neither, the result is an
    // invalid QVariant, which every typed reader turns into false or nothing.
    if (own != m_values.cend())
        return *own;
    return m_defaults.value(key);
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    // Setting an invalid value means removing the key, which lets a registered default show again.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // Conversion happens before the lock and the insert, so a refused type throws with the
    // settings unchanged.
    auto normal = normalized(value);
    if (!normal)
        throw std::invalid_argument("UserDefaults: cannot store a value of type " +
                                    std::string(value.metaType().name() ? value.metaType().name() : "?"));
    std::optional<QString> failure;
    {
        std::lock_guard lock(m_mutex);
        m_values.insert(key, *normal);
        failure = saveLocked();
    }
    // Signals wait until the lock is released, because a directly connected slot may read a
    // setting and object takes the same mutex.
    if (failure)
        Q_EMIT writeFailed(*failure);
    // Sent after a failed save too, since the new value is already in memory and readers see it.
    Q_EMIT changed(key);
}

void UserDefaults::remove(const QString& key)
{
    std::optional<QString> failure;
    {
        std::lock_guard lock(m_mutex);
        // A key with no value of its own causes neither a write nor a signal, even if it has a
        // default.
        if (m_values.remove(key) == 0)
            return;
        failure = saveLocked();
    }
    if (failure)
        Q_EMIT writeFailed(*failure);
    Q_EMIT changed(key);
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    // All defaults are converted before any is registered, so a throw leaves the registered ones
    // as they were.
    QVariantMap normalDefaults;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        auto normal = normalized(it.value());
        if (!normal)
            throw std::invalid_argument("UserDefaults: cannot register a value of type " +
                                        std::string(it.value().metaType().name() ? it.value().metaType().name() : "?"));
        normalDefaults.insert(it.key(), *normal);
    }
    QStringList moved;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = normalDefaults.cbegin(); it != normalDefaults.cend(); ++it) {
            // Reports only keys whose visible value moves. Changing a default from 3 to 5 is
            // reported when nothing is set, but not when a set 7 hides it. A key without an
            // earlier default compares against an invalid value and so counts as moved.
            if (!m_values.contains(it.key()) && m_defaults.value(it.key()) != it.value())
                moved.append(it.key());
            m_defaults.insert(it.key(), it.value());
        }
    }
    // The keys were collected under the lock and are announced outside it, for the same reason as
    // in set.
    for (const QString& key : moved)
        Q_EMIT changed(key);
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(m_mutex);
    QVariantMap all = m_defaults;
    // Inserted second, so set values overwrite defaults of the same key.
    all.insert(m_values);
    return all;
}

// The lenient reading: numbers other than zero are true, text goes through textReadsTrue, and a
// missing key is false.
bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (typeOf(value)) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString:
        return textReadsTrue(value.toString());
    default:
        return false;
    }
}

// Stricter than boolValue: an integer 2 or the text "yes" is true there but nothing here, so a
// caller can tell false from unusable.
std::optional<bool> UserDefaults::optionalBool(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::Bool)
        return value.toBool();
    if (typeOf(value) == QMetaType::LongLong) {
        const qint64 number = value.toLongLong();
        if (number == 0 || number == 1)
            return number == 1;
    }
    return std::nullopt;
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::LongLong)
        return value.toLongLong();
    if (typeOf(value) == QMetaType::Double) {
        const double number = value.toDouble();
        // 2^63 itself is a double but no qint64; NaN and infinities fail the range test.
        constexpr double limit = 9223372036854775808.0;
        // Only whole numbers convert: 3.0 gives 3, 3.5 gives nothing. The lower bound is inclusive
        // because -2^63 is itself a qint64.
        if (number >= -limit && number < limit && std::trunc(number) == number)
            return qint64(number);
    }
    return std::nullopt;
}

std::optional<double> UserDefaults::doubleValue(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::Double)
        return value.toDouble();
    // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    if (typeOf(value) == QMetaType::LongLong)
        return double(value.toLongLong());
    return std::nullopt;
}

// Numbers are written out as text, but a bool gives nothing rather than a word or digit.
std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant value = object(key);
    switch (typeOf(value)) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return numberText(value.toDouble());
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant& element : value.toList()) {
        // A single element that is not text makes the whole result nothing; an empty list still
        // gives an empty list.
        if (typeOf(element) != QMetaType::QString)
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::QVariantList)
        return value.toList();
    return std::nullopt;
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const
{
    const QVariant value = object(key);
    if (typeOf(value) == QMetaType::QVariantMap)
        return value.toMap();
    return std::nullopt;
}

std::optional<QString> UserDefaults::loadProblem() const
{
    std::lock_guard lock(m_mutex);
    return m_loadProblem;
}

// The caller must hold m_mutex. Saving under it keeps writes in the order of the changes, at the
// cost that readers wait for the write. Nothing returned means success.
std::optional<QString> UserDefaults::saveLocked()
{
    if (!m_storage)
        return std::nullopt;
    // The whole set is written each time, so a change after a failed write also carries the failed one.
    return m_storage->save(m_values);
}

} // namespace wren
