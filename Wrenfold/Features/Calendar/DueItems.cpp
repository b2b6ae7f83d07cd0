#include "Features/Calendar/DueItems.h"

#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren::DueItems {

QList<Item> on(const QList<Item>& openItems, Instant day, const Calendar& calendar)
{
    // The day as an interval of instants: the open items may number tens of thousands, and a zone conversion per
    // item and day costs more than the rest of the page.
    const Instant start = calendar.startOfDay(day);
    const std::optional<Instant> end = calendar.startOfDayAfter(day, 1);
    QList<Item> due;
    for (const Item& item : openItems) {
        if (!item.dueAt)
            continue;
        const bool onDay = end ? (start <= *item.dueAt && *item.dueAt < *end) : calendar.isSameDay(*item.dueAt, day);
        if (onDay)
            due.append(item);
    }
    const TitleCollation titles(calendar.locale());
    std::stable_sort(due.begin(), due.end(),
                     [&titles](const Item& a, const Item& b) { return ItemOrdering::soonestFirst(a, b, titles); });
    return due;
}

} // namespace wren::DueItems
