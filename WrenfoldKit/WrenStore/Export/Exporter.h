#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Export/ExportFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace wren {
class DatabaseWriter;
class WorkControl;
}

/// The export folder: "Wrenfold.json" and six CSV files, for the student to take their data elsewhere.
namespace wren::Exporter {

/// "Wrenfold Export yyyy-MM-dd HH.mm", `now` on the wall clock of `calendar`'s zone.
QString folderName(Instant now, const Calendar& calendar);

/// The six (file name, UTF-8 CSV bytes) pairs, in the order they are written. Decimals follow `calendar`'s
/// locale; everything else is the same in every locale and zone.
QList<std::pair<QString, QByteArray>> csvFiles(const ExportFile& file, const Calendar& calendar,
                                               const ExportFile::RowsDone& built = {});

/// Reads every table in one read (on a reader: writes go on meanwhile), then writes the folder `folderName`
/// inside `parentFolder` (created with its parents) and returns its path. The files are written into a hidden
/// folder beside it and moved into place at the end; an export of the same minute has its files replaced, each
/// in one step. The first failure is thrown (FileError naming the real folder, or DatabaseError) and the hidden
/// folder removed, so a failed export leaves nothing. With a `control`, reports rows done and stops with
/// WorkCancelled, leaving nothing, once cancelled.
QString exportTo(DatabaseWriter& writer, const QString& parentFolder, Instant now, const Calendar& calendar,
                 const WorkControl* control = nullptr);

/// Removes from `parentFolder` the hidden folders that `exportTo` writes under way and that an export killed
/// there left behind: only real folders named exactly as it names them, nothing else. The paths removed.
QStringList removeUnfinished(const QString& parentFolder);

} // namespace wren::Exporter
