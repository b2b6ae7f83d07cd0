#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/HabitProgress.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Instant.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace wren::HabitDays {

/// The days on which a habit counts as done: day key to the kind of tick.
using TickMap = QHash<QString, HabitTick::Kind>;

/// A habit day begins at this hour, so a late night still belongs to the day before.
constexpr int rolloverHours = 4;
constexpr double rolloverSeconds = rolloverHours * 3600.0;

/// The habit calendar: the machine's zone and locale, weeks from Monday. Built on each call so it follows zone
/// and locale changes; rules never call it themselves but take the calendar as a parameter.
Calendar calendar();

/// The start of the habit day that holds `date`: the first moment of the calendar day of the moment four hours
/// earlier (01:00 where the clocks skip midnight, the first 00:00 where they repeat it).
Instant logicalDay(Instant date, const Calendar& calendar);
/// The local date of `logicalDay(date)`, without building its first moment.
QDate logicalDate(Instant date, const Calendar& calendar);
/// `date` moved by `days` calendar days at the same wall-clock time; `date` itself when that is impossible.
Instant addDays(Instant date, int days, const Calendar& calendar);

/// The day key "yyyy-mm-dd" of the calendar day that holds `date`. No 04:00 shift: pass logical days.
QString key(Instant date, const Calendar& calendar);
/// The day key of a local date (an invalid date gives "0000-00-00").
QString key(QDate date);
/// The start of the day a key names, or nothing. Lenient: empty and non-numeric pieces are skipped and
/// out-of-range months and days carry over ("2025-13-01" is the first of January 2026).
std::optional<Instant> dateFromKey(QStringView key, const Calendar& calendar);

/// 0 for Monday up to 6 for Sunday.
int weekdayIndex(Instant date, const Calendar& calendar);
/// The Monday of the week that holds `date`, at the same time of day.
Instant weekStart(Instant date, const Calendar& calendar);
/// The weekday's name in the calendar's language (0 = Monday); the empty text outside 0 to 6.
QString weekdayName(int index, const Calendar& calendar);

/// Of the seven days from `weekStart`: how many are ticked, and how many of those at their minimum. Days after
/// today count too.
std::pair<qint64, qint64> weekCounts(const TickMap& ticks, Instant weekStart, const Calendar& calendar);

/// The habit's standing in the week of `today` (a logical day) with its run of missed days since `startKey`,
/// the key of its first day. A start key that is no canonical day key gives a missed run of 0.
HabitProgress progress(qint64 target, const TickMap& ticks, Instant today, const QString& startKey,
                       const Calendar& calendar);

} // namespace wren::HabitDays
