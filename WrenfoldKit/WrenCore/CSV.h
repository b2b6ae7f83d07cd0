#pragma once

#include "WrenCore/Instant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// The comma-separated form of the export files: comma separator, CR LF after every line, the last included.
namespace wren::CSV {

/// The header line, then the rows in order. Rows keep as many fields as they have; nothing pads them.
QString text(const QStringList& header, const QList<QStringList>& rows);
/// One field as written: quoted, with inner quotes doubled, only when it holds a comma, a quote, LF or CR.
/// Other text, leading "=" or "+" included, is written exactly as the student typed it.
QString field(const QString& value);
/// A date field: UTC ISO 8601 in whole seconds ("2026-03-05T14:30:00Z"), or empty when there is no date.
QString date(std::optional<Instant> value);

} // namespace wren::CSV
