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

/// The extension's two forms: an ES module for GNOME Shell 45 and later, the older form (imports, `init()`) for
/// 42 to 44. Neither loads in the other's versions.
enum class Variant {
    modules,
    legacy,
};

/// The form for GNOME Shell's `ShellVersion` ("43.9", "46.beta"); none below 42 or for a version that does not
/// read as one.
std::optional<Variant> variantFor(const QString& shellVersion);

/// GNOME Shell's version from its `ShellVersion` property (org.gnome.Shell, /org/gnome/Shell) on the session bus
/// at `busAddress` (the session bus when empty); empty when no shell answers. Blocks up to two seconds: call it
/// off the main thread.
QString readShellVersion(const QString& busAddress = {});

/// Writes the files of `variant` into `folder` (made when missing; older files of ours replaced, each written
/// whole or not at all). The error text when a file cannot be written.
std::optional<QString> install(const QString& folder, Variant variant = Variant::modules);

/// The program and arguments that enable it: `gnome-extensions enable <uuid>`. GNOME Shell on Wayland loads a
/// newly installed extension only at the next login.
QStringList enableCommand();

} // namespace wren::GnomeShellExtension
