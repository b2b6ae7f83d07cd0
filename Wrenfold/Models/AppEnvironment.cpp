/*
 * Binds the given services and sets the default calendar functions, which are run afresh at each
 * call.
 */
#include "Models/AppEnvironment.h"

#include "WrenCore/Habits/HabitDays.h"

namespace wren {

AppEnvironment::AppEnvironment(const Clock& clock, Scheduler& scheduler, UserDefaults& defaults)
    : clock(clock), scheduler(scheduler), defaults(defaults), currentCalendar(&Calendar::current),
      habitCalendar(&HabitDays::calendar)
{
}

} // namespace wren
