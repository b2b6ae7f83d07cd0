#pragma once

#include <QLoggingCategory>

namespace wren {

/// "app.wrenfold.capture" (off unless asked for): how the capture box answered each press of the key and each move
/// of the keys, and where the panel caught up with the X server among the presses.
Q_DECLARE_LOGGING_CATEGORY(captureLog)

} // namespace wren
