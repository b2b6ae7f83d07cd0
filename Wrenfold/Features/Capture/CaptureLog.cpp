/*
 * Defines the log category with a warning threshold, which silences qCDebug by default.
 */
#include "Features/Capture/CaptureLog.h"

namespace wren {

Q_LOGGING_CATEGORY(captureLog, "app.wrenfold.capture", QtWarningMsg)

} // namespace wren
