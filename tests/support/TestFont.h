#pragma once

#include <QFont>
#include <QString>

namespace wren::test {

/// The desktop font every test starts with, whatever the machine's fontconfig makes of "Sans Serif" (Noto Sans
/// once the Noto fonts are installed, whose lines are a fifth taller): DejaVu Sans, which the bootstrap installs,
/// at Qt's own 9 pt. Tests that measure text at another font say which (`DesktopFont`).
inline const QString testFontFamily = QStringLiteral("DejaVu Sans");
inline constexpr double testFontPoints = 9;

inline QFont testFont()
{
    QFont font(testFontFamily);
    font.setPointSizeF(testFontPoints);
    return font;
}

} // namespace wren::test
