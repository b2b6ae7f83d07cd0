#include "WrenStore/Records/StoredForm.h"

#include "WrenCore/TextRules.h"
#include "WrenStore/Database/DatabaseError.h"

#include <sqlite3.h>

#include <cmath>

namespace wren::StoredForm {

namespace {

constexpr qint64 millisPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date and back (H. Hinnant's civil-date algorithms).
constexpr qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate
{
    qint64 year;
    int month;
    int day;
};

constexpr CivilDate civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr bool isLeapYear(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int daysInMonth(qint64 year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

constexpr qint64 earliestMillis = daysFromCivil(1, 1, 1) * millisPerDay;
constexpr qint64 latestMillis = daysFromCivil(9999, 12, 31) * millisPerDay + millisPerDay - 1;

/// The instant that reading a millisecond count gives; writing must give the count back for it.
double canonicalSeconds(qint64 millis)
{
    return static_cast<double>(millis) / 1000.0;
}

/// The largest millisecond count whose instant is not after `seconds`.
qint64 flooredMillis(double seconds)
{
    const double scaled = std::floor(seconds * 1000.0);
    if (scaled <= static_cast<double>(earliestMillis))
        return earliestMillis;
    if (scaled >= static_cast<double>(latestMillis))
        return latestMillis;
    auto millis = static_cast<qint64>(scaled);
    // seconds * 1000 is rounded and may land on the wrong side of a whole millisecond.
    if (canonicalSeconds(millis + 1) <= seconds)
        ++millis;
    else if (canonicalSeconds(millis) > seconds)
        --millis;
    return millis;
}

void putDigits(char16_t*& out, qint64 value, int width)
{
    for (int position = width - 1; position >= 0; --position) {
        out[position] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

/// The one reading of the stored date form, for UTF-16 characters and for UTF-8 bytes alike: every character it
/// accepts is ASCII, where a code unit of either is the character itself.
template<class Char>
std::optional<Instant> parseStoredDate(const Char* text, qsizetype size)
{
    // "yyyy-MM-dd HH:mm:ss" is 19 characters; then nothing, or a point and 1 to 9 digits.
    if (size < 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = TextRules::asciiDigits(text, 0, 4);
    const int month = TextRules::asciiDigits(text, 5, 2);
    const int day = TextRules::asciiDigits(text, 8, 2);
    const int hour = TextRules::asciiDigits(text, 11, 2);
    const int minute = TextRules::asciiDigits(text, 14, 2);
    const int second = TextRules::asciiDigits(text, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;

    int millis = 0;
    int finer = 0; // the digits after the third, as nanoseconds within the millisecond
    if (size > 19) {
        const qsizetype fractionDigits = size - 20;
        if (text[19] != '.' || fractionDigits < 1 || fractionDigits > 9)
            return std::nullopt;
        int nanos = TextRules::asciiDigits(text, 20, fractionDigits);
        if (nanos < 0)
            return std::nullopt;
        for (qsizetype count = fractionDigits; count < 9; ++count)
            nanos *= 10;
        millis = nanos / 1'000'000;
        finer = nanos % 1'000'000;
    }

    const qint64 totalMillis = daysFromCivil(year, month, day) * millisPerDay +
                               ((hour * 60 + minute) * 60 + second) * qint64(1000) + millis;
    if (finer == 0)
        return Instant(canonicalSeconds(totalMillis));
    return Instant(canonicalSeconds(totalMillis) + finer / 1e9);
}

} // namespace

QString dateText(Instant instant)
{
    const double seconds = instant.unixSeconds();
    if (std::isnan(seconds))
        throw DatabaseError(SQLITE_MISMATCH, QStringLiteral("Can't store a date that is not a number"));
    const qint64 millis = flooredMillis(seconds);
    // Floor division: the millisecond count is negative before 1970.
    qint64 days = millis / millisPerDay;
    qint64 ofDay = millis % millisPerDay;
    if (ofDay < 0) {
        ofDay += millisPerDay;
        --days;
    }
    const CivilDate date = civilFromDays(days);

    QString text(23, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    putDigits(out, date.year, 4);
    *out++ = u'-';
    putDigits(out, date.month, 2);
    *out++ = u'-';
    putDigits(out, date.day, 2);
    *out++ = u' ';
    putDigits(out, ofDay / 3'600'000, 2);
    *out++ = u':';
    putDigits(out, ofDay / 60'000 % 60, 2);
    *out++ = u':';
    putDigits(out, ofDay / 1000 % 60, 2);
    *out++ = u'.';
    putDigits(out, ofDay % 1000, 3);
    return text;
}

std::optional<Instant> dateFromText(QStringView text)
{
    return parseStoredDate(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

std::optional<Instant> dateFromUtf8(std::string_view text)
{
    return parseStoredDate(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray idBlob(const QUuid& id)
{
    return id.toRfc4122();
}

std::optional<QUuid> idFromBlob(QByteArrayView blob)
{
    if (blob.size() != 16)
        return std::nullopt;
    return QUuid::fromRfc4122(blob);
}

} // namespace wren::StoredForm
