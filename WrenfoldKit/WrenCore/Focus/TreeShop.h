#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Focus/PlantKind.h"
#include "WrenCore/Focus/TreeShopStatus.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace wren::TreeShop {

/// The shop drawer's tabs, in tab order.
enum class Tab {
    trees,
    flowers,
    fruitVeg,
    animals,
};

inline constexpr std::array<Tab, 4> allTabs = {Tab::trees, Tab::flowers, Tab::fruitVeg, Tab::animals};

/// The raw value and id: "trees", "flowers", "fruitVeg", "animals".
QString toString(Tab tab);
/// "Trees", "Flowers", "Fruit & Veg", "Animals".
QString title(Tab tab);
/// The plant kinds the tab shows (the grouping of `shopTabs()`).
QList<PlantKind> kinds(Tab tab);
/// The tab's species without the legendary ones, in species order; shown as cards.
QList<TreeSpecies> plants(Tab tab);
/// The tab's legendary species, in species order; shown as wide cards.
QList<TreeSpecies> legendary(Tab tab);
/// The tabs, in order, that show any species.
QList<Tab> available();
/// The first tab whose kinds hold the species' kind; every species has exactly one.
Tab tabFor(TreeSpecies species);

/// Every species that is not legendary, in species order.
QList<TreeSpecies> regularTrees();
/// Every legendary species.
QList<TreeSpecies> legendaryTrees();

/// Ownership first, so an owned species never shows a price; otherwise buyable when the balance covers the price.
Status status(TreeSpecies species, const QSet<TreeSpecies>& owned, TreeSpecies selected, qint64 balance);

/// The purchase dialogue's title: "Buy Ancient Elder for 5,000 coins?". Counts follow the locale's grouping.
QString purchaseTitle(TreeSpecies species, const QLocale& locale = QLocale());
/// The purchase dialogue's message with the coins left after buying.
QString purchaseMessage(TreeSpecies species, qint64 balance, const QLocale& locale = QLocale());
/// Shown when a species needs `missing` more coins.
QString shortfallMessage(TreeSpecies species, qint64 missing, const QLocale& locale = QLocale());

} // namespace wren::TreeShop

namespace wren {

/// Exact raw values only; the titles ("Fruit & Veg") give none.
template<>
std::optional<TreeShop::Tab> fromString<TreeShop::Tab>(QStringView raw);

} // namespace wren
