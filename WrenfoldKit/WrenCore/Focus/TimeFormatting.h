#pragma once

#include <QString>

namespace wren::TimeFormatting {

/// Time left as "mm:ss", or "h:mm:ss" from one hour on. Rounds up, so 0.2 s left shows "00:01"; below zero
/// and NaN show "00:00"; very large values (+inf included) saturate instead of overflowing.
QString countdown(double seconds);

/// Whole minutes as "25 min", "1 h" or "1 h 30 min". Negative counts keep their sign ("-5 min").
QString durationLabel(int minutes);

/// `durationLabel` of minutes rounded to the nearest whole minute, halves away from zero, the one rounding of every
/// shown duration: 59.5 reads "1 h". Huge values saturate; a non-finite value reads "0 min".
QString roundedDurationLabel(double minutes);

} // namespace wren::TimeFormatting
