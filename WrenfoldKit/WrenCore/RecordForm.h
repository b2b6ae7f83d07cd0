#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"
#include "WrenCore/RecordFormError.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>
#include <type_traits>

namespace wren::RecordForm {

// The JSON form shared by every record: one key per field, absent values leave the key out, ids in upper-case
// text, dates as whole-second UTC ISO 8601, enumerations as their raw strings. Reading checks the JSON type
// before converting, because QJsonValue's toInt/toBool/toString quietly turn a mistyped value into 0/false/"".

void write(QJsonObject& json, const char* key, const QString& value);
void write(QJsonObject& json, const char* key, const QUuid& value);
void write(QJsonObject& json, const char* key, Instant value);
void write(QJsonObject& json, const char* key, qint64 value);
void write(QJsonObject& json, const char* key, double value);
void write(QJsonObject& json, const char* key, bool value);
/// A literal would otherwise convert to bool before QString.
void write(QJsonObject& json, const char* key, const char* value) = delete;

template<class E>
    requires std::is_enum_v<E>
void write(QJsonObject& json, const char* key, E value)
{
    write(json, key, toString(value));
}

/// An absent value writes no key (never a null).
template<class T>
void write(QJsonObject& json, const char* key, const std::optional<T>& value)
{
    if (value)
        write(json, key, *value);
}

/// The value under `key`; throws RecordFormError (kind missingKey) when it is missing or null.
QJsonValue requiredValue(const QJsonObject& json, const char* record, const char* key);
/// The value under `key`, or nothing when it is missing or null.
std::optional<QJsonValue> optionalValue(const QJsonObject& json, const char* key);

// Converters of a present, non-null value; each throws RecordFormError (kind badValue) naming record and key.
QString toText(const QJsonValue& value, const char* record, const char* key);
QUuid toUuid(const QJsonValue& value, const char* record, const char* key);
Instant toInstant(const QJsonValue& value, const char* record, const char* key);
qint64 toWholeNumber(const QJsonValue& value, const char* record, const char* key);
double toNumber(const QJsonValue& value, const char* record, const char* key);
bool toFlag(const QJsonValue& value, const char* record, const char* key);
[[noreturn]] void throwBadValue(const QJsonValue& value, const char* record, const char* key);

template<class E>
    requires std::is_enum_v<E>
E toEnum(const QJsonValue& value, const char* record, const char* key)
{
    if (const auto parsed = fromString<E>(toText(value, record, key)))
        return *parsed;
    throwBadValue(value, record, key);
}

template<class T>
T convert(const QJsonValue& value, const char* record, const char* key)
{
    if constexpr (std::is_enum_v<T>)
        return toEnum<T>(value, record, key);
    else if constexpr (std::is_same_v<T, QString>)
        return toText(value, record, key);
    else if constexpr (std::is_same_v<T, QUuid>)
        return toUuid(value, record, key);
    else if constexpr (std::is_same_v<T, Instant>)
        return toInstant(value, record, key);
    else if constexpr (std::is_same_v<T, qint64>)
        return toWholeNumber(value, record, key);
    else if constexpr (std::is_same_v<T, double>)
        return toNumber(value, record, key);
    else if constexpr (std::is_same_v<T, bool>)
        return toFlag(value, record, key);
    else
        static_assert(!sizeof(T), "no record form for this type");
}

/// A field that is always present: missing, null or mistyped fails the record.
template<class T>
T read(const QJsonObject& json, const char* record, const char* key)
{
    return convert<T>(requiredValue(json, record, key), record, key);
}

/// A field that may be absent: missing or null reads as absent, a mistyped value fails the record.
template<class T>
std::optional<T> readOptional(const QJsonObject& json, const char* record, const char* key)
{
    const std::optional<QJsonValue> value = optionalValue(json, key);
    if (!value)
        return std::nullopt;
    return convert<T>(*value, record, key);
}

// Hashing over all fields, consistent with the records' defaulted ==.

inline size_t combine(size_t seed, size_t hash) noexcept
{
    return seed ^ (hash + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}

template<class T>
size_t hashField(size_t seed, const T& value) noexcept
{
    if constexpr (std::is_enum_v<T>)
        return combine(seed, ::qHash(static_cast<qint64>(value)));
    else if constexpr (std::is_same_v<T, bool>)
        return combine(seed, ::qHash(value ? 1 : 0));
    else if constexpr (std::is_same_v<T, double>)
        return combine(seed, ::qHash(value == 0.0 ? 0.0 : value)); // -0 == +0, so both hash alike
    else {
        using ::qHash;
        return combine(seed, qHash(value));
    }
}

/// An optional field hashes as its presence flag, then its value when present.
template<class T>
size_t hashField(size_t seed, const std::optional<T>& value) noexcept
{
    seed = hashField(seed, value.has_value());
    return value ? hashField(seed, *value) : seed;
}

template<class... T>
size_t hashFields(size_t seed, const T&... values) noexcept
{
    ((seed = hashField(seed, values)), ...);
    return seed;
}

} // namespace wren::RecordForm
