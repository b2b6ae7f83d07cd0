#include "Features/Shared/DateText.h"

#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace wren::DateText {

namespace {

/// Making a pattern generator loads the locale's data (about a millisecond), and charts label every column, so
/// each thread keeps one formatter per locale, skeleton and zone. Null records a locale ICU cannot serve.
std::shared_ptr<icu::SimpleDateFormat> dateTextFormatter(QStringView skeleton, const Calendar& calendar)
{
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    const QByteArray zoneId = calendar.timeZone().id();
    const QString key = calendar.locale().name() + u'|' + skeleton + u'|' + QString::fromLatin1(zoneId);
    if (const auto found = formatters.constFind(key); found != formatters.cend())
        return *found;

    std::shared_ptr<icu::SimpleDateFormat> made;
    const QByteArray localeName = calendar.locale().name().toUtf8();
    const icu::Locale locale(localeName.constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        const icu::UnicodeString icuSkeleton(reinterpret_cast<const char16_t*>(skeleton.utf16()),
                                             int32_t(skeleton.size()));
        const icu::UnicodeString pattern = generator->getBestPattern(icuSkeleton, status);
        auto format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_SUCCESS(status)) {
            format->adoptTimeZone(icu::TimeZone::createTimeZone(
                icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
            made = std::move(format);
        }
    }
    formatters.insert(key, made);
    return made;
}

} // namespace

std::optional<QString> format(QStringView skeleton, Instant instant, const Calendar& calendar)
{
    const std::shared_ptr<icu::SimpleDateFormat> formatter = dateTextFormatter(skeleton, calendar);
    if (!formatter)
        return std::nullopt;
    icu::UnicodeString result;
    formatter->format(instant.unixSeconds() * 1000.0, result);
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}

QString text(QStringView skeleton, Instant instant, const Calendar& calendar)
{
    if (auto formatted = format(skeleton, instant, calendar))
        return *formatted;
    return instant.toDateTime().toTimeZone(calendar.timeZone()).date().toString(Qt::ISODate);
}

} // namespace wren::DateText
