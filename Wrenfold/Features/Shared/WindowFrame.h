#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace wren::WindowFrame {

/// The frame a window manager puts around a window before it has framed one of ours: a title bar above.
inline constexpr QMargins assumed{0, 32, 0, 0};

/// The frame the window manager drew around the top-level `window` (title bar and borders), from its outer and
/// inner rectangles; null margins before it is framed.
QMargins margins(const QWidget& window);

/// The screen that holds most of `window`'s frame now, else the one Qt gives it, else the primary screen. Right
/// after the student or the desktop moved a window onto another screen, Qt still names the old one.
QScreen* screenOf(const QWidget& window);

/// The largest inner size `window` can take with its frame (its own, else `assumed`; none for a frameless one)
/// inside the free area of its screen, panels left out: a scaled laptop screen (150 % on 1366 × 768 leaves
/// 911 × 512) is smaller than some of our windows' sizes at 96 dpi, which then give way rather than run off the
/// screen. At a fractional scale it keeps a logical pixel more clear of each edge, for Qt's rounding; `keepInside`
/// does the same.
QSize room(const QWidget& window);

/// The inner rectangle `inner`, with `frame` around it, inside `area`: larger than the area, it shrinks (not below
/// `minimum`), then it moves as little as needed.
QRect keptInside(QRect inner, const QMargins& frame, const QRect& area, QSize minimum = {});

/// Brings the top-level `window`'s frame inside the free area of the screen it is on now (`screenOf`). A window
/// manager frames a window otherwise than `assumed`, and a window placed for the assumed frame could end below a
/// short screen. Gives the inner rectangle the window was given, or keeps.
QRect keepInside(QWidget& window);

/// As above, inside the free area of `area` (a screen's, for a window not yet shown there).
QRect keepInside(QWidget& window, const QRect& area);

} // namespace wren::WindowFrame
