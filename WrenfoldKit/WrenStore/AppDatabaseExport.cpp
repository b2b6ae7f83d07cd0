/*
 * Hands both exports to Exporter: exportTo() passes the database behind `m_writer` along, while
 * csvFiles() works from the given ExportFile alone and uses no database.
 */
#include "WrenStore/AppDatabase.h"

#include "WrenStore/Export/Exporter.h"

namespace wren {

QString AppDatabase::exportTo(const QString& parentFolder, Instant now, const Calendar& calendar,
                              const WorkControl* control) const
{
    return Exporter::exportTo(*m_writer, parentFolder, now, calendar, control);
}

QList<std::pair<QString, QByteArray>> AppDatabase::csvFiles(const ExportFile& file, const Calendar& calendar)
{
    return Exporter::csvFiles(file, calendar);
}

} // namespace wren
