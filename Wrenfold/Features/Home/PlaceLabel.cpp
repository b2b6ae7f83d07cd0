/*
 * Shows a place as an elided text with a symbol painted in the left margin. The layout keeps that
 * margin free and paintEvent() fills it; both take the symbol's size from the font height, so they
 * have to change together.
 */
#include "Features/Home/PlaceLabel.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace wren {

namespace {

int placeSymbolSide(const QWidget& widget)
{
    return QFontMetrics(widget.font()).height();
}

} // namespace

PlaceLabel::PlaceLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(new ElidedLabel(text, this))
{
    auto* row = new QHBoxLayout(this);
    // The symbol's side plus a gap of 3: a font 16 high puts the text at 19.
    row->setContentsMargins(placeSymbolSide(*this) + 3, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_text, 1);
    // Worked out again from each new palette: a desktop switching light and dark while the program runs.
    AppliedTextColors::shared().keep(*m_text, UiColor::secondary);
    setAccessibleName(text);
}

QString PlaceLabel::text() const
{
    return m_text->text();
}

void PlaceLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int side = placeSymbolSide(*this);
    // Centred vertically: a side of 16 in a height of 20 starts at 2.
    SymbolIcon::paint(painter, QRectF(0, (height() - side) / 2.0, side, side), u"mappin", UiColor::secondary(palette()));
}

void PlaceLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Painting picks up the new font by itself, but the margin does not; a larger symbol would run
    // into the text.
    if (event->type() == QEvent::FontChange)
        layout()->setContentsMargins(placeSymbolSide(*this) + 3, 0, 0, 0);
}

} // namespace wren
