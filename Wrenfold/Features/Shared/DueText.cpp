#include "Features/Shared/DueText.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace wren::DueText {

namespace {

/// Weekday, day and month in the locale's own order and punctuation, in the calendar's zone.
QString shortDate(Instant instant, const Calendar& calendar)
{
    const QByteArray localeName = calendar.locale().name().toUtf8();
    const icu::Locale locale(localeName.constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"EEEdMMM"), status);
        icu::SimpleDateFormat format(pattern, locale, status);
        if (U_SUCCESS(status)) {
            const QByteArray zoneId = calendar.timeZone().id();
            format.adoptTimeZone(icu::TimeZone::createTimeZone(
                icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
            icu::UnicodeString result;
            format.format(instant.unixSeconds() * 1000.0, result);
            return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
        }
    }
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
        result += QStringLiteral(", ") + calendar.locale().toString(time, QLocale::ShortFormat);
    }
    return result;
}

} // namespace wren::DueText
