#include "WrenCore/Habits/HabitDays.h"

#include <QLocale>
#include <QTimeZone>

#include <tuple>

namespace wren::HabitDays {

namespace {

// The missed-run walk gives up after about a century, whatever the start key says.
constexpr int maxMissedRunDays = 36600;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// A key piece: an optional "+" and ASCII digits that fit in int64.
std::optional<qint64> keyNumber(QStringView piece)
{
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    if (piece.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c.unicode() - u'0', &value))
            return std::nullopt;
    }
    return value;
}

// The local date of year-month-day with month and day carried into their neighbours, in proleptic Gregorian
// with astronomical years. Nothing when any step overflows or the year leaves 1 to 9999.
std::optional<QDate> normalisedDate(qint64 year, qint64 month, qint64 day)
{
    qint64 months = 0;
    if (__builtin_mul_overflow(year, 12, &months) || __builtin_add_overflow(months, month - 1, &months))
        return std::nullopt;
    const qint64 y = floorDiv(months, 12);
    const qint64 m = months - y * 12 + 1;

    // Julian day number of the first of that month (Fliegel and Van Flandern).
    const qint64 a = (14 - m) / 12;
    qint64 yy = 0;
    qint64 days = 0;
    if (__builtin_add_overflow(y, 4800 - a, &yy) || __builtin_mul_overflow(yy, 365, &days))
        return std::nullopt;
    qint64 jd = 1 + (153 * (m + 12 * a - 3) + 2) / 5 - 32045;
    if (__builtin_add_overflow(jd, days, &jd) || __builtin_add_overflow(jd, floorDiv(yy, 4), &jd) ||
        __builtin_sub_overflow(jd, floorDiv(yy, 100), &jd) || __builtin_add_overflow(jd, floorDiv(yy, 400), &jd) ||
        __builtin_add_overflow(jd, day - 1, &jd))
        return std::nullopt;

    const QDate date = QDate::fromJulianDay(jd);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    return date;
}

// The key of `date` written into `buffer`, which keeps its storage from call to call: the missed-run walk looks
// up one key per day, and formatting each one afresh costs more than the rest of the walk. Matches `key`.
void writeKey(QDate date, QString& buffer)
{
    const int year = date.year();
    if (!date.isValid() || year < 0 || year > 9999) {
        buffer = key(date);
        return;
    }
    buffer.resize(10);
    QChar* out = buffer.data();
    auto digits = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += width;
    };
    digits(year, 4);
    *out++ = u'-';
    digits(date.month(), 2);
    *out++ = u'-';
    digits(date.day(), 2);
}

} // namespace

Calendar calendar()
{
    return Calendar(QTimeZone::systemTimeZone(), QLocale::system(), 2);
}

Instant logicalDay(Instant date, const Calendar& calendar)
{
    return calendar.startOfDay(date - rolloverSeconds);
}

QDate logicalDate(Instant date, const Calendar& calendar)
{
    return calendar.dateOf(date - rolloverSeconds);
}

Instant addDays(Instant date, int days, const Calendar& calendar)
{
    return calendar.addDays(date, days).value_or(date);
}

QString key(Instant date, const Calendar& calendar)
{
    return key(calendar.dateOf(date));
}

QString key(QDate date)
{
    // QDate gives 0 for every component of an invalid date.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

std::optional<Instant> dateFromKey(QStringView key, const Calendar& calendar)
{
    qint64 numbers[3] = {};
    int found = 0;
    for (QStringView piece : key.split(u'-', Qt::SkipEmptyParts)) {
        const std::optional<qint64> number = keyNumber(piece);
        if (!number)
            continue;
        if (found == 3)
            return std::nullopt;
        numbers[found++] = *number;
    }
    if (found != 3)
        return std::nullopt;
    const std::optional<QDate> date = normalisedDate(numbers[0], numbers[1], numbers[2]);
    if (!date)
        return std::nullopt;
    return calendar.date(date->year(), date->month(), date->day());
}

int weekdayIndex(Instant date, const Calendar& calendar)
{
    return (Calendar::weekday(calendar.dateOf(date)) + 5) % 7;
}

Instant weekStart(Instant date, const Calendar& calendar)
{
    return addDays(date, -weekdayIndex(date, calendar), calendar);
}

QString weekdayName(int index, const Calendar& calendar)
{
    if (index < 0 || index > 6)
        return {};
    return calendar.weekdaySymbols().at((index + 1) % 7);
}

std::pair<qint64, qint64> weekCounts(const TickMap& ticks, Instant weekStart, const Calendar& calendar)
{
    // Stepping the local date names the same days as stepping the week start itself.
    const QDate first = calendar.dateOf(weekStart);
    qint64 count = 0;
    qint64 minimum = 0;
    for (int offset = 0; offset < 7; ++offset) {
        const auto found = ticks.constFind(key(first.addDays(offset)));
        if (found == ticks.constEnd())
            continue;
        ++count;
        if (found.value() == HabitTick::Kind::minimum)
            ++minimum;
    }
    return {count, minimum};
}

HabitProgress progress(qint64 target, const TickMap& ticks, Instant today, const QString& startKey,
                       const Calendar& calendar)
{
    HabitProgress result;
    result.target = target;
    std::tie(result.count, result.minimumCount) = weekCounts(ticks, weekStart(today, calendar), calendar);

    // Only a start key that reads back unchanged bounds the walk; compared as dates from here on, which orders
    // canonical keys of the years 1 to 9999 exactly as their texts do.
    const QDate todayDate = calendar.dateOf(today);
    const std::optional<Instant> start = dateFromKey(startKey, calendar);
    if (!ticks.contains(key(todayDate)) && start && key(*start, calendar) == startKey) {
        const QDate startDate = calendar.dateOf(*start);
        QString cursorKey;
        for (QDate cursor = todayDate.addDays(-1); cursor.isValid() && cursor >= startDate;
             cursor = cursor.addDays(-1)) {
            writeKey(cursor, cursorKey);
            if (ticks.contains(cursorKey) || result.missedRun == maxMissedRunDays)
                break;
            ++result.missedRun;
        }
    }

    if (result.count >= target || result.missedRun == 0)
        result.alert = HabitAlertLevel::ok;
    else
        result.alert = result.missedRun == 1 ? HabitAlertLevel::amber : HabitAlertLevel::red;
    return result;
}

} // namespace wren::HabitDays
