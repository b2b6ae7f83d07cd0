#include "Features/Calendar/DueItems.h"

#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren::DueItems {

QList<Item> on(const QList<Item>& openItems, Instant day, const Calendar& calendar)
{
    QList<Item> due;
    for (const Item& item : openItems) {
        if (item.dueAt && calendar.isSameDay(*item.dueAt, day))
            due.append(item);
    }
    const TitleCollation titles(calendar.locale());
    std::stable_sort(due.begin(), due.end(),
                     [&titles](const Item& a, const Item& b) { return ItemOrdering::soonestFirst(a, b, titles); });
    return due;
}

} // namespace wren::DueItems
