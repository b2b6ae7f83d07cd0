/*
 * Paints the tray icon at any requested size by laying a symbol and a badge text into one centred
 * square. `pixmap` only wraps a transparent canvas around `paint`, so both routes give the same
 * picture. The three values are fixed at construction, so a new badge text means a new engine.
 */
#include "Features/MenuBar/TrayIconEngine.h"

#include "Features/MenuBar/TrayBadge.h"
#include "Features/Shared/SymbolIcon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace wren {

TrayIconEngine::TrayIconEngine(QString symbol, QString badge, bool dark)
    : m_symbol(std::move(symbol)), m_badge(std::move(badge)), m_dark(dark)
{
}

QIcon TrayIconEngine::icon(const QString& symbol, const QString& badge, bool dark)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new TrayIconEngine(symbol, badge, dark));
}

void TrayIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // Trays give square slots: the symbol keeps the upper left, the digits take the wider lower right and may
    // overlap the symbol's corner, where their outline keeps them apart.
    const QRectF box(rect);
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // In a 22 by 22 slot the symbol's side is 13.64, widened to 14 whole pixels.
    const QRect symbolRect = QRectF(square.topLeft(), QSizeF(side * 0.62, side * 0.62)).toAlignedRect();
    // Only the symbol follows `mode` and `state`; the badge does not.
    SymbolIcon::icon(m_symbol).paint(painter, symbolRect, Qt::AlignCenter, mode, state);
    paintTrayBadge(*painter, QRectF(square.left() + side * 0.2, square.top() + side * 0.42, side * 0.8, side * 0.58),
                   m_badge, m_dark);
}

QPixmap TrayIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    // A new QPixmap starts with undefined pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QIconEngine* TrayIconEngine::clone() const
{
    return new TrayIconEngine(m_symbol, m_badge, m_dark);
}

QList<QSize> TrayIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(44, 44), QSize(48, 48)};
}

QString TrayIconEngine::key() const
{
    return QStringLiteral("wrenfold-tray");
}

} // namespace wren
