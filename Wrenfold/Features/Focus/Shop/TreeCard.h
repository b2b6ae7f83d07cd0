#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QAbstractButton>

namespace wren {

/// A small shop card, 82 × 112, painted without child widgets (see `paintTreeCard`). A click reports the
/// species through `clicked`; the drawer decides what it means. Its accessible name is the card's spoken text.
class TreeCard final : public QAbstractButton
{
    Q_OBJECT

public:
    TreeCard(TreeSpecies species, const TreeShop::Status& status, QWidget* parent = nullptr);

    TreeSpecies species() const { return m_species; }
    const TreeShop::Status& status() const { return m_status; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TreeSpecies m_species;
    TreeShop::Status m_status;
};

} // namespace wren
