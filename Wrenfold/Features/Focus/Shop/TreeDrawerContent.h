#pragma once

#include "WrenCore/Focus/TreeShop.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QList>
#include <QSet>
#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QVBoxLayout;

namespace wren {

class LegendaryCard;
class TreeCard;

/// The drawer's grid for one tab: the tab's plants as small cards, four to a row and centred (a short last row
/// takes the first columns), then 12 below each legendary species as a wide card. Each card's status comes from
/// `TreeShop::status`; a click on any card is passed on through `tapped`, whatever its status.
class TreeDrawerContent final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gridSpacing = 10;
    static constexpr int legendarySpacing = 12;

    explicit TreeDrawerContent(QWidget* parent = nullptr);

    /// Builds the cards afresh for these values.
    void setContent(const QSet<TreeSpecies>& owned, TreeSpecies selected, qint64 balance, TreeShop::Tab tab);

    const QList<TreeCard*>& cards() const { return m_cards; }
    const QList<LegendaryCard*>& legendaryCards() const { return m_legendary; }
    /// The card of `species` among the shown ones, or null.
    QAbstractButton* card(TreeSpecies species) const;
    QGridLayout& grid() const { return *m_grid; }

Q_SIGNALS:
    void tapped(wren::TreeSpecies species);

private:
    QVBoxLayout* m_layout;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
    QList<TreeCard*> m_cards;
    QList<LegendaryCard*> m_legendary;
};

} // namespace wren
