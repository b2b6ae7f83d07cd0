/*
 * Turns raw X11 property values into lists, names and a yes or no, working only on the values
 * passed in, with no request to the X server and no shared state.
 */
#include "Platform/X11WindowList.h"

#include <cstring>

namespace wren::X11WindowList {

QList<quint32> items32(const void* value, int byteLength, int format)
{
    QList<quint32> items;
    if (value == nullptr || format != 32 || byteLength < 4)
        return items;
    // Whole items only: 10 bytes give 2 items, and the last 2 bytes are left out.
    const int count = byteLength / 4;
    items.reserve(count);
    const auto* bytes = static_cast<const char*>(value);
    for (int i = 0; i < count; ++i) {
        quint32 item = 0;
        // Copied rather than read through a cast, since `value` need not be aligned for a quint32.
        std::memcpy(&item, bytes + 4 * i, sizeof item);
        items << item;
    }
    return items;
}

std::pair<std::optional<QString>, std::optional<QString>> wmClass(const QByteArray& raw)
{
    // For "term", NUL, "Term", NUL the first NUL is at 4, and the class starts at 5 and ends at
    // the next NUL. With no NUL at all, the whole text is the instance and the class is absent.
    const qsizetype end = raw.indexOf('\0');
    const QByteArray instance = end < 0 ? raw : raw.left(end);
    QByteArray name;
    if (end >= 0) {
        name = raw.mid(end + 1);
        if (const qsizetype nameEnd = name.indexOf('\0'); nameEnd >= 0)
            name.truncate(nameEnd);
    }
    const auto text = [](const QByteArray& part) -> std::optional<QString> {
        if (part.isEmpty())
            return std::nullopt;
        return QString::fromUtf8(part);
    };
    return {text(instance), text(name)};
}

bool isTaskbarWindow(const QList<quint32>& types, const QList<quint32>& states, quint32 normalType,
                     quint32 skipTaskbarState)
{
    // The first type a window lists is the one it prefers; later ones are fallbacks for older managers.
    if (!types.isEmpty() && types.first() != normalType)
        return false;
    return !states.contains(skipTaskbarState);
}

} // namespace wren::X11WindowList
