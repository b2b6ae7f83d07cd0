#pragma once

#include <QIcon>
#include <QString>

namespace wren::AppIcon {

/// The icon's name in the icon theme, the desktop entry's Icon and the notifications' app_icon.
QString themeName();

/// The largest side the window's icon carries. Title bars, panels and switchers draw it at up to 64 points on a
/// screen of scale 2, and the menus take their larger icons from the icon theme by name; every size a window's icon
/// has is decoded at launch and copied into each window's properties (the 512 px one alone is a megabyte).
constexpr int largestWindowIconSide = 128;

/// The PNGs of an icon theme folder laid out as hicolor ("<n>x<n>/apps/<name>.png"), one per size found up to
/// `largestSide`; a null icon when there are none.
QIcon fromFolder(const QString& themeFolder, int largestSide = largestWindowIconSide);

/// The window's icon: the PNGs in share/icons/hicolor found from the executable (an install puts them there and
/// into the icon theme; the build folder has them too), else the icon theme's. The folder comes first so that a
/// launch does not wait for the icon theme's index to be read.
QIcon icon();

} // namespace wren::AppIcon
