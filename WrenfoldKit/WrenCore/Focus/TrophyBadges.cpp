/*
 * Picks the record-holding plants out of a forest and supplies the text and symbol name for each
 * kind of record. records() sorts pointers by index, finds the extremes in one pass and then
 * collects the badges per plant id. The switch functions each turn one Record into a string, and
 * fromString leaves the search over allRecords to fromStringAmong.
 */
#include "WrenCore/Focus/TrophyBadges.h"

#include <algorithm>

namespace wren::TrophyBadges {

QString toString(Record record)
{
    switch (record) {
    case Record::first:
        return QStringLiteral("first");
    case Record::longest:
        return QStringLiteral("longest");
    case Record::shortest:
        return QStringLiteral("shortest");
    case Record::mostCoins:
        return QStringLiteral("mostCoins");
    }
    // Reached only by a value outside the enum, which gives a null string. The switch has no
    // default label, so compilers that check enum switches can report a newly added record here.
    return {};
}

QString title(Record record)
{
    switch (record) {
    case Record::first:
        return QStringLiteral("First");
    case Record::longest:
        return QStringLiteral("Longest");
    case Record::shortest:
        return QStringLiteral("Shortest");
    case Record::mostCoins:
        return QStringLiteral("Most coins");
    }
    return {};
}

QString symbol(Record record)
{
    switch (record) {
    case Record::first:
        return QStringLiteral("flag.fill");
    case Record::longest:
        return QStringLiteral("hourglass");
    case Record::shortest:
        return QStringLiteral("bolt.fill");
    case Record::mostCoins:
        return QStringLiteral("star.fill");
    }
    return {};
}

QString detail(Record record, const TrophyForest::Plant& /*plant*/)
{
    switch (record) {
    case Record::first:
        return QStringLiteral("Your first session");
    case Record::longest:
        return QStringLiteral("Your longest session");
    case Record::shortest:
        return QStringLiteral("Your shortest session");
    case Record::mostCoins:
        return QStringLiteral("Your most coins from one session");
    }
    return {};
}

QHash<QUuid, QList<Record>> records(const QList<TrophyForest::Plant>& plants)
{
    QHash<QUuid, QList<Record>> result;
    if (plants.isEmpty())
        return result;

    // By index, stable, so equal indices keep the given order and every tie below goes to the older plant.
    QList<const TrophyForest::Plant*> ordered;
    // Pointers avoid copying plants for the sort; they stay valid because the caller's list is not
    // changed during the call.
    ordered.reserve(plants.size());
    for (const TrophyForest::Plant& plant : plants)
        ordered.append(&plant);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TrophyForest::Plant* a, const TrophyForest::Plant* b) { return a->index < b->index; });

    result[ordered.front()->id].append(Record::first);

    // Strict comparisons keep the first of equals; a NaN never replaces a kept plant.
    const TrophyForest::Plant* shortest = ordered.front();
    const TrophyForest::Plant* longest = ordered.front();
    const TrophyForest::Plant* richest = ordered.front();
    // Only the amount is kept, not the plant, because no badge goes to the fewest coins.
    qint64 fewestCoins = ordered.front()->coins;
    for (const TrophyForest::Plant* plant : ordered) {
        if (plant->minutes < shortest->minutes)
            shortest = plant;
        if (plant->minutes > longest->minutes)
            longest = plant;
        if (plant->coins > richest->coins)
            richest = plant;
        fewestCoins = std::min(fewestCoins, plant->coins);
    }
    // Without a spread there is no contest, so a single plant gets neither badge. Minutes of 25,
    // 25 and 50 give longest to the third plant and shortest to the first.
    if (shortest->minutes < longest->minutes) {
        result[longest->id].append(Record::longest);
        result[shortest->id].append(Record::shortest);
    }
    // Coins need a spread too: 10, 10, 10 gives no badge, while 0, 10, 10 gives it to the second
    // plant. Appending this one last keeps a plant's list in the order of allRecords.
    if (fewestCoins < richest->coins)
        result[richest->id].append(Record::mostCoins);
    return result;
}

} // namespace wren::TrophyBadges

namespace wren {

template<>
std::optional<TrophyBadges::Record> fromString<TrophyBadges::Record>(QStringView raw)
{
    return fromStringAmong<TrophyBadges::Record>(raw, TrophyBadges::allRecords);
}

} // namespace wren
