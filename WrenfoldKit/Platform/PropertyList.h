#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace wren::PropertyList {

/// The binary property list ("bplist00") of a value: bool, integers (as qint64), double, QString, QByteArray,
/// QDateTime, QVariantList/QStringList or QVariantMap, nested freely. Empty when the value holds anything else,
/// a text with a NUL character, or a date the format cannot carry here (about 1933 to 2069).
QByteArray toBinary(const QVariant& value);

/// Reads a binary or XML property list into the types above (integers as qint64, dates in UTC). Nodes of other
/// kinds (UIDs) are skipped inside arrays and dictionaries. Nothing when the bytes are not a property list, or
/// one beyond PropertyListLimits (nested too deep, or a binary list unfolding into too many nodes).
std::optional<QVariant> parse(const QByteArray& bytes);

} // namespace wren::PropertyList
