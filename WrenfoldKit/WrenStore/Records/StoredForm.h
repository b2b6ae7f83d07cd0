#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace wren::StoredForm {

// How field values are held in the database: ids as 16-byte blobs, dates as fixed-width UTC text that sorts
// chronologically, Booleans as 0 and 1, enumerations as their raw texts, absent values as NULL.

/// A value as it is bound to a statement.
using Value = std::variant<std::nullptr_t, qint64, double, QString, QByteArray>;

/// "yyyy-MM-dd HH:mm:ss.SSS" in UTC, floored to the millisecond: 23:59:59.9996 stays on its day. Instants
/// outside the years 1 to 9999 are clamped into them so the text keeps its width. Throws DatabaseError for NaN.
QString dateText(Instant instant);
/// Reads "yyyy-MM-dd HH:mm:ss" with no fraction or with 1 to 9 fraction digits, and with a space or a "T"
/// between date and time. Nothing for any other text or for a date or time that does not exist.
std::optional<Instant> dateFromText(QStringView text);
/// The same for the text's UTF-8 bytes, as the database hands them out, with no conversion to a QString: every
/// character of a date is ASCII, so any other byte refuses the text just as its character would.
std::optional<Instant> dateFromUtf8(std::string_view text);

/// The id's 16 bytes in their standard (RFC 4122) order.
QByteArray idBlob(const QUuid& id);
/// Nothing unless `blob` holds exactly 16 bytes.
std::optional<QUuid> idFromBlob(QByteArrayView blob);
inline std::optional<QUuid> idFromBlob(const QByteArray& blob)
{
    return idFromBlob(QByteArrayView(blob));
}

// A field's stored form, which binds to its column.
inline QByteArray store(const QUuid& id)
{
    return idBlob(id);
}
inline QString store(Instant instant)
{
    return dateText(instant);
}
inline bool store(bool value)
{
    return value;
}
inline qint64 store(qint64 value)
{
    return value;
}
inline double store(double value)
{
    return value;
}
inline const QString& store(const QString& text)
{
    return text;
}
template<class E>
    requires std::is_enum_v<E>
QString store(E value)
{
    return toString(value);
}
template<class T>
auto store(const std::optional<T>& value) -> std::optional<std::decay_t<decltype(store(*value))>>
{
    if (!value)
        return std::nullopt;
    return store(*value);
}

/// A query argument in its stored form: the field types above, other integers and floating numbers.
template<class T>
Value toValue(const T& argument)
{
    if constexpr (std::is_convertible_v<const T&, const char*>) {
        // It would convert to bool and bind as 1.
        static_assert(!sizeof(T), "Pass a QString, not a C string");
    } else if constexpr (requires { argument.has_value(); *argument; }) {
        return argument ? toValue(*argument) : Value(nullptr);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(qint64(argument ? 1 : 0));
    } else if constexpr (std::is_enum_v<T>) {
        return Value(toString(argument));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<qint64>(argument));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(argument));
    } else {
        return Value(store(argument));
    }
}

} // namespace wren::StoredForm
