#pragma once

// The habit calendar and small builders shared by the habit rule suites.

#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Instant.h"

#include "support/TestTime.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QUuid>

#include <initializer_list>
#include <optional>
#include <utility>

namespace wren::test::habits {

/// Europe/Berlin (with daylight saving), British English, weeks from Monday.
inline const Calendar& habitCalendar()
{
    static const Calendar calendar = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_GB")), 2);
    return calendar;
}

/// Local wall time "yyyy-MM-dd HH:mm" in the habit calendar.
inline Instant at(const char* localTime)
{
    return test::at(QString::fromLatin1(localTime), habitCalendar());
}

inline Habit habit(const char* name, qint64 target, const char* createdAt = "2024-01-01 12:00",
                   std::optional<QString> keyword = std::nullopt, std::optional<qint64> focusMinutes = std::nullopt)
{
    Habit h;
    h.id = QUuid::createUuidV5(QUuid(), QString::fromLatin1(name));
    h.name = QString::fromLatin1(name);
    h.symbol = QStringLiteral("circle");
    h.weeklyTarget = target;
    h.minimumText = QStringLiteral("a little");
    h.calendarKeyword = std::move(keyword);
    h.createdAt = at(createdAt);
    h.focusMinutes = focusMinutes;
    return h;
}

/// Full ticks on the given day keys.
inline HabitDays::TickMap fullOn(std::initializer_list<const char*> keys)
{
    HabitDays::TickMap ticks;
    for (const char* key : keys)
        ticks.insert(QString::fromLatin1(key), HabitTick::Kind::full);
    return ticks;
}

/// Full ticks on every day from `first` to `last` ("yyyy-MM-dd", both included) except `gaps`.
inline HabitDays::TickMap fullFromTo(const char* first, const char* last, std::initializer_list<const char*> gaps = {})
{
    HabitDays::TickMap ticks;
    const QDate end = QDate::fromString(QString::fromLatin1(last), Qt::ISODate);
    for (QDate d = QDate::fromString(QString::fromLatin1(first), Qt::ISODate); d <= end; d = d.addDays(1))
        ticks.insert(d.toString(Qt::ISODate), HabitTick::Kind::full);
    for (const char* gap : gaps)
        ticks.remove(QString::fromLatin1(gap));
    return ticks;
}

} // namespace wren::test::habits
