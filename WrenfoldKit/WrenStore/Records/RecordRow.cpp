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
    fail(column, QStringLiteral("no such column"));
}

bool RecordRow::isNull(int index) const
{
    return m_row.storageClassUnchecked(index) == StorageClass::null;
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

QUuid RecordRow::id(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::blob:
        if (const std::optional<QUuid> value = StoredForm::idFromBlob(m_row.readBlobView(index)))
            return *value;
        break;
    default:
        break;
    }
    fail(column, QStringLiteral("not a 16-byte identifier"));
}

Instant RecordRow::date(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::text:
        if (const std::optional<Instant> value = StoredForm::dateFromUtf8(m_row.readUtf8(index)))
            return *value;
        break;
    default:
        break;
    }
    fail(column, QStringLiteral("not a date"));
}

bool RecordRow::flag(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::integer:
        return m_row.readInteger(index) != 0;
    default:
        fail(column, QStringLiteral("not a Boolean"));
    }
}

qint64 RecordRow::wholeNumber(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::integer:
        return m_row.readInteger(index);
    case StorageClass::real: {
        // A REAL holding an exact whole number in range reads as that number; anything else would be cut.
        const double value = m_row.readReal(index);
        if (std::isfinite(value) && std::trunc(value) == value && value >= -integerLimit && value < integerLimit)
            return static_cast<qint64>(value);
        break;
    }
    default:
        break;
    }
    fail(column, QStringLiteral("not a whole number"));
}

double RecordRow::number(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::real:
    case StorageClass::integer:
        return m_row.readReal(index);
    default:
        fail(column, QStringLiteral("not a number"));
    }
}

QString RecordRow::text(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::text:
        return m_row.readText(index);
    default:
        fail(column, QStringLiteral("not a text"));
    }
}

std::string_view RecordRow::utf8Text(int index, const char* column) const
{
    switch (m_row.storageClassUnchecked(index)) {
    case StorageClass::null:
        fail(column, QStringLiteral("no value"));
    case StorageClass::text:
        return m_row.readUtf8(index);
    default:
        fail(column, QStringLiteral("not a text"));
    }
}

std::optional<QStringView> RecordRow::widenedAscii(std::string_view raw, std::array<char16_t, shortTextLength>& buffer)
{
    if (raw.size() > buffer.size())
        return std::nullopt;
    for (size_t index = 0; index < raw.size(); ++index) {
        const auto byte = static_cast<unsigned char>(raw[index]);
        if (byte >= 0x80)
            return std::nullopt;
        buffer[index] = byte;
    }
    return QStringView(buffer.data(), static_cast<qsizetype>(raw.size()));
}

} // namespace wren
