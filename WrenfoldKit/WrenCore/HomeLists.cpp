#include "WrenCore/HomeLists.h"

#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"

#include <algorithm>
#include <limits>

namespace wren::HomeLists {

namespace {

QList<Item> sorted(QList<Item> items, const Calendar& calendar)
{
    const TitleCollation titles(calendar.locale());
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return ItemOrdering::soonestFirst(a, b, titles); });
    return items;
}

} // namespace

QList<Item> dueSoon(const QList<Item>& items, Instant now, int days, const Calendar& calendar)
{
    // days + 1 must not overflow.
    if (days == std::numeric_limits<int>::max())
        return {};
    const std::optional<Instant> limit = calendar.addDays(calendar.startOfDay(now), days + 1);
    if (!limit)
        return {};
    QList<Item> kept;
    for (const Item& item : items) {
        if (item.kind == Item::Kind::task && !item.completedAt && item.dueAt && *item.dueAt < *limit)
            kept.append(item);
    }
    return sorted(std::move(kept), calendar);
}

QList<Item> deadlines(const QList<Item>& items, Instant now, const Calendar& calendar)
{
    const Instant from = calendar.addDays(calendar.startOfDay(now), -7).value_or(now);
    QList<Item> kept;
    for (const Item& item : items) {
        const bool deadline = item.kind == Item::Kind::assignment || item.kind == Item::Kind::exam;
        if (deadline && !item.completedAt && item.dueAt && *item.dueAt >= from)
            kept.append(item);
    }
    return sorted(std::move(kept), calendar);
}

} // namespace wren::HomeLists
