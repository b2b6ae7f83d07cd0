#pragma once

#include <QLoggingCategory>

namespace wren {

/// "app.wrenfold.calendar": calendar files skipped, and why.
Q_DECLARE_LOGGING_CATEGORY(calendarLog)

} // namespace wren
