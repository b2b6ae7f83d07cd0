#pragma once

#include <QMargins>

class QWidget;

namespace wren::WindowFrame {

/// The frame the window manager drew around the top-level `window` (title bar and borders), from its outer and
/// inner rectangles; null margins before it is framed.
QMargins margins(const QWidget& window);

} // namespace wren::WindowFrame
