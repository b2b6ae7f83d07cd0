/*
 * Shows one species as a small painted button, with the keyboard focus ring on top and a spoken
 * name for screen readers.
 */
#include "Features/Focus/Shop/TreeCard.h"

#include "Features/Focus/Shop/CardText.h"
#include "Features/Focus/Shop/ShopCardPainting.h"

#include <QPainter>

namespace wren {

// The status is a snapshot: painting and the accessible name both use it, and a changed one needs
// a new card.
TreeCard::TreeCard(TreeSpecies species, const TreeShop::Status& status, QWidget* parent)
    : QAbstractButton(parent), m_species(species), m_status(status)
{
    setObjectName(QStringLiteral("card-") + toString(species));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the card, but a click doesn't move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(CardText::spoken(speciesName(species), status, false));
}

QSize TreeCard::sizeHint() const
{
    return ShopCard::smallSize.toSize();
}

void TreeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTreeCard(painter, QRectF(rect()), ShopCardParams{m_species, m_status, palette(), font()});
    if (hasFocus())
        paintCardFocusRing(painter, QRectF(rect()), palette());
}

} // namespace wren
