#include "WrenCore/ItemOrdering.h"

#include "WrenCore/TextRules.h"

#include <algorithm>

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
    std::array<QList<Item>, allDueSections.size()> groups;
    for (const Item& item : items)
        groups[static_cast<size_t>(dueSectionOf(item, now, calendar))].append(item);

    const TitleCollation titles(calendar.locale());
    QList<ItemSection> result;
    for (DueSection section : allDueSections) {
        QList<Item>& group = groups[static_cast<size_t>(section)];
        if (group.isEmpty())
            continue;
        std::stable_sort(group.begin(), group.end(),
                         [&](const Item& a, const Item& b) { return soonestFirst(a, b, titles); });
        result.append({section, std::move(group)});
    }
    return result;
}

} // namespace wren::ItemOrdering
