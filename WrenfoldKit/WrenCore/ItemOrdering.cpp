#include "WrenCore/ItemOrdering.h"

#include "WrenCore/TextRules.h"
#include "WrenCore/TitleCollator.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace wren::ItemOrdering {

bool soonestFirst(const Item& a, const Item& b, const TitleCollation& titles)
{
    if (a.dueAt.has_value() != b.dueAt.has_value())
        return a.dueAt.has_value();
    if (a.dueAt && *a.dueAt != *b.dueAt)
        return *a.dueAt < *b.dueAt;
    if (a.priority != b.priority)
        return a.priority == Item::Priority::high;
    return titles.lessThan(a.title, b.title);
}

QList<ItemSection> sections(const QList<Item>& items, Instant now, const Calendar& calendar)
{
    return sectionsOfSorted(sorted(items, calendar.locale()), now, calendar);
}

QList<Item> sorted(const QList<Item>& items, const QLocale& locale)
{
    const QCollator titles = titleCollator(locale);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(items.size()));
    for (const Item& item : items)
        keys.push_back(titles.sortKey(item.title));
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // `soonestFirst`, with the titles compared by their keys.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        const Item& a = items[left];
        const Item& b = items[right];
        if (a.dueAt.has_value() != b.dueAt.has_value())
            return a.dueAt.has_value();
        if (a.dueAt && *a.dueAt != *b.dueAt)
            return *a.dueAt < *b.dueAt;
        if (a.priority != b.priority)
            return a.priority == Item::Priority::high;
        return keys[size_t(left)].compare(keys[size_t(right)]) < 0;
    });
    QList<Item> result;
    result.reserve(items.size());
    for (const qsizetype index : order)
        result.append(items[index]);
    return result;
}

QList<ItemSection> sectionsOfSorted(const QList<Item>& sorted, Instant now, const Calendar& calendar)
{
    std::array<QList<Item>, allDueSections.size()> groups;
    const DueSectionRule rule(now, calendar);
    for (const Item& item : sorted)
        groups[static_cast<size_t>(rule.sectionOf(item))].append(item);
    QList<ItemSection> result;
    for (DueSection section : allDueSections) {
        QList<Item>& group = groups[static_cast<size_t>(section)];
        if (!group.isEmpty())
            result.append({section, std::move(group)});
    }
    return result;
}

} // namespace wren::ItemOrdering
