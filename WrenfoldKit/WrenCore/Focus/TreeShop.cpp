/*
 * Sorts the species into shop tabs, judges what a balance can buy and words the purchase texts. It
 * keeps no state: the owned species, the selection and the balance come from the caller, and no
 * coins are spent here. A tab's contents run from its plant kinds through speciesOf to filtered,
 * which separates regular from legendary, so plants and legendary together make up the whole tab.
 */
#include "WrenCore/Focus/TreeShop.h"

#include <limits>
#include <span>

namespace wren::TreeShop {

namespace {

// Calling this with false and with true splits a list without loss or overlap, and each part keeps
// the input order.
QList<TreeSpecies> filtered(const QList<TreeSpecies>& species, bool wantLegendary)
{
    QList<TreeSpecies> result;
    for (TreeSpecies s : species) {
        if (isLegendary(s) == wantLegendary)
            result.append(s);
    }
    return result;
}

QList<TreeSpecies> speciesOf(Tab tab)
{
    const QList<PlantKind> tabKinds = kinds(tab);
    // The span borrows the storage of `tabKinds`, so the list has to be a named local that lives
    // until plantsOf returns.
    return plantsOf(std::span<const PlantKind>(tabKinds.constData(), static_cast<size_t>(tabKinds.size())));
}

QList<TreeSpecies> allSpecies()
{
    return QList<TreeSpecies>(allTreeSpecies.begin(), allTreeSpecies.end());
}

} // namespace

QString toString(Tab tab)
{
    switch (tab) {
    case Tab::trees:
        return QStringLiteral("trees");
    case Tab::flowers:
        return QStringLiteral("flowers");
    case Tab::fruitVeg:
        return QStringLiteral("fruitVeg");
    case Tab::animals:
        return QStringLiteral("animals");
    }
    return {};
}

QString title(Tab tab)
{
    switch (tab) {
    case Tab::trees:
        return QStringLiteral("Trees");
    case Tab::flowers:
        return QStringLiteral("Flowers");
    case Tab::fruitVeg:
        return QStringLiteral("Fruit & Veg");
    case Tab::animals:
        return QStringLiteral("Animals");
    }
    return {};
}

QList<PlantKind> kinds(Tab tab)
{
    // The tab's numeric value is the index into shopTabs(), so the two must keep the same order.
    // value() gives an empty list for an index out of range.
    return shopTabs().value(static_cast<qsizetype>(tab));
}

QList<TreeSpecies> plants(Tab tab)
{
    return filtered(speciesOf(tab), false);
}

QList<TreeSpecies> legendary(Tab tab)
{
    return filtered(speciesOf(tab), true);
}

QList<Tab> available()
{
    QList<Tab> result;
    for (Tab tab : allTabs) {
        // Legendary species count as well, so a tab that holds nothing else is still offered.
        if (!speciesOf(tab).isEmpty())
            result.append(tab);
    }
    return result;
}

Tab tabFor(TreeSpecies species)
{
    for (Tab tab : allTabs) {
        if (kinds(tab).contains(speciesKind(species)))
            return tab;
    }
    // Unreachable while the tabs cover every kind.
    return Tab::trees;
}

QList<TreeSpecies> regularTrees()
{
    return filtered(allSpecies(), false);
}

QList<TreeSpecies> legendaryTrees()
{
    return filtered(allSpecies(), true);
}

Status status(TreeSpecies species, const QSet<TreeSpecies>& owned, TreeSpecies selected, qint64 balance)
{
    // Ownership comes first: an owned species is never given a price, and `selected` has no effect
    // for one that is not owned.
    if (owned.contains(species))
        return species == selected ? Status::selected() : Status::owned();
    const qint64 price = speciesPrice(species);
    // An exact balance is enough: at a price of 500, a balance of 500 buys, while 320 goes on to
    // report 180 missing.
    if (balance >= price)
        return Status::buyable(price);
    // A damaged balance can be far below zero; saturate rather than overflow.
    qint64 missing = 0;
    if (__builtin_sub_overflow(price, balance, &missing))
        missing = std::numeric_limits<qint64>::max();
    return Status::needsCoins(price, missing);
}

QString purchaseTitle(TreeSpecies species, const QLocale& locale)
{
    // Only the number follows `locale`; the words around it are fixed English.
    return QStringLiteral("Buy ") + speciesName(species) + QStringLiteral(" for ") +
           locale.toString(speciesPrice(species)) + QStringLiteral(" coins?");
}

QString purchaseMessage(TreeSpecies species, qint64 balance, const QLocale& locale)
{
    qint64 left = 0;
    // With a price of zero or more, the subtraction can overflow only downward, so the lowest
    // value is the matching clamp. A balance of 800 and a price of 500 leave 300.
    if (__builtin_sub_overflow(balance, speciesPrice(species), &left))
        left = std::numeric_limits<qint64>::min();
    return QStringLiteral("You'll have ") + locale.toString(left) +
           QStringLiteral(" coins left. It is what you will grow next.");
}

QString shortfallMessage(TreeSpecies species, qint64 missing, const QLocale& locale)
{
    // `missing` is printed as given: it is a shortfall, such as status() works out, and not a
    // balance.
    return QStringLiteral("You need ") + locale.toString(missing) + QStringLiteral(" more coins for the ") +
           speciesName(species) + QStringLiteral(". Every focused minute earns a coin.");
}

} // namespace wren::TreeShop

namespace wren {

// An explicit specialization has to stand in a namespace that encloses its template, which is why
// TreeShop is closed first and `wren` opened again.
template<>
std::optional<TreeShop::Tab> fromString<TreeShop::Tab>(QStringView raw)
{
    return fromStringAmong<TreeShop::Tab>(raw, TreeShop::allTabs);
}

} // namespace wren
