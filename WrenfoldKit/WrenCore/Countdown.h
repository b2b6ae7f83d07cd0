#pragma once

#include "WrenCore/Instant.h"

#include <QString>
#include <QtGlobal>

/// Minutes until an event and the short text of a number of minutes.
namespace wren::Countdown {

/// Whole minutes from `now` until `until`, rounded up and at least 1 (a moment reached or past gives 1).
/// Far-off or non-finite moments saturate instead of overflowing; NaN gives 1.
qint64 minutes(Instant until, Instant now);

/// "45 min", "2 h", "2 h 15 min"; a negative count reads "0 min".
QString text(qint64 minutes);

} // namespace wren::Countdown
