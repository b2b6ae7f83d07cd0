#pragma once

#include <QString>

namespace wren::ShortcutWarning {

/// Why the capture shortcut `label` does nothing. In an X11 session another client holds the combination; in
/// other sessions no client can grab keys at all, so blaming another app would mislead.
QString text(const QString& label, bool isX11);

} // namespace wren::ShortcutWarning
