#include "Features/Calendar/DueItems.h"

#include "WrenCore/ItemOrdering.h"

#include <vector>

namespace wren::DueItems {

QList<QList<Item>> onDays(const QList<Item>& openItems, const QList<Instant>& days, const Calendar& calendar)
{
    // Each day as an interval of instants: the open items may number tens of thousands, and a zone conversion per
    // item and day costs more than the rest of the page. One pass serves every day, so a week reads the list once.
    struct Span
    {
        Instant start;
        std::optional<Instant> end;
    };
    std::vector<Span> spans;
    spans.reserve(size_t(days.size()));
    for (const Instant day : days)
        spans.push_back({calendar.startOfDay(day), calendar.startOfDayAfter(day, 1)});
    std::vector<std::vector<qsizetype>> onDay(spans.size());
    for (qsizetype position = 0; position < openItems.size(); ++position) {
        const std::optional<Instant>& due = openItems.at(position).dueAt;
        if (!due)
            continue;
        for (size_t index = 0; index < spans.size(); ++index) {
            const Span& span = spans[index];
            if (span.end ? (span.start <= *due && *due < *span.end) : calendar.isSameDay(*due, days[qsizetype(index)]))
                onDay[index].push_back(position);
        }
    }
    // A busy day holds a thousand items under a few hundred titles: rank each title once, and copy each item
    // once, in its place.
    QList<QList<Item>> result;
    result.reserve(days.size());
    for (std::vector<qsizetype>& positions : onDay) {
        QList<Item> due;
        due.reserve(qsizetype(positions.size()));
        for (const qsizetype position : ItemOrdering::sortedOrder(openItems, std::move(positions), calendar.locale()))
            due.append(openItems.at(position));
        result.append(std::move(due));
    }
    return result;
}

QList<Item> on(const QList<Item>& openItems, Instant day, const Calendar& calendar)
{
    return onDays(openItems, {day}, calendar).constFirst();
}

} // namespace wren::DueItems
