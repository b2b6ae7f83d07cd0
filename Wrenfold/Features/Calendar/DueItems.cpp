#include "Features/Calendar/DueItems.h"

#include "WrenCore/ItemOrdering.h"

#include <vector>

namespace wren::DueItems {

QList<Item> on(const QList<Item>& openItems, Instant day, const Calendar& calendar)
{
    // The day as an interval of instants: the open items may number tens of thousands, and a zone conversion per
    // item and day costs more than the rest of the page.
    const Instant start = calendar.startOfDay(day);
    const std::optional<Instant> end = calendar.startOfDayAfter(day, 1);
    std::vector<qsizetype> onDay;
    for (qsizetype position = 0; position < openItems.size(); ++position) {
        const std::optional<Instant>& due = openItems.at(position).dueAt;
        if (due && (end ? (start <= *due && *due < *end) : calendar.isSameDay(*due, day)))
            onDay.push_back(position);
    }
    // A busy day holds a thousand items under a few hundred titles: rank each title once, and copy each item
    // once, in its place.
    QList<Item> due;
    due.reserve(qsizetype(onDay.size()));
    for (const qsizetype position : ItemOrdering::sortedOrder(openItems, std::move(onDay), calendar.locale()))
        due.append(openItems.at(position));
    return due;
}

} // namespace wren::DueItems
