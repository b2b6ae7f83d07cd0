#pragma once

// Shared checks for the value-record suites: key sets, round trips and field-by-field equality and hashing.

#include "WrenCore/Instant.h"
#include "WrenCore/RecordFormError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace wren::test::records {

/// Sorted keys of a JSON object.
inline QStringList keysOf(const QJsonObject& json)
{
    return json.keys();
}

/// The field names as a sorted list, to compare with keysOf.
template<class Names>
QStringList sortedNames(const Names& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    list.sort();
    return list;
}

/// Writes, reads back and also passes the text form, as the export does.
template<class T>
T throughJsonText(const T& record)
{
    const QByteArray text = QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact);
    return T::fromJson(QJsonDocument::fromJson(text).object());
}

/// Runs `read` and returns the RecordFormError it throws; fails the test when it throws none.
inline RecordFormError expectFormError(const std::function<void()>& read)
{
    try {
        read();
    } catch (const RecordFormError& error) {
        return error;
    }
    ADD_FAILURE() << "no RecordFormError thrown";
    return RecordFormError(RecordFormError::Kind::missingKey, {}, {});
}

/// One changed field: its name and how to change it.
template<class T>
using FieldChange = std::pair<const char*, std::function<void(T&)>>;

/// Each change alone makes the record unequal to `base` and changes its hash: == and qHash cover every field.
template<class T>
void expectEveryFieldCounts(const T& base, const std::vector<FieldChange<T>>& changes)
{
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        T changed = base;
        change(changed);
        EXPECT_FALSE(changed == base);
        EXPECT_NE(qHash(changed), qHash(base));
        const T copy = changed;
        EXPECT_TRUE(copy == changed);
        EXPECT_EQ(qHash(copy), qHash(changed));
    }
}

} // namespace wren::test::records
