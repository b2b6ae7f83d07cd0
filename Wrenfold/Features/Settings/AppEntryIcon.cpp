#include "Features/Settings/AppEntryIcon.h"

#include "Features/Shared/SymbolIcon.h"

#include <QFileInfo>

namespace wren::AppEntryIcon {

QIcon icon(const std::optional<QString>& entryIcon, const QString& fallbackSymbol)
{
    if (entryIcon) {
        // A path to nothing would make an icon that draws nothing: only a file there counts.
        const bool isPath = QFileInfo(*entryIcon).isAbsolute();
        const QIcon found =
            isPath ? (QFileInfo(*entryIcon).isFile() ? QIcon(*entryIcon) : QIcon()) : QIcon::fromTheme(*entryIcon);
        if (!found.isNull())
            return found;
    }
    return SymbolIcon::icon(fallbackSymbol);
}

} // namespace wren::AppEntryIcon
