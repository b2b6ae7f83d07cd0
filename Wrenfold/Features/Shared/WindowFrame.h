#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace wren::WindowFrame {

/// The frame a window manager puts around a window before it has framed one of ours: a title bar above.
inline constexpr QMargins assumed{0, 32, 0, 0};

/// The frame the window manager drew around the top-level `window` (title bar and borders), from its outer and
/// inner rectangles; null margins before it is framed.
QMargins margins(const QWidget& window);

/// The largest inner size `window` can take with its frame (its own, else `assumed`) inside the free area of its
/// screen, panels left out: a scaled laptop screen (150 % on 1366 × 768 leaves 911 × 512) is smaller than some
/// of our windows' sizes at 96 dpi, which then give way rather than run off the screen. At a fractional scale
/// it keeps a logical pixel more clear of each edge, for Qt's rounding; `keepInside` does the same.
QSize room(const QWidget& window);

/// Brings the top-level `window`'s frame inside the free area of its screen: a window larger than the area
/// shrinks (not below its minimum size), then moves as little as needed. A window manager frames a window
/// otherwise than `assumed`, and a window placed for the assumed frame could end below a short screen.
void keepInside(QWidget& window);

} // namespace wren::WindowFrame
