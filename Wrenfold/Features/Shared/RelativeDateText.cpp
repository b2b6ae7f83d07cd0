/*
 * Turns the gap between two instants into a phrase in two steps. `offset` reduces the gap to one
 * signed number and unit by calendar arithmetic, and `text` words that pair through ICU, or in
 * plain English when there is no formatter or formatting fails. The formatter is made once, in the
 * constructor, and reused by later calls.
 */
#include "Features/Shared/RelativeDateText.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>

namespace wren {

struct RelativeDateText::Formatter
{
    icu::RelativeDateTimeFormatter icu;
};

RelativeDateText::RelativeDateText(const QLocale& locale)
{
    const QByteArray name = locale.name().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<Formatter>(Formatter{icu::RelativeDateTimeFormatter(
        icu::Locale(name.constData()), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status)});
    // On failure `m_formatter` stays null, which is what sends `text` to its English wording.
    if (U_SUCCESS(status))
        m_formatter = std::move(formatter);
}

// Defined here because `unique_ptr` needs the complete `Formatter` to delete it.
RelativeDateText::~RelativeDateText() = default;

RelativeDateText::Offset RelativeDateText::offset(Instant date, Instant now, const Calendar& calendar)
{
    const bool past = date < now;
    // `from` is the earlier of the two, so the counting below only steps forward; the direction
    // survives in `sign`.
    const Instant from = past ? date : now;
    const Instant to = past ? now : date;
    const int sign = past ? -1 : 1;

    // Whole units counted on the wall clock, largest first, each from where the larger ones left off.
    const auto count = [&](Instant& base, auto step, int limit) {
        int whole = 0;
        while (whole < limit) {
            // Steps from the unmoved `base` by a growing total, not from the previous result, so a
            // date adjusted in one step doesn't shift the next.
            const std::optional<Instant> next = step(base, whole + 1);
            if (!next || *next > to)
                break;
            ++whole;
        }
        // `base` moves only after the count; the loop already got a value for this same step.
        if (whole > 0)
            base = *step(base, whole);
        return whole;
    };
    Instant base = from;
    const int years = count(base, [&](Instant at, int n) { return calendar.addMonths(at, 12 * n); }, 10000);
    if (years > 0)
        return {sign * years, Unit::year};
    const int months = count(base, [&](Instant at, int n) { return calendar.addMonths(at, n); }, 12);
    if (months > 0)
        return {sign * months, Unit::month};
    const int days = count(base, [&](Instant at, int n) { return calendar.addDays(at, n); }, 31);
    // The remainder is dropped: 17 days give 17 / 7 = 2 weeks, while 6 stay days.
    if (days >= 7)
        return {sign * (days / 7), Unit::week};
    if (days > 0)
        return {sign * days, Unit::day};
    // No larger unit fitted, so `base` is still `from`. 7199 seconds give 1 hour, 59 stay seconds.
    const double seconds = std::floor(to - base);
    if (seconds >= 3600)
        return {sign * static_cast<int>(seconds / 3600), Unit::hour};
    if (seconds >= 60)
        return {sign * static_cast<int>(seconds / 60), Unit::minute};
    // Under one second the value is 0, worded as "now" in the English fallback.
    return {seconds >= 1 ? sign * static_cast<int>(seconds) : 0, Unit::second};
}

QString RelativeDateText::text(Instant date, Instant now, const Calendar& calendar) const
{
    const Offset difference = offset(date, now, calendar);
    if (m_formatter) {
        URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
        switch (difference.unit) {
        case Unit::year: unit = UDAT_REL_UNIT_YEAR; break;
        case Unit::month: unit = UDAT_REL_UNIT_MONTH; break;
        case Unit::week: unit = UDAT_REL_UNIT_WEEK; break;
        case Unit::day: unit = UDAT_REL_UNIT_DAY; break;
        case Unit::hour: unit = UDAT_REL_UNIT_HOUR; break;
        case Unit::minute: unit = UDAT_REL_UNIT_MINUTE; break;
        case Unit::second: unit = UDAT_REL_UNIT_SECOND; break;
        }
        icu::UnicodeString result;
        UErrorCode status = U_ZERO_ERROR;
        m_formatter->icu.format(static_cast<double>(difference.value), unit, result, status);
        // Both string types hold UTF-16, so the units are copied without conversion.
        if (U_SUCCESS(status))
            return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
    }
    // ICU without data for the locale: plain English numbers.
    static constexpr const char* unitNames[] = {"year", "month", "week", "day", "hour", "minute", "second"};
    if (difference.value == 0)
        return QStringLiteral("now");
    const int amount = std::abs(difference.value);
    // `Unit` indexes `unitNames`, so both must keep the same order. A value of -3 hours reads "3
    // hours ago", 1 day "in 1 day".
    const QString phrase = QString::number(amount) + u' ' + QLatin1String(unitNames[int(difference.unit)]) +
                           (amount == 1 ? QString() : QStringLiteral("s"));
    return difference.value < 0 ? phrase + QStringLiteral(" ago") : QStringLiteral("in ") + phrase;
}

} // namespace wren
