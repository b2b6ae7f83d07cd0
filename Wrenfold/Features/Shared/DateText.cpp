#include "Features/Shared/DateText.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace wren::DateText {

std::optional<QString> format(QStringView skeleton, Instant instant, const Calendar& calendar)
{
    const QByteArray localeName = calendar.locale().name().toUtf8();
    const icu::Locale locale(localeName.constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString icuSkeleton(reinterpret_cast<const char16_t*>(skeleton.utf16()),
                                         int32_t(skeleton.size()));
    const icu::UnicodeString pattern = generator->getBestPattern(icuSkeleton, status);
    icu::SimpleDateFormat dateFormat(pattern, locale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    const QByteArray zoneId = calendar.timeZone().id();
    dateFormat.adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
    icu::UnicodeString result;
    dateFormat.format(instant.unixSeconds() * 1000.0, result);
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}

QString text(QStringView skeleton, Instant instant, const Calendar& calendar)
{
    if (auto formatted = format(skeleton, instant, calendar))
        return *formatted;
    return instant.toDateTime().toTimeZone(calendar.timeZone()).date().toString(Qt::ISODate);
}

} // namespace wren::DateText
