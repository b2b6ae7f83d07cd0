#pragma once

#include <QString>

namespace wren::ShortcutWarning {

/// Why the capture shortcut `label` does nothing. `taken`: the desktop said another program (or the desktop
/// itself) holds the keys: an X11 grab refused, KDE's shortcuts service answering with no keys, GNOME's own
/// keybindings. Otherwise no client can grab keys at all here, so blaming another app would mislead.
QString text(const QString& label, bool taken);

} // namespace wren::ShortcutWarning
