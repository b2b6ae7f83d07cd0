#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren::GnomeShellExtension {

/// "wrenfold@app.wrenfold".
QString uuid();

/// Where GNOME Shell finds the user's copy: `$XDG_DATA_HOME` (else ~/.local/share) + "/gnome-shell/extensions/"
/// and the uuid.
QString installFolder(const QProcessEnvironment& environment);

/// Writes the extension's files into `folder` (made when missing; older files of ours replaced, each written
/// whole or not at all). The error text when a file cannot be written.
std::optional<QString> install(const QString& folder);

/// The program and arguments that enable it: `gnome-extensions enable <uuid>`. GNOME Shell on Wayland loads a
/// newly installed extension only at the next login.
QStringList enableCommand();

} // namespace wren::GnomeShellExtension
