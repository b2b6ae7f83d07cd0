#include "Features/Shared/WindowFrame.h"

#include <QWidget>

namespace wren::WindowFrame {

QMargins margins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace wren::WindowFrame
