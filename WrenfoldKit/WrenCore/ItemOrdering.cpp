/*
 * Sorts items by due moment, priority and title, then splits the sorted list into due sections.
 * The work runs on positions: `sortedOrder` turns titles into integer ranks, sorts small numeric
 * entries and returns indexes into the caller's list, and `sectionOrders` deals those indexes out
 * by section. Only `sections` copies items, once the order is settled. Positions are meaningful
 * only for the list they were made from, so a changed list needs a new order.
 */
#include "WrenCore/ItemOrdering.h"

#include "WrenCore/TextRules.h"
#include "WrenCore/TitleCollator.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace wren::ItemOrdering {

// The lambda in `sortedOrder` repeats these steps on plain numbers; a change to one must be made
// in the other, or the two orders drift apart.
bool soonestFirst(const Item& a, const Item& b, const TitleCollation& titles)
{
    if (a.dueAt.has_value() != b.dueAt.has_value())
        return a.dueAt.has_value();
    // When neither item has a date this test is skipped, and priority and title decide.
    if (a.dueAt && *a.dueAt != *b.dueAt)
        return *a.dueAt < *b.dueAt;
    if (a.priority != b.priority)
        return a.priority == Item::Priority::high;
    return titles.lessThan(a.title, b.title);
}

QList<ItemSection> sections(const QList<Item>& items, Instant now, const Calendar& calendar)
{
    QList<ItemSection> result;
    for (ItemSectionOrder& order : sectionOrders(items, sortedOrder(items, calendar.locale()), now, calendar)) {
        ItemSection section{order.section, {}};
        section.items.reserve(qsizetype(order.positions.size()));
        for (const qsizetype position : order.positions)
            section.items.append(items.at(position));
        result.append(std::move(section));
    }
    return result;
}

namespace {

/// Each title's place among the distinct titles at `positions` in the collator's order, one per position;
/// titles the collator finds equal share a place, so they stay in input order as `soonestFirst` leaves them.
std::vector<int> titleRanks(const QList<Item>& items, const std::vector<qsizetype>& positions, const QLocale& locale)
{
    // Maps each title to its index in `distinct`. For the titles b, a, b, `distinct` becomes b, a
    // and `distinctOf` becomes 0, 1, 0.
    QHash<QString, int> distinctIndex;
    distinctIndex.reserve(qsizetype(positions.size()));
    std::vector<int> distinctOf;
    distinctOf.reserve(positions.size());
    QStringList distinct;
    for (const qsizetype position : positions) {
        const Item& item = items.at(position);
        const auto found = distinctIndex.constFind(item.title);
        if (found != distinctIndex.cend()) {
            distinctOf.push_back(*found);
            continue;
        }
        const int index = int(distinct.size());
        distinctIndex.insert(item.title, index);
        distinct.append(item.title);
        distinctOf.push_back(index);
    }

    const QCollator titles = titleCollator(locale);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(distinct.size()));
    for (const QString& title : std::as_const(distinct))
        keys.push_back(titles.sortKey(title));
    // Sorts indexes rather than the keys themselves, so each key stays at its title's index. In
    // the example `byKey` ends as 1, 0.
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&keys](int left, int right) { return keys[size_t(left)].compare(keys[size_t(right)]) < 0; });
    // The rank rises only where a key differs from the one before it, so different spellings that
    // collate as equal get the same rank. The example gives a rank 0 and b rank 1, hence ranks 1,
    // 0, 1 for the three positions.
    std::vector<int> rankOfDistinct(keys.size());
    int rank = 0;
    for (size_t place = 0; place < byKey.size(); ++place) {
        if (place > 0 && keys[size_t(byKey[place - 1])].compare(keys[size_t(byKey[place])]) != 0)
            ++rank;
        rankOfDistinct[size_t(byKey[place])] = rank;
    }

    std::vector<int> ranks;
    ranks.reserve(distinctOf.size());
    for (const int index : distinctOf)
        ranks.push_back(rankOfDistinct[size_t(index)]);
    return ranks;
}

/// What `soonestFirst` reads of one item, as numbers.
struct SortEntry
{
    bool dated;
    double due;
    bool high;
    int titleRank;
    qsizetype position;
};

} // namespace

std::vector<qsizetype> sortedOrder(const QList<Item>& items, const QLocale& locale)
{
    std::vector<qsizetype> positions(size_t(items.size()));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    return sortedOrder(items, std::move(positions), locale);
}

std::vector<qsizetype> sortedOrder(const QList<Item>& items, std::vector<qsizetype> positions, const QLocale& locale)
{
    const std::vector<int> ranks = titleRanks(items, positions, locale);
    std::vector<SortEntry> entries;
    entries.reserve(positions.size());
    // `ranks` runs parallel to `positions`, so one index serves both. The 0.0 given to an undated
    // item is a filler that is never weighed against a real due moment, since the `dated` test
    // separates the two first.
    for (size_t index = 0; index < positions.size(); ++index) {
        const Item& item = items.at(positions[index]);
        entries.push_back({item.dueAt.has_value(), item.dueAt ? item.dueAt->unixSeconds() : 0.0,
                           item.priority == Item::Priority::high, ranks[index], positions[index]});
    }
    // `soonestFirst`, step for step.
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.dated != b.dated)
            return a.dated;
        if (a.dated && a.due != b.due)
            return a.due < b.due;
        if (a.high != b.high)
            return a.high;
        return a.titleRank < b.titleRank;
    });
    // Each entry carries its own position, so the input vector can be overwritten as the result.
    for (size_t index = 0; index < entries.size(); ++index)
        positions[index] = entries[index].position;
    return positions;
}

std::vector<ItemSectionOrder> sectionOrders(const QList<Item>& items, const std::vector<qsizetype>& order, Instant now,
                                            const Calendar& calendar)
{
    // The section's enumerator value is the index here, so the values must run from 0 without
    // gaps, up to the size of `allDueSections`.
    std::array<std::vector<qsizetype>, allDueSections.size()> groups;
    const DueSectionRule rule(now, calendar);
    // Walking `order` from front to back and appending keeps the sorted order inside each section.
    for (const qsizetype position : order)
        groups[static_cast<size_t>(rule.sectionOf(items.at(position)))].push_back(position);
    std::vector<ItemSectionOrder> result;
    for (DueSection section : allDueSections) {
        std::vector<qsizetype>& group = groups[static_cast<size_t>(section)];
        if (!group.empty())
            result.push_back({section, std::move(group)});
    }
    return result;
}

} // namespace wren::ItemOrdering
