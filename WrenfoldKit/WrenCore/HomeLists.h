#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>

#include <limits>

/// The home page's two lists, each ordered with `ItemOrdering::soonestFirst` in the calendar's locale (equal items
/// keep their order in `items`).
namespace wren::HomeLists {

/// The head of a list: its first items in order, and how many the whole list holds.
struct Shortlist
{
    QList<Item> items;
    qsizetype total = 0;
    bool operator==(const Shortlist&) const = default;
};

/// Open tasks due before the end of the day `days` days after today, overdue ones included. Empty when the
/// calendar cannot compute that end. At most `limit` items are ordered and copied, so a card showing a few of
/// thousands costs a scan, not a sort.
Shortlist dueSoon(const QList<Item>& items, Instant now, int days, const Calendar& calendar, qsizetype limit);
inline QList<Item> dueSoon(const QList<Item>& items, Instant now, int days, const Calendar& calendar)
{
    return dueSoon(items, now, days, calendar, std::numeric_limits<qsizetype>::max()).items;
}

/// Open assignments and exams due from the start of the day a week ago on, so missed ones stay visible.
Shortlist deadlines(const QList<Item>& items, Instant now, const Calendar& calendar, qsizetype limit);
inline QList<Item> deadlines(const QList<Item>& items, Instant now, const Calendar& calendar)
{
    return deadlines(items, now, calendar, std::numeric_limits<qsizetype>::max()).items;
}

} // namespace wren::HomeLists
