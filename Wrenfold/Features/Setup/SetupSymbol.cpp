/*
 * Holds a symbol's name and a colour function, and calls that function only while painting, with
 * the palette of that moment.
 */
#include "Features/Setup/SetupSymbol.h"

#include "Features/Shared/SymbolIcon.h"

#include <QPainter>

namespace wren {

SetupSymbol::SetupSymbol(QString symbol, int size, Color color, QWidget* parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_color(std::move(color))
{
    setFixedSize(size, size);
    // Clicks on the symbol reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SetupSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolIcon::paint(painter, QRectF(rect()), m_symbol, m_color(palette()));
}

} // namespace wren
