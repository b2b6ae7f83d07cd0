/*
 * Derives ids from small numbers and default times from one base instant, so a test can name a
 * record again by its number and compare whole records for equality. The builders only fill
 * records in memory; a test that needs a row has to store the result itself. The printing template
 * sits in namespace wren, where GoogleTest finds it by argument-dependent lookup.
 */
#pragma once

// Sample records for the store suites, and printers that show a record as its JSON form.

#include "WrenCore/CalendarChoice.h"
#include "WrenCore/Capture.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitPromptAnswer.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/Unlock.h"
#include "support/TestTime.h"

#include <QJsonDocument>
#include <QUuid>

#include <ostream>

namespace wren {

// The constraint limits this overload to types with a const toJson(), so other types keep
// GoogleTest's default printing.
template<class T>
    requires requires(const T& record) { record.toJson(); }
void PrintTo(const T& record, std::ostream* os)
{
    *os << QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace wren

namespace wren::test {

/// A fixed id per number, so failures read the same every run.
inline QUuid uuid(int number)
{
    // Pads the number to twelve decimal digits, so uuid(9) ends in 000000000009.
    return QUuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(number, 12, 10, QLatin1Char('0')));
}

/// 13:05:09.250 UTC on 3 March 2026 plus `seconds`: whole milliseconds, exact in binary.
inline Instant when(double seconds = 0)
{
    return utc(QStringLiteral("2026-03-03 13:05:09")) + 0.25 + seconds;
}

// The colour slot wraps at 16, so number 17 gets slot 1; a test that depends on the slot sets it
// afterwards.
inline ItemGroup group(int number, const QString& name, qint64 sortOrder = 0, Instant createdAt = when(),
                       std::optional<Instant> archivedAt = {})
{
    return ItemGroup{uuid(number), name, std::nullopt, number % 16, sortOrder, createdAt, archivedAt};
}

inline Item item(int number, const QString& title, std::optional<QUuid> groupID = {})
{
    Item item;
    item.id = uuid(number);
    item.title = title;
    item.groupID = groupID;
    item.createdAt = when();
    item.updatedAt = when();
    return item;
}

inline Habit habit(int number, const QString& name)
{
    Habit habit;
    habit.id = uuid(number);
    habit.name = name;
    habit.symbol = QStringLiteral("book");
    habit.weeklyTarget = 3;
    habit.minimumText = QStringLiteral("one page");
    habit.createdAt = when();
    return habit;
}

inline HabitTick tick(const QUuid& habitID, const QString& day)
{
    return HabitTick{habitID, day, HabitTick::Kind::full, HabitTick::Source::manual};
}

inline Unlock unlock(const QString& species, qint64 price = 100)
{
    return Unlock{species, price, when()};
}

// The session runs its full plan: 1500 seconds from 13:05:09.250 end at 13:30:09.250. The coins
// stay at 25 whatever length is passed.
inline FocusSession session(int number, double plannedSeconds = 1500)
{
    FocusSession session;
    session.id = uuid(number);
    session.startedAt = when();
    session.endedAt = when(plannedSeconds);
    session.plannedSeconds = plannedSeconds;
    session.focusedSeconds = plannedSeconds;
    session.coins = 25;
    session.species = QStringLiteral("oak");
    return session;
}

} // namespace wren::test
