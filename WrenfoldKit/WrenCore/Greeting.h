#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QString>

/// The home page's greeting and its quip of the day.
namespace wren::Greeting {

/// "Good morning" for hours 5 to 11, "Good afternoon" for 12 to 16, else "Good evening".
QString phrase(Instant at, const Calendar& calendar);

/// One of six quips for the same part of the day, chosen by day of year plus year: the same all morning (or
/// afternoon, or evening), moving on by one from day to day.
QString quip(Instant at, const Calendar& calendar);

} // namespace wren::Greeting
