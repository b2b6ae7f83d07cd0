#pragma once

#include "support/DesktopFont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QString>

#include <array>
#include <ostream>
#include <string>

namespace wren::test {

/// One desktop's font: the family and its size in points.
struct DesktopFontCase
{
    const char* name;
    const char* family;
    double points;
};

/// The fonts students' desktops give every screen: DejaVu Sans (fontconfig's default without the Noto fonts), Noto
/// Sans (Plasma's, and fontconfig's default wherever it is installed: its lines are a fifth taller) and Cantarell
/// (GNOME's), at 9 pt (Qt's own size), 10 (Plasma's), 11 (GNOME's) and 12 pt.
inline constexpr std::array<DesktopFontCase, 12> desktopFonts{{
    {"DejaVuSans9", "DejaVu Sans", 9},
    {"DejaVuSans10", "DejaVu Sans", 10},
    {"DejaVuSans11", "DejaVu Sans", 11},
    {"DejaVuSans12", "DejaVu Sans", 12},
    {"NotoSans9", "Noto Sans", 9},
    {"NotoSans10", "Noto Sans", 10},
    {"NotoSans11", "Noto Sans", 11},
    {"NotoSans12", "Noto Sans", 12},
    {"Cantarell9", "Cantarell", 9},
    {"Cantarell10", "Cantarell", 10},
    {"Cantarell11", "Cantarell", 11},
    {"Cantarell12", "Cantarell", 12},
}};

/// The row in a failure's name: "Noto Sans 11 pt".
inline void PrintTo(const DesktopFontCase& row, std::ostream* os)
{
    *os << row.family << ' ' << row.points << " pt";
}

/// Names the rows of a table over `desktopFonts`.
inline std::string desktopFontName(const ::testing::TestParamInfo<DesktopFontCase>& info)
{
    return info.param.name;
}

/// Whether fontconfig has `family` itself, not a stand-in for it.
inline bool hasFontFamily(const char* family)
{
    return QFontDatabase::families().contains(QString::fromLatin1(family), Qt::CaseInsensitive);
}

} // namespace wren::test

/// Makes `row`'s font the application font for the rest of the scope, or skips the test where the machine lacks
/// it (script/bootstrap test installs them all).
#define WREN_USE_DESKTOP_FONT(row)                                                                                     \
    if (!::wren::test::hasFontFamily((row).family))                                                                    \
        GTEST_SKIP() << (row).family                                                                                   \
                     << " is not installed here: script/bootstrap test installs it (fonts-noto-core, "                 \
                        "fonts-cantarell).";                                                                           \
    const ::wren::test::DesktopFont desktopFontInUse((row).points, QString::fromLatin1((row).family))
