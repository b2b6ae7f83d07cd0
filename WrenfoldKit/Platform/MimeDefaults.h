#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren::MimeDefaults {

/// The "mimeapps.list" files in the order the desktop consults them: the config home, the config dirs, then
/// the data home's and data dirs' "applications" folders; in each folder "<desktop>-mimeapps.list" (for every
/// desktop of XDG_CURRENT_DESKTOP, lower-cased) before "mimeapps.list". Files need not exist.
QStringList searchFiles(const QProcessEnvironment& environment);

/// The desktop entry id (without ".desktop") of the first default application for `mimeType` under
/// "[Default Applications]" of the first file that names one; nothing when none does.
std::optional<QString> defaultApp(const QString& mimeType, const QStringList& files);

} // namespace wren::MimeDefaults
