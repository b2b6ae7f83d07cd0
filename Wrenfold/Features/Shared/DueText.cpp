#include "Features/Shared/DueText.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/TimeText.h"


namespace wren::DueText {

namespace {

/// Weekday, day and month in the locale's own order and punctuation, in the calendar's zone.
QString shortDate(Instant instant, const Calendar& calendar)
{
    if (auto formatted = DateText::format(u"EEEdMMM", instant, calendar))
        return *formatted;
    // ICU without data for the locale: Qt's own abbreviations, in the British order.
    return calendar.locale().toString(instant.toDateTime().toTimeZone(calendar.timeZone()).date(),
                                      QStringLiteral("ddd d MMM"));
}

} // namespace

std::optional<QString> text(const Item& item, Instant now, const Calendar& calendar)
{
    if (!item.dueAt)
        return std::nullopt;
    const Instant due = *item.dueAt;
    QString result;
    if (calendar.isSameDay(due, now)) {
        result = QStringLiteral("Today");
    } else if (const auto tomorrow = calendar.addDays(now, 1); tomorrow && calendar.isSameDay(due, *tomorrow)) {
        result = QStringLiteral("Tomorrow");
    } else {
        result = shortDate(due, calendar);
    }
    if (item.dueHasTime) {
        const QTime time = due.toDateTime().toTimeZone(calendar.timeZone()).time();
        result += QStringLiteral(", ") + TimeText::shortTime(time, calendar.locale());
    }
    return result;
}

} // namespace wren::DueText
