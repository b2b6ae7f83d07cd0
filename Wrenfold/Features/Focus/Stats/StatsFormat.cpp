/*
 * Chooses the tick values of a minutes axis and writes their labels. ticks settles the step first
 * and derives the end from it, so the last tick is a multiple of the step; axis formats one value
 * at a time and does not depend on ticks.
 */
#include "Features/Focus/Stats/StatsFormat.h"

#include "WrenCore/TextRules.h"

#include <array>
#include <charconv>
#include <cmath>

namespace wren::StatsFormat {

QList<double> ticks(double max)
{
    if (!std::isfinite(max) || max < 0)
        max = 0;
    // With this cap the list has at most 65 values: 230400 / 3600 is 64 steps, plus the 0.
    max = std::min(max, largestEnd);
    double step = fallbackStep;
    // The first step that needs at most 4 intervals wins: for 130 minutes, 15 and 30 give 8.7 and
    // 4.3, 60 gives 2.2, so the ticks are 0, 60, 120 and 180.
    for (const double candidate : stepTable) {
        if (max / candidate <= maxSteps) {
            step = candidate;
            break;
        }
    }
    // For a `max` of 0 the ceiling is 0, and the outer max still yields one step: 0 and 15.
    const double end = std::max(step, step * std::ceil(max / step));
    QList<double> result;
    // Counted, not strided: a running sum of doubles could miss `end`.
    const auto count = static_cast<qsizetype>(std::llround(end / step));
    result.reserve(count + 1);
    for (qsizetype index = 0; index <= count; ++index)
        result.append(static_cast<double>(index) * step);
    return result;
}

QString axis(double minutes)
{
    if (!std::isfinite(minutes))
        minutes = 0;
    if (minutes < 60)
        return QString::number(TextRules::saturatingInt64(std::trunc(minutes))) + u'm';
    // Very large doubles have no fraction, so they take the saturating branch and do not reach the
    // fixed-size buffer.
    const double hours = minutes / 60;
    if (std::round(hours) == hours)
        return QString::number(TextRules::saturatingInt64(hours)) + u'h';
    // to_chars rounds the exact binary value and ignores the locale: 1.25 reads "1.2" as printf's "%.1f" does.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), hours,
                                            std::chars_format::fixed, 1);
    if (error != std::errc())
        return QStringLiteral("0m");
    return QString::fromLatin1(buffer.data(), end - buffer.data()) + u'h';
}

} // namespace wren::StatsFormat
