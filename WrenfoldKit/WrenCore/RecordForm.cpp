/*
 * Converts single record fields to and from JSON values. On reading, `requiredValue` or
 * `optionalValue` fetches the value, and one of the `to…` converters then checks its JSON type
 * before converting it. Converters for ids and instants go through `toText` first, so a non-string
 * fails there and a malformed string fails in the parser's empty result. Bad values end in
 * `throwBadValue`, which puts the record, the key and the value's JSON text into the error.
 */
#include "WrenCore/RecordForm.h"

#include "WrenCore/TextRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

#include <cmath>

namespace wren::RecordForm {

namespace {

/// The value as compact JSON text, for error messages.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Undefined:
        return QStringLiteral("undefined");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Double:
    case QJsonValue::String:
        break;
    }
    // Wrapping a scalar in an array lets QJsonDocument do the quoting and the number form.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the array's two brackets: the string Task becomes ["Task"] and comes out as "Task",
    // quotes included.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

void write(QJsonObject& json, const char* key, const QString& value)
{
    json.insert(QLatin1StringView(key), value);
}

void write(QJsonObject& json, const char* key, const QUuid& value)
{
    json.insert(QLatin1StringView(key), TextRules::uuidText(value));
}

void write(QJsonObject& json, const char* key, Instant value)
{
    json.insert(QLatin1StringView(key), value.toIso8601());
}

void write(QJsonObject& json, const char* key, qint64 value)
{
    // The qint64 constructor of QJsonValue keeps every digit, where a double would round some
    // integers above 2^53.
    json.insert(QLatin1StringView(key), QJsonValue(value));
}

void write(QJsonObject& json, const char* key, double value)
{
    json.insert(QLatin1StringView(key), QJsonValue(value));
}

void write(QJsonObject& json, const char* key, bool value)
{
    json.insert(QLatin1StringView(key), QJsonValue(value));
}

QJsonValue requiredValue(const QJsonObject& json, const char* record, const char* key)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    // QJsonObject returns an undefined value for a key it lacks, so the first test catches a
    // missing key and the second an explicit null.
    if (value.isUndefined() || value.isNull())
        throw RecordFormError(RecordFormError::Kind::missingKey, QString::fromLatin1(record),
                              QString::fromLatin1(key));
    return value;
}

std::optional<QJsonValue> optionalValue(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

void throwBadValue(const QJsonValue& value, const char* record, const char* key)
{
    throw RecordFormError(RecordFormError::Kind::badValue, QString::fromLatin1(record), QString::fromLatin1(key),
                          jsonText(value));
}

QString toText(const QJsonValue& value, const char* record, const char* key)
{
    if (!value.isString())
        throwBadValue(value, record, key);
    return value.toString();
}

QUuid toUuid(const QJsonValue& value, const char* record, const char* key)
{
    if (const auto id = TextRules::parseUuid(toText(value, record, key)))
        return *id;
    // `throwBadValue` is declared noreturn, which is why no return follows it.
    throwBadValue(value, record, key);
}

Instant toInstant(const QJsonValue& value, const char* record, const char* key)
{
    if (const auto instant = Instant::fromIso8601(toText(value, record, key)))
        return *instant;
    throwBadValue(value, record, key);
}

// Accepts a JSON number only if it stands for an exact qint64; nothing is rounded or clamped.
qint64 toWholeNumber(const QJsonValue& value, const char* record, const char* key)
{
    if (!value.isDouble())
        throwBadValue(value, record, key);
    // Integers written as qint64 (or parsed without a fraction) are kept exactly; the variant says which.
    const QVariant variant = value.toVariant();
    // Must come before the double path: 9007199254740993 (2^53 + 1) read through a double would
    // come back as 9007199254740992.
    if (variant.metaType().id() == QMetaType::LongLong)
        return variant.toLongLong();
    // A floating value counts only when integral and inside the int64 range; 2^63 itself is out.
    const double number = value.toDouble();
    // The range test has to precede the cast, because casting an out-of-range double to an integer
    // is undefined in C++. 25.5 fails because it differs from its truncation, 25; -2^63 is exactly
    // representable and passes.
    if (!(std::isfinite(number) && number == std::trunc(number) && number >= -9223372036854775808.0 &&
          number < 9223372036854775808.0))
        throwBadValue(value, record, key);
    return static_cast<qint64>(number);
}

double toNumber(const QJsonValue& value, const char* record, const char* key)
{
    if (!value.isDouble())
        throwBadValue(value, record, key);
    // Integers are accepted too, since JSON has a single number type.
    return value.toDouble();
}

bool toFlag(const QJsonValue& value, const char* record, const char* key)
{
    if (!value.isBool())
        throwBadValue(value, record, key);
    return value.toBool();
}

} // namespace wren::RecordForm
