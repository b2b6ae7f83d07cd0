#include "Features/Focus/Art/RuneShape.h"

namespace wren::RuneShape {

QPainterPath runePath(int kind, const QRectF& rect)
{
    const auto at = [&rect](double a, double b) {
        return QPointF(rect.left() + a * rect.width(), rect.top() + b * rect.height());
    };
    QPainterPath path;
    switch (runeGlyph(kind)) {
    case 0: // a stave with two branches rising to the right
        path.moveTo(at(0.5, 0));
        path.lineTo(at(0.5, 1));
        path.moveTo(at(0.5, 0.3));
        path.lineTo(at(0.95, 0));
        path.moveTo(at(0.5, 0.65));
        path.lineTo(at(0.95, 0.35));
        break;
    case 1: // a diamond with a vertical bar inside
        path.moveTo(at(0.5, 0));
        path.lineTo(at(0.95, 0.5));
        path.lineTo(at(0.5, 1));
        path.lineTo(at(0.05, 0.5));
        path.closeSubpath();
        path.moveTo(at(0.5, 0.2));
        path.lineTo(at(0.5, 0.8));
        break;
    case 2: // a zigzag like the letter N
        path.moveTo(at(0.1, 1));
        path.lineTo(at(0.1, 0));
        path.lineTo(at(0.9, 1));
        path.lineTo(at(0.9, 0));
        break;
    case 3: // a loop on a stem
        path.addEllipse(QRectF(at(0.15, 0), at(0.85, 0.55)));
        path.moveTo(at(0.5, 0.55));
        path.lineTo(at(0.5, 1));
        break;
    default: // a triangle with a crossbar
        path.moveTo(at(0.5, 0));
        path.lineTo(at(0.95, 0.85));
        path.lineTo(at(0.05, 0.85));
        path.closeSubpath();
        path.moveTo(at(0.2, 0.55));
        path.lineTo(at(0.8, 0.55));
        break;
    }
    return path;
}

} // namespace wren::RuneShape
