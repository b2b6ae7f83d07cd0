#pragma once

#include <QList>
#include <QString>

/// The value axis of the statistics charts, in minutes: round tick values and their labels, the same in every
/// locale ("1.5h", never "1,5h").
namespace wren::StatsFormat {

/// The step sizes tried in order, in minutes: 15 and 30 minutes, then 1 … 30 hours.
inline constexpr double stepTable[] = {15, 30, 60, 120, 180, 240, 360, 480, 600, 720, 1200, 1800};
/// The step when none of the table keeps to `maxSteps`.
inline constexpr double fallbackStep = 3600;
inline constexpr double maxSteps = 4;
/// The largest axis end: 64 fallback steps. Damaged data (1e300 minutes) must not build 10^296 ticks.
inline constexpr double largestEnd = 64 * fallbackStep;

/// 0, step, 2·step … up to the first multiple of the step at or above `max` (at least one step). A negative or
/// non-finite `max` reads as 0; one above `largestEnd` as `largestEnd`.
QList<double> ticks(double max);

/// A tick's label: below 60 the whole minutes ("59m"), whole hours as "2h", else hours with one decimal ("1.5h").
/// A non-finite value reads "0m".
QString axis(double minutes);

} // namespace wren::StatsFormat
