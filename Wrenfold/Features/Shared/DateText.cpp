#include "Features/Shared/DateText.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QDateTime>

#include <memory>

namespace wren::DateText {

QString fromSkeleton(QDate date, const QLocale& locale, QStringView skeleton)
{
    const QByteArray localeName = locale.name().toUtf8();
    const icu::Locale icuLocale(localeName.constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_SUCCESS(status)) {
        const icu::UnicodeString pattern = generator->getBestPattern(
            icu::UnicodeString(reinterpret_cast<const UChar*>(skeleton.utf16()), int(skeleton.size())), status);
        icu::SimpleDateFormat format(pattern, icuLocale, status);
        if (U_SUCCESS(status)) {
            // A plain date: noon UTC of that day, formatted in UTC, is that day everywhere.
            format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
            const double millis = (QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
            icu::UnicodeString result;
            format.format(millis, result);
            return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
        }
    }
    // ICU without data for the locale: Qt's own names, in the British order.
    return locale.toString(date, skeleton.startsWith(u'E') ? QStringLiteral("dddd d MMMM") : QStringLiteral("d MMM"));
}

} // namespace wren::DateText
