#pragma once

// What the store suites compare to show that a failed operation changed nothing, and the failure they inject.

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/Query.h"
#include "WrenStore/StoreRecords.h"

#include "support/WrenTest.h"

#include <QList>
#include <QString>

#include <ostream>

namespace wren::test {

/// Every row of the tables these stores write, in row order.
struct StoreTables
{
    QList<ItemGroup> groups;
    QList<Item> items;
    QList<Capture> captures;
    QList<CalendarChoice> choices;

    bool operator==(const StoreTables&) const = default;
};

inline void PrintTo(const StoreTables& tables, std::ostream* os)
{
    *os << "groups " << ::testing::PrintToString(tables.groups) << "\nitems " << ::testing::PrintToString(tables.items)
        << "\ncaptures " << ::testing::PrintToString(tables.captures) << "\nchoices "
        << ::testing::PrintToString(tables.choices);
}

inline StoreTables tablesOf(AppDatabase& db)
{
    return db.writer().read([](Database& database) {
        return StoreTables{Query<ItemGroup>().order("rowid ASC").fetchAll(database),
                           Query<Item>().order("rowid ASC").fetchAll(database),
                           Query<Capture>().order("rowid ASC").fetchAll(database),
                           Query<CalendarChoice>().order("rowid ASC").fetchAll(database)};
    });
}

/// Makes every insert into `table` for which `condition` (SQL over NEW) holds fail, until `allowInserts`.
inline void failInserts(AppDatabase& db, const QString& table, const QString& condition)
{
    db.writer().write([&](Database& database) {
        database.execute(QStringLiteral("CREATE TEMP TRIGGER failInsert BEFORE INSERT ON %1 WHEN %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'test'); END")
                             .arg(table, condition));
    });
}

inline void allowInserts(AppDatabase& db)
{
    db.writer().write([](Database& database) { database.execute(QStringLiteral("DROP TRIGGER temp.failInsert")); });
}

/// The condition that matches the item made from `capture`.
inline QString madeFrom(const Capture& capture)
{
    return QStringLiteral("NEW.sourceID = '%1'").arg(capture.sourceID());
}

} // namespace wren::test
