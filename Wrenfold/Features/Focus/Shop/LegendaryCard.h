#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QAbstractButton>

namespace wren {

/// The wide card of a legendary species, as wide as the grid's column, painted without child widgets (see
/// `paintLegendaryCard`); its height follows its width, since the description wraps. A click reports the species
/// through `clicked`. Its accessible name is "Legendary " and the card's spoken text.
class LegendaryCard final : public QAbstractButton
{
    Q_OBJECT

public:
    LegendaryCard(TreeSpecies species, const TreeShop::Status& status, QWidget* parent = nullptr);

    TreeSpecies species() const { return m_species; }
    const TreeShop::Status& status() const { return m_status; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TreeSpecies m_species;
    TreeShop::Status m_status;
};

} // namespace wren
