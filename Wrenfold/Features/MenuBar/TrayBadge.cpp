#include "Features/MenuBar/TrayBadge.h"

#include "WrenCore/TextRules.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace wren {

QString TrayBadge::text(double remainingSeconds)
{
    const qint64 total = std::max<qint64>(TextRules::saturatingInt64(std::ceil(remainingSeconds)), 0);
    const qint64 minutes = total / 60;
    if (minutes < 1)
        return QStringLiteral("<1");
    if (minutes >= 60)
        return QString::number(minutes / 60) + u'h';
    return QString::number(minutes);
}

void paintTrayBadge(QPainter& painter, const QRectF& rect, const QString& text, bool dark)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    // Laid out once at a large size, then scaled into the box: the digits fill it at every icon size.
    QFont font;
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return;
    const double outline = std::max(1.0, rect.height() / 8);
    const QRectF room = rect.adjusted(outline, outline, -outline, -outline);
    const double scale = std::min(room.width() / bounds.width(), room.height() / bounds.height());
    if (scale <= 0)
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(room.right() - bounds.right() * scale, room.bottom() - bounds.bottom() * scale);
    painter.scale(scale, scale);
    const QColor ink = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    const QColor halo = dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // The outline is a stroke under the fill, twice as wide as it shows.
    QPen pen(halo, 2 * outline / scale);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
    painter.fillPath(path, ink);
    painter.restore();
}

} // namespace wren
