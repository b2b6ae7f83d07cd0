#include "WrenCore/Instant.h"

#include "WrenCore/TextRules.h"

#include <QTimeZone>

#include <cmath>

namespace wren {

namespace {
// QDateTime's representable range is far larger than this; these keep the millisecond count in int64.
constexpr double maxMillis = 8.64e18;
} // namespace

QDateTime Instant::toDateTime() const
{
    double millis = std::floor(m_seconds * 1000.0);
    if (std::isnan(millis))
        millis = 0;
    millis = std::clamp(millis, -maxMillis, maxMillis);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(millis), QTimeZone::utc());
}

Instant Instant::fromDateTime(const QDateTime& dateTime)
{
    // Qt reads an invalid date-time as local time, which would make the result depend on the machine's zone.
    if (!dateTime.isValid())
        return Instant();
    return Instant(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QString Instant::toIso8601() const
{
    // Written by hand for years 1 to 9999: QDateTime::toString costs microseconds a call, which an export of
    // many rows feels. Other years, NaN and huge values keep Qt's own form.
    const double millis = std::floor(m_seconds * 1000.0);
    if (!(std::fabs(millis) <= maxMillis))
        return toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
    constexpr qint64 millisPerDay = 86'400'000;
    constexpr qint64 unixEpochJulianDay = 2440588;
    const auto count = static_cast<qint64>(millis);
    const qint64 days = count >= 0 ? count / millisPerDay : (count + 1) / millisPerDay - 1; // floored
    const qint64 ofDay = (count - days * millisPerDay) / 1000;
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(days + unixEpochJulianDay).getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');

    QString text(20, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto put = [&out](qint64 value, int width, char16_t after) {
        for (int position = width - 1; position >= 0; --position, value /= 10)
            out[position] = static_cast<char16_t>(u'0' + value % 10);
        out[width] = after;
        out += width + 1;
    };
    put(year, 4, u'-');
    put(month, 2, u'-');
    put(day, 2, u'T');
    put(ofDay / 3600, 2, u':');
    put(ofDay / 60 % 60, 2, u':');
    put(ofDay % 60, 2, u'Z');
    return text;
}

std::optional<Instant> Instant::fromIso8601(QStringView text)
{
    // Exactly "yyyy-MM-ddTHH:mm:ssZ": 20 characters, digits where digits belong.
    if (text.size() != 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' ||
        text[16] != u':' || text[19] != u'Z')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    auto number = [&](int from, int length) { return text.mid(from, length).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return fromDateTime(QDateTime(date, time, QTimeZone::utc()));
}

size_t qHash(Instant instant, size_t seed) noexcept
{
    const double seconds = instant.unixSeconds() == 0.0 ? 0.0 : instant.unixSeconds(); // -0 hashes as +0
    return ::qHash(seconds, seed);
}

} // namespace wren
