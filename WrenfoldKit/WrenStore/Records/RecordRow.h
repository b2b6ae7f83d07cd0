#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Database/Row.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace wren {

/// A fetched row read as the fields of one record of `table`: each column converted from its stored form, any
/// failure thrown as DecodingError naming table and column.
class RecordRow
{
public:
    RecordRow(const Row& row, const char* table) : m_row(row), m_table(table) {}

    /// T is QUuid, Instant, bool, qint64, double, QString or an enumeration with `fromString`, or
    /// std::optional of one of them (NULL reads as absent; in a required field it fails).
    template<class T>
    T get(const char* column) const
    {
        const int index = indexOf(column);
        // The storage class is read once per field: each read is a call into SQLite.
        const Column at{index, m_row.storageClassUnchecked(index), column};
        if constexpr (IsOptional<T>::value) {
            if (at.kind == Row::StorageClass::null)
                return std::nullopt;
            return convert<typename T::value_type>(at);
        } else {
            return convert<T>(at);
        }
    }

private:
    struct Column
    {
        int index;
        Row::StorageClass kind;
        const char* name;
    };

    template<class T>
    struct IsOptional : std::false_type
    {
    };
    template<class T>
    struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    template<class T>
    T convert(const Column& at) const
    {
        if constexpr (std::is_enum_v<T>) {
            const std::string_view raw = utf8Text(at);
            // Raw texts are short ASCII words: matched from a copy on the stack, not from a new QString.
            std::array<char16_t, shortTextLength> wide;
            if (const std::optional<QStringView> ascii = widenedAscii(raw, wide)) {
                if (const std::optional<T> value = fromString<T>(*ascii))
                    return *value;
            } else if (const std::optional<T> value = fromString<T>(QString::fromUtf8(raw))) {
                return *value;
            }
            throwUnknownValue(at.name, QString::fromUtf8(raw));
        } else if constexpr (std::is_same_v<T, QUuid>) {
            return id(at);
        } else if constexpr (std::is_same_v<T, Instant>) {
            return date(at);
        } else if constexpr (std::is_same_v<T, bool>) {
            return flag(at);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return wholeNumber(at);
        } else if constexpr (std::is_same_v<T, double>) {
            return number(at);
        } else if constexpr (std::is_same_v<T, QString>) {
            return text(at);
        } else {
            static_assert(!sizeof(T), "RecordRow: no stored form for this type");
        }
    }

    int indexOf(const char* column) const;
    QUuid id(const Column& at) const;
    Instant date(const Column& at) const;
    bool flag(const Column& at) const;
    qint64 wholeNumber(const Column& at) const;
    double number(const Column& at) const;
    QString text(const Column& at) const;
    /// A text column's UTF-8 bytes, failing as `text` does; valid until the row moves on.
    std::string_view utf8Text(const Column& at) const;
    static constexpr size_t shortTextLength = 32;
    /// `raw` as UTF-16 in `buffer` when it is ASCII and fits; nothing otherwise.
    static std::optional<QStringView> widenedAscii(std::string_view raw,
                                                   std::array<char16_t, shortTextLength>& buffer);
    [[noreturn]] void fail(const char* column, const QString& reason) const;
    [[noreturn]] void throwUnknownValue(const char* column, const QString& raw) const;

    const Row& m_row;
    const char* m_table;
};

} // namespace wren
