/*
 * Wraps the legendary card's painting in a button that can be clicked and reached with the Tab
 * key. Its size hints and its painting build the same parameters from the current species, status,
 * palette and font, so the height given to a layout matches what is painted at that width.
 */
#include "Features/Focus/Shop/LegendaryCard.h"

#include "Features/Focus/Shop/CardText.h"
#include "Features/Focus/Shop/ShopCardPainting.h"

#include <QPainter>

#include <cmath>

namespace wren {

namespace {

constexpr int kLegendaryCardIdealWidth = 358; // four small cards and their gaps
constexpr int kLegendaryCardMinimumWidth = 220;

} // namespace

LegendaryCard::LegendaryCard(TreeSpecies species, const TreeShop::Status& status, QWidget* parent)
    : QAbstractButton(parent), m_species(species), m_status(status)
{
    setObjectName(QStringLiteral("card-") + toString(species));
    // The width grows with the column, while the height stays at what the hint or `heightForWidth`
    // gives.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(CardText::spoken(speciesName(species), status, true));
}

QSize LegendaryCard::sizeHint() const
{
    return {kLegendaryCardIdealWidth, heightForWidth(kLegendaryCardIdealWidth)};
}

QSize LegendaryCard::minimumSizeHint() const
{
    return {kLegendaryCardMinimumWidth, heightForWidth(kLegendaryCardMinimumWidth)};
}

int LegendaryCard::heightForWidth(int width) const
{
    // Rounded up, because a widget's height is whole and rounding down could cut the last line.
    return static_cast<int>(
        std::ceil(ShopCard::legendaryHeight(width, ShopCardParams{m_species, m_status, palette(), font()})));
}

void LegendaryCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLegendaryCard(painter, QRectF(rect()), ShopCardParams{m_species, m_status, palette(), font()});
    // Drawn after the card so that the ring lies on top of its fill.
    if (hasFocus())
        paintCardFocusRing(painter, QRectF(rect()), palette());
}

} // namespace wren
