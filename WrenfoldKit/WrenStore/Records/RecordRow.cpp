/*
 * Converts single SQLite columns to the field types of a record, strictly by storage class.
 * RecordRow::get finds the column and its class once, then passes both to one of the readers here.
 * A reader returns a value or ends in fail, which throws DecodingError with table and column. NULL
 * is refused in each reader, because get has already answered it for optional fields.
 */
#include "WrenStore/Records/RecordRow.h"

#include "WrenStore/Database/Statement.h"
#include "WrenStore/Records/DecodingError.h"
#include "WrenStore/Records/StoredForm.h"

#include <cmath>

namespace wren {

namespace {

using StorageClass = Row::StorageClass;

// Below 2^63 in magnitude a double's integral value fits a qint64.
constexpr double integerLimit = 9223372036854775808.0;

} // namespace

int RecordRow::indexOf(const char* column) const
{
    // The index comes from the statement's own columns: the reads below need no range check of their own.
    if (const std::optional<int> index = m_row.m_statement->findColumn(column))
        return *index;
    // fail is [[noreturn]], so this path needs no return value, and a null case below that calls
    // it can't fall through into the next case.
    fail(column, QStringLiteral("no such column"));
}

void RecordRow::fail(const char* column, const QString& reason) const
{
    throw DecodingError(QString::fromLatin1(m_table), QString::fromLatin1(column), reason);
}

void RecordRow::throwUnknownValue(const char* column, const QString& raw) const
{
    // Only enumeration texts are quoted: they are the program's own words, never what the user typed.
    fail(column, QStringLiteral("unknown value '%1'").arg(raw));
}

QUuid RecordRow::id(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::blob:
        // A blob that idFromBlob refuses leaves the switch and gets the same error as a column of
        // another storage class.
        if (const std::optional<QUuid> value = StoredForm::idFromBlob(m_row.readBlobView(at.index)))
            return *value;
        break;
    default:
        break;
    }
    fail(at.name, QStringLiteral("not a 16-byte identifier"));
}

Instant RecordRow::date(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::text:
        // Parsed straight from the column's UTF-8 bytes, without building a QString for each date.
        if (const std::optional<Instant> value = StoredForm::dateFromUtf8(m_row.readUtf8(at.index)))
            return *value;
        break;
    default:
        break;
    }
    fail(at.name, QStringLiteral("not a date"));
}

bool RecordRow::flag(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::integer:
        // Any non-zero integer counts as true, not only 1.
        return m_row.readInteger(at.index) != 0;
    default:
        fail(at.name, QStringLiteral("not a Boolean"));
    }
}

qint64 RecordRow::wholeNumber(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::integer:
        return m_row.readInteger(at.index);
    case StorageClass::real: {
        // A REAL holding an exact whole number in range reads as that number; anything else would be cut.
        const double value = m_row.readReal(at.index);
        // 3.0 reads as 3, while 3.5 and NaN fail. The upper bound is exclusive because 2^63 itself
        // doesn't fit a qint64, while -2^63 does; casting a value outside the range would be
        // undefined behaviour.
        if (std::isfinite(value) && std::trunc(value) == value && value >= -integerLimit && value < integerLimit)
            return static_cast<qint64>(value);
        break;
    }
    default:
        break;
    }
    fail(at.name, QStringLiteral("not a whole number"));
}

double RecordRow::number(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::real:
    case StorageClass::integer:
        // Integers are let through because SQLite can hold a whole number as INTEGER even where
        // the field is a double.
        return m_row.readReal(at.index);
    default:
        fail(at.name, QStringLiteral("not a number"));
    }
}

QString RecordRow::text(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::text:
        return m_row.readText(at.index);
    default:
        fail(at.name, QStringLiteral("not a text"));
    }
}

std::string_view RecordRow::utf8Text(const Column& at) const
{
    switch (at.kind) {
    case StorageClass::null:
        fail(at.name, QStringLiteral("no value"));
    case StorageClass::text:
        return m_row.readUtf8(at.index);
    default:
        fail(at.name, QStringLiteral("not a text"));
    }
}

std::optional<QStringView> RecordRow::widenedAscii(std::string_view raw, std::array<char16_t, shortTextLength>& buffer)
{
    // Longer texts aren't an error: convert then takes the slower way through a QString.
    if (raw.size() > buffer.size())
        return std::nullopt;
    for (size_t index = 0; index < raw.size(); ++index) {
        // char may be signed, and then a byte such as 0xC3 would be negative and pass the ASCII
        // test below.
        const auto byte = static_cast<unsigned char>(raw[index]);
        if (byte >= 0x80)
            return std::nullopt;
        buffer[index] = byte;
    }
    // The view points into the caller's buffer and must not outlive it.
    return QStringView(buffer.data(), static_cast<qsizetype>(raw.size()));
}

} // namespace wren
