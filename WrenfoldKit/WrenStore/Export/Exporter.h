#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Export/ExportFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace wren {
class DatabaseWriter;
}

/// The export folder: "Wrenfold.json" and six CSV files, for the student to take their data elsewhere.
namespace wren::Exporter {

/// "Wrenfold Export yyyy-MM-dd HH.mm", `now` on the wall clock of `calendar`'s zone.
QString folderName(Instant now, const Calendar& calendar);

/// The six (file name, UTF-8 CSV bytes) pairs, in the order they are written. Decimals follow `calendar`'s
/// locale; everything else is the same in every locale and zone.
QList<std::pair<QString, QByteArray>> csvFiles(const ExportFile& file, const Calendar& calendar);

/// Reads every table in one read, then writes the folder `folderName` inside `parentFolder` (created with its
/// parents, reused when it exists) and returns its path. Each file is replaced atomically; writing stops at the
/// first failure, which is thrown (FileError or DatabaseError), and the files written before it stay.
QString exportTo(DatabaseWriter& writer, const QString& parentFolder, Instant now, const Calendar& calendar);

} // namespace wren::Exporter
