#include "Features/Shared/DateText.h"

#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <optional>

namespace wren::DateText {

namespace {

/// The best pattern for each locale and skeleton, shared by every thread. Making a locale's pattern generator
/// loads its data (several milliseconds), so there is one per locale for the whole process: the launch warm-up
/// makes the header's while the main thread builds the window. Generators are not thread-safe, hence the lock.
/// Nothing records a locale ICU cannot serve.
std::optional<icu::UnicodeString> dateTextPattern(const QString& localeName, QStringView skeleton)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<icu::DateTimePatternGenerator>> generators;
    static QHash<QString, std::optional<icu::UnicodeString>> patterns;
    const QString key = localeName + u'|' + skeleton;
    const std::lock_guard lock(mutex);
    if (const auto found = patterns.constFind(key); found != patterns.cend())
        return *found;

    std::shared_ptr<icu::DateTimePatternGenerator>& generator = generators[localeName];
    const QByteArray localeBytes = localeName.toUtf8();
    if (!generator) {
        UErrorCode status = U_ZERO_ERROR;
        generator.reset(icu::DateTimePatternGenerator::createInstance(icu::Locale(localeBytes.constData()), status));
        if (U_FAILURE(status))
            generator.reset();
    }
    std::optional<icu::UnicodeString> pattern;
    if (generator) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString icuSkeleton(reinterpret_cast<const char16_t*>(skeleton.utf16()),
                                             int32_t(skeleton.size()));
        icu::UnicodeString best = generator->getBestPattern(icuSkeleton, status);
        if (U_SUCCESS(status))
            pattern = std::move(best);
    }
    patterns.insert(key, pattern);
    return pattern;
}

/// Charts label every column, so each thread keeps one formatter per locale, skeleton and zone (formatters are
/// not thread-safe either). Null records a locale ICU cannot serve.
std::shared_ptr<icu::SimpleDateFormat> dateTextFormatter(QStringView skeleton, const Calendar& calendar)
{
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    const QByteArray zoneId = calendar.timeZone().id();
    const QString localeName = calendar.locale().name();
    const QString key = localeName + u'|' + skeleton + u'|' + QString::fromLatin1(zoneId);
    if (const auto found = formatters.constFind(key); found != formatters.cend())
        return *found;

    std::shared_ptr<icu::SimpleDateFormat> made;
    if (const std::optional<icu::UnicodeString> pattern = dateTextPattern(localeName, skeleton)) {
        const QByteArray localeBytes = localeName.toUtf8();
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_shared<icu::SimpleDateFormat>(*pattern, icu::Locale(localeBytes.constData()), status);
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
