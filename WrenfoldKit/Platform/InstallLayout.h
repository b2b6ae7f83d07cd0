#pragma once

#include <QString>
#include <QStringList>

namespace wren {

/// Where the program's helpers and data lie, found from the folder of its own executable. The build folder and
/// an install share one layout: helpers beside the executable (the build) or in "../libexec/wrenfold" (an install
/// of bin/wrenfold), data in "../share" (both). Nothing here knows where either was made.
namespace InstallLayout {

/// The folders a helper program or module may lie in, in the order they are tried.
QStringList helperFolders(const QString& executableFolder);
/// The first of `helperFolders` that holds `name`; beside the executable when none does, so a failure to
/// start it names that place.
QString helperPath(const QString& executableFolder, const QString& name);
/// The data folder: icons, desktop entry and metainfo below it as in share/ of an install.
QString dataFolder(const QString& executableFolder);

/// The folder of the running executable.
QString executableFolder();

} // namespace InstallLayout

} // namespace wren
