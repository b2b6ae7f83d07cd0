#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>

/// The home page's two lists, each ordered with `ItemOrdering::soonestFirst` in the calendar's locale.
namespace wren::HomeLists {

/// Open tasks due before the end of the day `days` days after today, overdue ones included. Empty when the
/// calendar cannot compute that end.
QList<Item> dueSoon(const QList<Item>& items, Instant now, int days, const Calendar& calendar);

/// Open assignments and exams due from the start of the day a week ago on, so missed ones stay visible.
QList<Item> deadlines(const QList<Item>& items, Instant now, const Calendar& calendar);

} // namespace wren::HomeLists
