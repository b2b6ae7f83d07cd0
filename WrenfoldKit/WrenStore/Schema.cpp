/*
 * Builds the store's tables through three migrations and checks whether an opened file still
 * matches them. Each migration step hands a list of SQL statements to one helper, which executes
 * them on the given database. The two checks differ in depth: one compares table names with the
 * list kept here, the other has SQLite go through the pages. That list is written by hand, so a
 * migration that adds or drops a table has to change it too.
 */
#include "WrenStore/Schema.h"

#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/Row.h"

#include <algorithm>
#include <initializer_list>

namespace wren::Schema {

namespace {

void run(Database& database, std::initializer_list<const char*> statements)
{
    // Statements go in list order, so an index can follow the table it names. The conversion is
    // Latin-1, which keeps the SQL here to plain ASCII.
    for (const char* sql : statements)
        database.execute(QString::fromLatin1(sql));
}

// Courses, items, captures, focus sessions, purchases, habits, ticks and calendar choices, each table followed by
// the indexes of its columns ("<table>_on_<column>").
void createVersion1(Database& database)
{
    // The CHECK lists repeat the raw texts under which enumerations are stored, so a new
    // enumerator is refused by the table until a migration widens its list. Deleting a course sets
    // groupID to NULL in its items, sessions and calendar choices, while deleting a habit takes
    // its ticks along. sourceID is UNIQUE but may be NULL, and SQLite lets any number of NULLs
    // coexist: many items can have no source, but no two can share one. The key of habitTick
    // allows one tick per habit and day, whatever its kind or source.
    run(database,
        {
            "CREATE TABLE itemGroup (id BLOB PRIMARY KEY NOT NULL, name TEXT NOT NULL, code TEXT, "
            "colorSlot INTEGER NOT NULL, sortOrder INTEGER NOT NULL DEFAULT 0, createdAt DATETIME NOT NULL, "
            "archivedAt DATETIME)",

            "CREATE TABLE item (id BLOB PRIMARY KEY NOT NULL, "
            "kind TEXT NOT NULL CHECK (kind IN ('task', 'assignment', 'exam')), title TEXT NOT NULL, "
            "notes TEXT NOT NULL DEFAULT '', groupID BLOB REFERENCES itemGroup(id) ON DELETE SET NULL, dueAt DATETIME, "
            "dueHasTime BOOLEAN NOT NULL DEFAULT 0, "
            "priority TEXT NOT NULL DEFAULT 'normal' CHECK (priority IN ('normal', 'high')), weight DOUBLE, "
            "location TEXT, completedAt DATETIME, sourceID TEXT UNIQUE, createdAt DATETIME NOT NULL, "
            "updatedAt DATETIME NOT NULL, deletedAt DATETIME)",
            "CREATE INDEX item_on_groupID ON item(groupID)",
            "CREATE INDEX item_on_dueAt ON item(dueAt)",

            "CREATE TABLE capture (id BLOB PRIMARY KEY NOT NULL, text TEXT NOT NULL, capturedAt DATETIME NOT NULL, "
            "itemID BLOB REFERENCES item(id) ON DELETE SET NULL)",

            "CREATE TABLE focusSession (id BLOB PRIMARY KEY NOT NULL, startedAt DATETIME NOT NULL, "
            "endedAt DATETIME NOT NULL, plannedSeconds DOUBLE NOT NULL, focusedSeconds DOUBLE NOT NULL, "
            "outcome TEXT NOT NULL CHECK (outcome IN ('completed', 'gaveUp', 'leftAllowedApps')), "
            "coins INTEGER NOT NULL, species TEXT NOT NULL, groupID BLOB REFERENCES itemGroup(id) ON DELETE SET NULL)",
            "CREATE INDEX focusSession_on_startedAt ON focusSession(startedAt)",
            "CREATE INDEX focusSession_on_groupID ON focusSession(groupID)",

            "CREATE TABLE unlock (species TEXT PRIMARY KEY NOT NULL, price INTEGER NOT NULL, "
            "unlockedAt DATETIME NOT NULL)",

            "CREATE TABLE habit (id BLOB PRIMARY KEY NOT NULL, name TEXT NOT NULL, symbol TEXT NOT NULL, "
            "weeklyTarget INTEGER NOT NULL CHECK (weeklyTarget BETWEEN 1 AND 7), minimumText TEXT NOT NULL, "
            "calendarKeyword TEXT, sortOrder INTEGER NOT NULL DEFAULT 0, createdAt DATETIME NOT NULL, "
            "archivedAt DATETIME)",

            "CREATE TABLE habitTick (habitID BLOB NOT NULL REFERENCES habit(id) ON DELETE CASCADE, day TEXT NOT NULL, "
            "kind TEXT NOT NULL CHECK (kind IN ('full', 'minimum')), "
            "source TEXT NOT NULL CHECK (source IN ('manual', 'calendar')), PRIMARY KEY (habitID, day))",

            "CREATE TABLE calendarChoice (calendarID TEXT PRIMARY KEY NOT NULL, isIncluded BOOLEAN NOT NULL, "
            "isLectures BOOLEAN NOT NULL, groupID BLOB REFERENCES itemGroup(id) ON DELETE SET NULL)",
        });
}

void addCaptureKind(Database& database)
{
    // Rows already in the table get NULL here, so the column has to accept it. CaptureStore reads
    // such a capture as a task.
    run(database,
        {
            "ALTER TABLE capture ADD COLUMN kind TEXT CHECK (kind IS NULL OR kind IN ('task', 'assignment', 'exam'))",
        });
}

void addHabitFocusAndAnswers(Database& database)
{
    // NULL means no focus length, and existing habits start that way; 0 is refused, 1 is the
    // least. An answer has no value column: that its row exists is the whole record, at most one
    // per habit and day.
    run(database,
        {
            "ALTER TABLE habit ADD COLUMN focusMinutes INTEGER CHECK (focusMinutes IS NULL OR focusMinutes > 0)",
            "CREATE TABLE habitPromptAnswer (habitID BLOB NOT NULL REFERENCES habit(id) ON DELETE CASCADE, "
            "day TEXT NOT NULL, PRIMARY KEY (habitID, day))",
        });
}

} // namespace

Migrator migrator()
{
    // A file that has already applied a step doesn't run it again, so a schema change belongs in a
    // new step at the end, not in the SQL of an old one. The names identify the steps in existing
    // files and must stay as they are.
    Migrator migrator;
    migrator.registerMigration(QStringLiteral("v1"), createVersion1);
    migrator.registerMigration(QStringLiteral("v2"), addCaptureKind);
    migrator.registerMigration(QStringLiteral("v3"), addHabitFocusAndAnswers);
    return migrator;
}

QStringList tableNames()
{
    return {QStringLiteral("calendarChoice"), QStringLiteral("capture"), QStringLiteral("focusSession"),
            QStringLiteral("habit"),          QStringLiteral("habitPromptAnswer"), QStringLiteral("habitTick"),
            QStringLiteral("item"),           QStringLiteral("itemGroup"),         QStringLiteral("unlock")};
}

bool hasTables(Database& database)
{
    const auto present = database.fetchAll(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                                           [](const Row& row) { return row.value<QString>(0); });
    // Only missing tables count: further ones in the file, such as SQLite's own, are ignored. With
    // eight of the nine names present the answer is false.
    for (const QString& table : tableNames()) {
        if (std::find(present.begin(), present.end(), table) == present.end())
            return false;
    }
    return true;
}

bool pagesAreSound(Database& database)
{
    // quick_check walks every page but skips matching indexes to rows: overwritten pages show, in linear time.
    const auto answer = database.fetchOne(QStringLiteral("PRAGMA quick_check(1)"),
                                          [](const Row& row) { return row.value<QString>(0); });
    // The answer is optional, and an empty one never equals the text, so a query without a row
    // counts as unsound. A fault comes back as its description instead of "ok"; the argument 1
    // stops the check at the first.
    return answer == QStringLiteral("ok");
}

} // namespace wren::Schema
