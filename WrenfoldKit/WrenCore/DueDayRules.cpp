/*
 * Does the date arithmetic behind the due phrases, on plain dates without times or zones. Each
 * rule counts from a reference day passed in, and dates built from numbers go through `validDate`,
 * so impossible ones are dropped rather than moved.
 */
#include "WrenCore/DueDayRules.h"

#include "WrenCore/Calendar.h"

namespace wren::DueDayRules {

namespace {

// QDate(y, m, d) is null for an impossible triple, so a valid result is exactly the date asked for.
std::optional<QDate> validDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

QDate stepped(QDate day, qint64 days)
{
    const QDate result = day.addDays(days);
    return result.isValid() ? result : day;
}

QDate weekdayDay(int weekday, QDate ref, WeekdayForm form)
{
    const int refWeekday = Calendar::weekday(ref);
    int offset = 0;
    if (form == WeekdayForm::plain) {
        // The second modulo is needed because % keeps the sign: Monday (2) from a Friday (6) gives
        // -4, then 3 days ahead. The same weekday gives 0.
        offset = ((weekday - refWeekday) % 7 + 7) % 7;
    } else {
        int toMonday = (9 - refWeekday) % 7;
        if (toMonday == 0)
            toMonday = 7;
        // From a Wednesday (4), Monday is 5 days off and Friday (6) adds 4, so "next friday" is 9
        // days ahead.
        offset = toMonday + (weekday + 5) % 7; // (weekday + 5) % 7 counts Monday 0 ... Sunday 6
    }
    return stepped(ref, offset);
}

std::optional<QDate> monthDay(int day, int month, std::optional<int> year, QDate ref)
{
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return std::nullopt;
    if (year)
        return validDate(*year, month, day);
    // Five years hold at least one 29 February.
    for (int y = ref.year(); y <= ref.year() + 4; ++y) {
        const std::optional<QDate> date = validDate(y, month, day);
        if (date && *date >= ref)
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> dayOfMonth(int day, QDate ref)
{
    if (day < 1 || day > 31)
        return std::nullopt;
    for (int k = 0; k <= 13; ++k) {
        // addMonths shortens the day to fit, so no month is skipped: from 31 January, day 30
        // passes over February and lands on 30 March.
        const QDate month = ref.addMonths(k);
        if (!month.isValid())
            continue;
        const std::optional<QDate> date = validDate(month.year(), month.month(), day);
        if (date && *date >= ref)
            return date;
    }
    return std::nullopt;
}

} // namespace wren::DueDayRules
