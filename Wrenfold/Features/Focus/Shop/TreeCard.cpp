#include "Features/Focus/Shop/TreeCard.h"

#include "Features/Focus/Shop/CardText.h"
#include "Features/Focus/Shop/ShopCardPainting.h"

#include <QPainter>

namespace wren {

TreeCard::TreeCard(TreeSpecies species, const TreeShop::Status& status, QWidget* parent)
    : QAbstractButton(parent), m_species(species), m_status(status)
{
    setObjectName(QStringLiteral("card-") + toString(species));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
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
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), ShopCard::cornerRadius - 3,
                                ShopCard::cornerRadius - 3);
    }
}

} // namespace wren
