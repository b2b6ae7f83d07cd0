#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>

namespace wren::DueItems {

/// The open items (every kind) due on `day`'s calendar day, at any time of it, sorted stably soonest first in
/// the calendar's locale. Items without a due date never appear.
QList<Item> on(const QList<Item>& openItems, Instant day, const Calendar& calendar);

/// `on` for each of `days`, in their order, reading `openItems` once.
QList<QList<Item>> onDays(const QList<Item>& openItems, const QList<Instant>& days, const Calendar& calendar);

} // namespace wren::DueItems
