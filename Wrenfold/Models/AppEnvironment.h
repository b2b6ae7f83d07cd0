#pragma once

#include "WrenCore/Calendar.h"

#include <functional>

namespace wren {

class Clock;
class Scheduler;
class UserDefaults;

/// What the feature models read of the outside world: time, delayed actions, calendars and settings. The app
/// gives the real ones; tests give fakes, so no model reads the machine's clock, zone or timers itself. The
/// referenced objects outlive every model.
struct AppEnvironment
{
    AppEnvironment(const Clock& clock, Scheduler& scheduler, UserDefaults& defaults);

    const Clock& clock;
    Scheduler& scheduler;
    UserDefaults& defaults;
    /// The user's calendar (days, weeks, formats).
    std::function<Calendar()> currentCalendar;
    /// The calendar of habit days; tests give a fixed zone.
    std::function<Calendar()> habitCalendar;
};

} // namespace wren
