#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QString>

#include <optional>

namespace wren::DueText {

/// The short due label of item lists: "Today", "Tomorrow" or the weekday, day and month in the calendar's
/// locale (never a year), then ", " and the short time when the due date has one. Days change at the
/// calendar's midnight. Nothing when the item has no due date.
std::optional<QString> text(const Item& item, Instant now, const Calendar& calendar);

} // namespace wren::DueText
