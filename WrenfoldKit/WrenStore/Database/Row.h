#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string_view>
#include <type_traits>

namespace wren {

class RecordRow;
class Statement;

/// The current row of a statement, read column by column by index (from 0) or by name. Reading NULL into a
/// non-optional type is an error rather than a silent zero or empty text.
class Row
{
public:
    /// How SQLite holds a value, whatever the column's declared type.
    enum class StorageClass { integer, real, text, blob, null };

    explicit Row(const Statement* statement) : m_statement(statement) {}

    int columnCount() const;
    bool isNull(int index) const;
    bool isNull(std::string_view name) const;
    StorageClass storageClass(int index) const;
    /// The index of the named column, or nothing when the row has none.
    std::optional<int> findColumn(std::string_view name) const;

    /// T is bool, int, qint64, double, QString or QByteArray, or std::optional of one of them.
    template<class T>
    T value(int index) const
    {
        if constexpr (IsOptional<T>::value) {
            if (isNull(index))
                return std::nullopt;
            return read<typename T::value_type>(index);
        } else {
            if (isNull(index))
                throwUnexpectedNull(index);
            return read<T>(index);
        }
    }
    template<class T>
    T value(std::string_view name) const { return value<T>(columnIndex(name)); }

private:
    friend class RecordRow; // reads each column once, after checking its storage class itself

    template<class T>
    struct IsOptional : std::false_type
    {
    };
    template<class T>
    struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    template<class T>
    T read(int index) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return readInteger(index) != 0;
        else if constexpr (std::is_same_v<T, int>)
            return readInt(index);
        else if constexpr (std::is_same_v<T, qint64>)
            return readInteger(index);
        else if constexpr (std::is_same_v<T, double>)
            return readReal(index);
        else if constexpr (std::is_same_v<T, QString>)
            return readText(index);
        else if constexpr (std::is_same_v<T, QByteArray>)
            return readBlob(index);
        else
            static_assert(!sizeof(T), "Row::value: unsupported type");
    }

    int columnIndex(std::string_view name) const;
    StorageClass storageClassUnchecked(int index) const;
    int readInt(int index) const;
    qint64 readInteger(int index) const;
    double readReal(int index) const;
    QString readText(int index) const;
    QByteArray readBlob(int index) const;
    // The column's bytes as SQLite holds them, valid until the next read of the column or the next step: for
    // decoders that need no copy.
    std::string_view readUtf8(int index) const;
    QByteArrayView readBlobView(int index) const;
    [[noreturn]] void throwUnexpectedNull(int index) const;

    const Statement* m_statement;
};

} // namespace wren
