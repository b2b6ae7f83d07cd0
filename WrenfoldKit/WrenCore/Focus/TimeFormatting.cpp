#include "WrenCore/Focus/TimeFormatting.h"

#include "WrenCore/TextRules.h"

#include <cmath>

namespace wren::TimeFormatting {

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString countdown(double seconds)
{
    // The hour form depends on the rounded-up value, so 3599.5 already reads "1:00:00".
    const qint64 total = std::max<qint64>(TextRules::saturatingInt64(std::ceil(seconds)), 0);
    if (total >= 3600)
        return QString::number(total / 3600) + u':' + twoDigits(total % 3600 / 60) + u':' + twoDigits(total % 60);
    return twoDigits(total / 60) + u':' + twoDigits(total % 60);
}

QString durationLabel(int minutes)
{
    if (minutes > -60 && minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    // Both parts truncate toward zero, so a negative count reads "-1 h -30 min".
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral(" h");
    return QString::number(hours) + QStringLiteral(" h ") + QString::number(rest) + QStringLiteral(" min");
}

QString roundedDurationLabel(double minutes)
{
    // saturatingInt maps NaN to 0; infinities would saturate, so they are read as nothing focused.
    if (!std::isfinite(minutes))
        return durationLabel(0);
    return durationLabel(TextRules::saturatingInt(std::round(minutes)));
}

} // namespace wren::TimeFormatting
