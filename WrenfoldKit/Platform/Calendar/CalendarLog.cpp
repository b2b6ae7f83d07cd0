/*
 * Defines the logging category behind the calendar log.
 */
#include "Platform/Calendar/CalendarLog.h"

namespace wren {

// Debug and info messages stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(calendarLog, "app.wrenfold.calendar", QtWarningMsg)

} // namespace wren
