/*
 * Declares the PrintTo overloads that GoogleTest finds by argument-dependent lookup, which is why
 * each stands in the namespace of the type it prints. Tests get them through WrenTest.h; the
 * declarations have to be visible where an assertion prints such a value.
 */
#pragma once

// Readable GoogleTest output for Qt and Wrenfold value types.

#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <optional>
#include <ostream>

// Expands to nothing unless Qt was built inside a namespace of its own, where lookup would then
// search.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& value, std::ostream* os);
void PrintTo(QStringView value, std::ostream* os);
void PrintTo(const QByteArray& value, std::ostream* os);
void PrintTo(const QStringList& value, std::ostream* os);
void PrintTo(const QDate& value, std::ostream* os);
void PrintTo(const QDateTime& value, std::ostream* os);
void PrintTo(const QUuid& value, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);
void PrintTo(const QJsonObject& value, std::ostream* os);
void PrintTo(const QJsonValue& value, std::ostream* os);
// Window and widget geometry as "x,y w×h", not as bytes.
void PrintTo(const QRect& value, std::ostream* os);
void PrintTo(const QSize& value, std::ostream* os);
void PrintTo(const QPoint& value, std::ostream* os);
void PrintTo(const QMargins& value, std::ostream* os);
QT_END_NAMESPACE

namespace wren {
// Declared in `wren` beside Instant: lookup for an Instant would not search `wren::test`.
void PrintTo(const Instant& value, std::ostream* os);
} // namespace wren
