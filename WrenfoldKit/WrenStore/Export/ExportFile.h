#pragma once

#include "WrenCore/CalendarChoice.h"
#include "WrenCore/Capture.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/Unlock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace wren {

class Database;

/// Everything an export holds, written as "Wrenfold.json". Nothing reads an export back, so there is no
/// fromJson: the bytes are the contract.
struct ExportFile
{
    static constexpr qint64 currentVersion = 1;

    QString app = QStringLiteral("Wrenfold");
    qint64 version = currentVersion;
    Instant exportedAt;
    QList<ItemGroup> courses;              ///< archived ones included, by sortOrder
    QList<Item> items;                     ///< done and deleted ones included, by createdAt
    QList<Capture> captures;               ///< by capturedAt
    QList<FocusSession> focusSessions;     ///< by startedAt
    QList<Unlock> purchases;               ///< the welcome bonus included, by unlockedAt
    QList<Habit> habits;                   ///< archived ones included, by sortOrder
    QList<HabitTick> habitTicks;           ///< by day
    QList<CalendarChoice> calendarChoices; ///< in the table's own order

    /// Called every few thousand records with how many an export step has done so far; may throw to stop it.
    using RowsDone = std::function<void(qint64 rows)>;
    /// How often a RowsDone hears.
    static constexpr qint64 rowsPerReport = 4096;

    /// Every table, read on `database` (which the caller keeps inside one read so the lists form one snapshot).
    static ExportFile fetch(Database& database, Instant now, const RowsDone& fetched = {});
    /// The rows `fetch` reads, counted on `database` (inside the same read, for the same snapshot).
    static qint64 rowCount(Database& database);
    /// The records of the lists.
    qint64 recordCount() const;

    /// The eleven keys; each record as its own JSON form.
    QJsonObject toJson() const;
    /// The file's bytes: UTF-8, four-space indents, the keys of every object in code-point order.
    QByteArray jsonBytes(const RowsDone& written = {}) const;

    bool operator==(const ExportFile&) const = default;
};

} // namespace wren
