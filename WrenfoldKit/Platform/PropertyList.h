#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace wren::PropertyList {

/// The binary property list ("bplist00") of a value: bool, qint64, double, QString, QByteArray, QDateTime,
/// QVariantList or QVariantMap, nested freely.
QByteArray toBinary(const QVariant& value);

/// Reads a binary or XML property list; nothing when the bytes are not one.
std::optional<QVariant> parse(const QByteArray& bytes);

} // namespace wren::PropertyList
