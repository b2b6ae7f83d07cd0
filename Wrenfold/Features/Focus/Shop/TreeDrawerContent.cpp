/*
 * Lays out the cards of one tab, small ones in a grid and wide ones in a column below, and reports
 * a click on any of them as `tapped` with its species. `setContent` discards all the cards and
 * builds new ones from the values it is given, so no card is updated in place. The column ends in
 * a stretch that has to stay last.
 */
#include "Features/Focus/Shop/TreeDrawerContent.h"

#include "Features/Focus/Shop/LegendaryCard.h"
#include "Features/Focus/Shop/ShopRows.h"
#include "Features/Focus/Shop/TreeCard.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace wren {

TreeDrawerContent::TreeDrawerContent(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_gridHost(new QWidget(this)),
      m_grid(new QGridLayout(m_gridHost))
{
    setObjectName(QStringLiteral("treeDrawerContent"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(legendarySpacing);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(gridSpacing);
    // Ties the host to the grid's own size, so it follows as cards come and go and the spacing
    // doesn't spread across a wider drawer.
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_gridHost, 0, Qt::AlignHCenter);
    m_layout->addStretch(1);
}

void TreeDrawerContent::setContent(const QSet<TreeSpecies>& owned, TreeSpecies selected, qint64 balance,
                                   TreeShop::Tab tab)
{
    // A card's own click may have led here: the old cards leave the layout now and are deleted later.
    const auto retire = [this](QWidget* card) {
        // A card is in just one of the two layouts; removing it from the other does nothing.
        m_layout->removeWidget(card);
        m_grid->removeWidget(card);
        card->hide();
        card->deleteLater();
    };
    for (TreeCard* card : std::as_const(m_cards))
        retire(card);
    for (LegendaryCard* card : std::as_const(m_legendary))
        retire(card);
    // Emptied at once, so that `card` can't return one that is waiting for its deletion.
    m_cards.clear();
    m_legendary.clear();

    const QList<TreeSpecies> plants = TreeShop::plants(tab);
    const QList<int> rows = shopRows(plants.size());
    qsizetype index = 0;
    for (int row = 0; row < rows.size(); ++row) {
        // `index` runs on across the rows: with rows of 3 and 2, plants 0 to 2 fill the first and
        // 3 and 4 the second. The row lengths must not add up to more than there are plants.
        for (int column = 0; column < rows[row]; ++column, ++index) {
            const TreeSpecies species = plants[index];
            auto* card = new TreeCard(species, TreeShop::status(species, owned, selected, balance), m_gridHost);
            connect(card, &QAbstractButton::clicked, this, [this, species] { Q_EMIT tapped(species); });
            m_grid->addWidget(card, row, column);
            card->show(); // now, not after the layout's queued show: the next frame has it
            m_cards.append(card);
        }
    }
    // Hidden when empty, so the layout leaves no spacing above the wide cards.
    m_gridHost->setVisible(!m_cards.isEmpty());

    // The wide cards go between the grid and the closing stretch.
    for (const TreeSpecies species : TreeShop::legendary(tab)) {
        auto* card = new LegendaryCard(species, TreeShop::status(species, owned, selected, balance), this);
        connect(card, &QAbstractButton::clicked, this, [this, species] { Q_EMIT tapped(species); });
        // The last index is the stretch's: 1 for the first wide card, after the grid, then 2 for
        // the next, which keeps them in order.
        m_layout->insertWidget(m_layout->count() - 1, card);
        card->show();
        m_legendary.append(card);
    }
}

// Null for a species that isn't in the tab shown. The pointer is good only until the next
// `setContent`.
QAbstractButton* TreeDrawerContent::card(TreeSpecies species) const
{
    for (TreeCard* card : m_cards) {
        if (card->species() == species)
            return card;
    }
    for (LegendaryCard* card : m_legendary) {
        if (card->species() == species)
            return card;
    }
    return nullptr;
}

} // namespace wren
