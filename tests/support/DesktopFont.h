#pragma once

#include "support/TestFont.h"

#include <QApplication>
#include <QFont>

namespace wren::test {

/// The application font at `points` for as long as it lives, as a desktop set to a larger size gives it (GNOME's
/// and Plasma's usual 11 and 12 pt), in `family` (the tests' own DejaVu Sans unless said: Plasma's Noto Sans,
/// GNOME's Cantarell); the font before comes back after. Views made meanwhile take their text styles from it.
class DesktopFont
{
public:
    explicit DesktopFont(double points, const QString& family = testFontFamily) : m_before(QApplication::font())
    {
        QFont font(family);
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_before); }

    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont m_before;
};

} // namespace wren::test
