#pragma once

#include "WrenCore/CalendarChoice.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitPromptAnswer.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/Unlock.h"

#include <QList>

namespace wren {
class Database;
}

namespace wren::Queries {

// The library's reads, each on the connection it is given (a read, or inside a write) and each passing on the
// database's errors. Lists marked "no order" come in whatever order the database returns: callers sort them.

/// Courses without `archivedAt`, by `sortOrder`, then `createdAt`, ascending.
QList<ItemGroup> activeGroups(Database& database);
/// Courses with `archivedAt`, newest archive first.
QList<ItemGroup> archivedGroups(Database& database);
/// Items neither done nor deleted; no order.
QList<Item> openItems(Database& database);
/// Done items that are not deleted, newest completion first (equal ones in the order they were stored).
QList<Item> completedItems(Database& database);
/// Deleted items, done or not, newest deletion first.
QList<Item> deletedItems(Database& database);

/// Every finished focus session, newest `startedAt` first (equal starts in the order they were stored).
QList<FocusSession> focusSessions(Database& database);
/// Habits without `archivedAt`, by `sortOrder`, then `createdAt`, ascending.
QList<Habit> activeHabits(Database& database);
/// Habits with `archivedAt`, newest archive first.
QList<Habit> archivedHabits(Database& database);

// Whole tables, no order.
QList<CalendarChoice> calendarChoices(Database& database);
QList<Unlock> unlocks(Database& database);
QList<HabitTick> habitTicks(Database& database);
QList<HabitPromptAnswer> habitPromptAnswers(Database& database);

/// Whether any capture is stored.
bool hasCaptures(Database& database);
/// Whether any course, item, focus session or habit is stored, archived and deleted ones included. Captures,
/// purchases (the welcome bonus among them), ticks, prompt answers and calendar choices do not count.
bool hasAnyData(Database& database);

} // namespace wren::Queries
