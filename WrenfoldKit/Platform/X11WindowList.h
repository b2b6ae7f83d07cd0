#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace wren::X11WindowList {

/// The 32-bit items of a property value (a window list, an atom list); `value` null or `format` other than 32
/// gives none, and a trailing part shorter than an item is ignored. Other programs write these properties, so
/// nothing is assumed about their length.
QList<quint32> items32(const void* value, int byteLength, int format);

/// WM_CLASS's instance and class names: two NUL-terminated strings, though the last terminator may be missing;
/// an empty part is absent.
std::pair<std::optional<QString>, std::optional<QString>> wmClass(const QByteArray& raw);

/// Whether a window belongs in a taskbar: its `_NET_WM_WINDOW_TYPE` is absent or lists NORMAL first, and its
/// `_NET_WM_STATE` lacks SKIP_TASKBAR.
bool isTaskbarWindow(const QList<quint32>& types, const QList<quint32>& states, quint32 normalType,
                     quint32 skipTaskbarState);

} // namespace wren::X11WindowList
