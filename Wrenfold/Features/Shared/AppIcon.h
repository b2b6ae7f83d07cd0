#pragma once

#include <QIcon>
#include <QString>

namespace wren::AppIcon {

/// The icon's name in the icon theme, the desktop entry's Icon and the notifications' app_icon.
QString themeName();

/// The PNGs of an icon theme folder laid out as hicolor ("<n>x<n>/apps/<name>.png"), one per size found; a null
/// icon when there are none.
QIcon fromFolder(const QString& themeFolder);

/// The window's icon: the icon theme's (an install puts it into hicolor), else the PNGs in
/// share/icons/hicolor found from the executable, which the build folder has too.
QIcon icon();

} // namespace wren::AppIcon
