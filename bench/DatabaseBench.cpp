// The store's database layer beside the bare SQLite C API doing the same work in the same run: the same SQL,
// pragmas, bound values, one transaction, and the same C++ values out. Each benchmark reports "ratio", the time
// of our layer over the bare API's, which should stay at most 1.5.

#include "AlternatingCompare.h"

#include "WrenCore/Calendar.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/StoredForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using namespace wren;

constexpr int rowCount = 10000;

// Values sit here in their stored forms: dates as text, ids as 16 raw bytes, so neither side
// converts anything beyond UTF-8 and SQLite's own types. Member order matters, because fetch()
// fills this aggregate by position.
struct ItemRow
{
    QByteArray id;
    QString kind;
    QString title;
    QString notes;
    std::optional<QByteArray> groupID;
    std::optional<QString> dueAt;
    bool dueHasTime = false;
    QString priority;
    std::optional<double> weight;
    std::optional<QString> location;
    std::optional<QString> completedAt;
    std::optional<QString> sourceID;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> deletedAt;
};

// The column order is a contract. rawInsert and rawInsertItems bind by number, from 1 for id to 15
// for deletedAt, and insert() passes its values to bindAll in the same order. A column added or
// moved here must be changed in all three.
const QString insertSql = QStringLiteral(
    "INSERT INTO item (id, kind, title, notes, groupID, dueAt, dueHasTime, priority, weight, location, completedAt, "
    "sourceID, createdAt, updatedAt, deletedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// The bare readers take columns by zero-based position, so id is 0 and deletedAt is 14, one less
// than the matching parameter in insertSql. fetch() looks columns up by name and depends on the
// names instead.
const QString selectSql = QStringLiteral("SELECT id, kind, title, notes, groupID, dueAt, dueHasTime, priority, weight, "
                                         "location, completedAt, sourceID, createdAt, updatedAt, deletedAt FROM item");

// Builds rows that differ by index in a fixed pattern. Row 0 gets every optional value used here,
// while row 1 is a plain task without notes, due date, weight or location. groupID, completedAt
// and deletedAt stay empty throughout, so binding and reading NULL is part of the work too.
std::vector<ItemRow> makeRows(const QString& prefix)
{
    std::vector<ItemRow> rows;
    rows.reserve(rowCount);
    for (int index = 0; index < rowCount; ++index) {
        ItemRow row;
        row.id = QByteArray(16, '\0');
        // The prefix takes the front of the id and the index its last four bytes, so a prefix may
        // have at most 12 characters before the index overwrites it. Different prefixes keep the
        // "bench/" rows' ids apart from those of the "base/" rows.
        row.id.replace(0, prefix.size(), prefix.toLatin1());
        // The index is copied in the machine's byte order. On a little-endian machine 1 becomes 01
        // 00 00 00 and 256 becomes 00 01 00 00, so ids are distinct but do not sort by index.
        std::memcpy(row.id.data() + 12, &index, sizeof index);
        row.kind = index % 3 == 0 ? QStringLiteral("exam") : QStringLiteral("task");
        row.title = QStringLiteral("Read chapter %1 of the course book").arg(index);
        row.notes = index % 4 == 0 ? QStringLiteral("Bring the calculator and the formula sheet.") : QString();
        // The remainder keeps the day within every month's length, and the padding gives it two
        // digits: index 30 leaves 2, so the day is "03". With even indexes alone, the days run
        // over the odd numbers from 01 to 27.
        if (index % 2 == 0)
            row.dueAt = QStringLiteral("2026-03-%1 12:00:00.000").arg(index % 28 + 1, 2, 10, QLatin1Char('0'));
        row.dueHasTime = index % 5 == 0;
        row.priority = index % 7 == 0 ? QStringLiteral("high") : QStringLiteral("normal");
        if (index % 3 == 0)
            row.weight = 25.0;
        if (index % 6 == 0)
            row.location = QStringLiteral("Lecture hall B");
        // The clean-up in the insert benchmarks finds its rows by this text, with LIKE 'bench/%',
        // so the prefix decides whether a row is removed or stays in the shared file.
        row.sourceID = prefix + QString::number(index);
        row.createdAt = QStringLiteral("2026-03-01 09:00:00.000");
        row.updatedAt = row.createdAt;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Bare API ------------------------------------------------------------------------------------------------

[[noreturn]] void fail(sqlite3* db)
{
    throw std::runtime_error(sqlite3_errmsg(db));
}

// Accepts the three codes that mean success: OK from most calls, ROW and DONE from sqlite3_step.
// Anything else throws with the connection's latest message, so call it before another call on the
// same connection replaces that message.
void check(sqlite3* db, int code)
{
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        fail(db);
}

sqlite3* rawOpen(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's lock around the connection, so one connection must not be used by two
    // threads at once. SQLite normally hands back a handle even when opening fails, which is what
    // lets fail() read the message.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                        nullptr) != SQLITE_OK)
        fail(db);
    sqlite3_extended_result_codes(db, 1);
    // A locked database is retried for up to five seconds before SQLITE_BUSY comes back. This
    // matters where the layer's connection and a bare one are open on the same file.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void rawExec(sqlite3* db, const char* sql)
{
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// The caller owns the statement and must finalize it before closing the connection, since
// sqlite3_close refuses to close while statements remain.
sqlite3_stmt* rawPrepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    check(db, sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr));
    return statement;
}

void rawBind(sqlite3_stmt* s, int i, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // The UTF-8 buffer dies when this function returns, so SQLITE_TRANSIENT is needed to make
    // SQLite take its own copy. A null QString, such as the notes of row 1, is stored as empty
    // text and not as NULL, because constData() still returns a valid pointer.
    sqlite3_bind_text64(s, i, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}
void rawBind(sqlite3_stmt* s, int i, const QByteArray& value)
{
    sqlite3_bind_blob64(s, i, value.constData(), static_cast<sqlite3_uint64>(value.size()), SQLITE_TRANSIENT);
}
void rawBind(sqlite3_stmt* s, int i, double value)
{
    sqlite3_bind_double(s, i, value);
}
// Binds NULL for an empty optional, otherwise passes the value to the overload for its type: text,
// blob or double. Those overloads have to be declared above this template, or the call inside
// would not find them.
template<class T>
void rawBind(sqlite3_stmt* s, int i, const std::optional<T>& value)
{
    if (value)
        rawBind(s, i, *value);
    else
        sqlite3_bind_null(s, i);
}

// Copies the text out, because SQLite's pointer lasts only until the statement is stepped, reset
// or finalized. A NULL column comes back as a null QString, so nullable columns go through
// rawOptionalText to keep NULL and empty text apart.
QString rawText(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}
std::optional<QString> rawOptionalText(sqlite3_stmt* s, int i)
{
    // The type is asked for before the value is read, since SQLite does not define the reported
    // type after a conversion.
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return rawText(s, i);
}
QByteArray rawBlob(sqlite3_stmt* s, int i)
{
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
}
std::optional<QByteArray> rawOptionalBlob(sqlite3_stmt* s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return rawBlob(s, i);
}

/// The pool's writer: foreign keys, busy timeout, WAL.
sqlite3* rawWriter(const QString& path)
{
    sqlite3* db = rawOpen(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so each
    // new connection sets it before doing any work.
    rawExec(db, "PRAGMA foreign_keys = ON");
    sqlite3_stmt* mode = rawPrepare(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    sqlite3_step(mode);
    const QString journal = rawText(mode, 0);
    sqlite3_finalize(mode);
    if (journal != QLatin1String("wal"))
        throw std::runtime_error("no WAL");
    return db;
}

/// The same steps as AppDatabase::open on a current file: folder, read-only probe of the migrations, writer.
sqlite3* rawOpenCurrent(const QString& path)
{
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
    QSet<QString> applied;
    if (QFileInfo::exists(path)) {
        sqlite3* probe = rawOpen(path, SQLITE_OPEN_READONLY);
        // Closing the last connection to a WAL database normally checkpoints it and deletes the
        // log. Turning that off keeps the probe from adding this work to the open being timed.
        sqlite3_db_config(probe, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // One read transaction spans both queries, so the table check and the list of identifiers
        // see the same state of the file.
        rawExec(probe, "BEGIN");
        sqlite3_stmt* exists = rawPrepare(probe, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                                                "AND name = ?"));
        // The table is looked up first because preparing a SELECT on a missing table would fail
        // with an error. Without the table the set stays empty and the count below rejects the
        // file.
        rawBind(exists, 1, QStringLiteral("grdb_migrations"));
        const bool hasTable = sqlite3_step(exists) == SQLITE_ROW;
        sqlite3_finalize(exists);
        if (hasTable) {
            sqlite3_stmt* select = rawPrepare(probe, QStringLiteral("SELECT identifier FROM grdb_migrations"));
            while (sqlite3_step(select) == SQLITE_ROW)
                applied.insert(rawText(select, 0));
            sqlite3_finalize(select);
        }
        rawExec(probe, "COMMIT");
        sqlite3_close(probe);
    }
    // Three identifiers must be present. A file that does not exist leaves the set empty and is
    // rejected here as well, before rawWriter could create it. The number has to follow the count
    // of migrations recorded in a current file.
    if (applied.size() != 3)
        throw std::runtime_error("not a current file");
    return rawWriter(path);
}

void rawInsert(sqlite3* db, const std::vector<ItemRow>& rows)
{
    // IMMEDIATE takes the write lock at once, so any wait for another connection happens here and
    // not at the first INSERT.
    rawExec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = rawPrepare(db, insertSql);
    for (const ItemRow& row : rows) {
        // A statement that has been stepped must be reset before it accepts new values. Reset
        // keeps the old bindings, and clearing them sets every parameter to NULL before the next
        // row is bound.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        rawBind(s, 1, row.id);
        rawBind(s, 2, row.kind);
        rawBind(s, 3, row.title);
        rawBind(s, 4, row.notes);
        rawBind(s, 5, row.groupID);
        rawBind(s, 6, row.dueAt);
        sqlite3_bind_int(s, 7, row.dueHasTime ? 1 : 0);
        rawBind(s, 8, row.priority);
        rawBind(s, 9, row.weight);
        rawBind(s, 10, row.location);
        rawBind(s, 11, row.completedAt);
        rawBind(s, 12, row.sourceID);
        rawBind(s, 13, row.createdAt);
        rawBind(s, 14, row.updatedAt);
        rawBind(s, 15, row.deletedAt);
        // An INSERT without RETURNING yields no rows, so DONE is the one successful result, and
        // even ROW is treated as a failure.
        if (sqlite3_step(s) != SQLITE_DONE)
            fail(db);
    }
    sqlite3_finalize(s);
    rawExec(db, "COMMIT");
}

std::vector<ItemRow> rawFetch(sqlite3* reader)
{
    std::vector<ItemRow> rows;
    rawExec(reader, "BEGIN");
    sqlite3_stmt* s = rawPrepare(reader, selectSql);
    int code;
    // The loop stops at any code other than ROW. The last code is kept so that check() below can
    // tell a finished result from an error; otherwise a failed read would look like a short table.
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        ItemRow row;
        row.id = rawBlob(s, 0);
        row.kind = rawText(s, 1);
        row.title = rawText(s, 2);
        row.notes = rawText(s, 3);
        row.groupID = rawOptionalBlob(s, 4);
        row.dueAt = rawOptionalText(s, 5);
        row.dueHasTime = sqlite3_column_int64(s, 6) != 0;
        row.priority = rawText(s, 7);
        // sqlite3_column_double gives 0.0 for NULL, so the type test is what separates a missing
        // weight from a weight of zero.
        if (sqlite3_column_type(s, 8) != SQLITE_NULL)
            row.weight = sqlite3_column_double(s, 8);
        row.location = rawOptionalText(s, 9);
        row.completedAt = rawOptionalText(s, 10);
        row.sourceID = rawOptionalText(s, 11);
        row.createdAt = rawText(s, 12);
        row.updatedAt = rawText(s, 13);
        row.deletedAt = rawOptionalText(s, 14);
        rows.push_back(std::move(row));
    }
    check(reader, code);
    sqlite3_finalize(s);
    rawExec(reader, "COMMIT");
    return rows;
}

// Our layer ------------------------------------------------------------------------------------------------

void insert(AppDatabase& database, const std::vector<ItemRow>& rows)
{
    // The whole loop runs in one write with one prepared statement, matching the single
    // transaction and reused statement in rawInsert. Moving the Statement into the loop would add
    // a prepare per row on this side alone.
    database.writer().write([&rows](Database& db) {
        Statement statement(db, insertSql);
        for (const ItemRow& row : rows) {
            statement.bindAll(row.id, row.kind, row.title, row.notes, row.groupID, row.dueAt, row.dueHasTime,
                              row.priority, row.weight, row.location, row.completedAt, row.sourceID, row.createdAt,
                              row.updatedAt, row.deletedAt);
            statement.execute();
        }
    });
}

std::vector<ItemRow> fetch(AppDatabase& database)
{
    return database.writer().read([](Database& db) {
        return db.fetchAll(selectSql, [](const Row& row) {
            // The braces fill ItemRow by position, so these lines must follow the order of its
            // members, while the names must match the columns of selectSql.
            return ItemRow{row.value<QByteArray>("id"),
                           row.value<QString>("kind"),
                           row.value<QString>("title"),
                           row.value<QString>("notes"),
                           row.value<std::optional<QByteArray>>("groupID"),
                           row.value<std::optional<QString>>("dueAt"),
                           row.value<bool>("dueHasTime"),
                           row.value<QString>("priority"),
                           row.value<std::optional<double>>("weight"),
                           row.value<std::optional<QString>>("location"),
                           row.value<std::optional<QString>>("completedAt"),
                           row.value<std::optional<QString>>("sourceID"),
                           row.value<QString>("createdAt"),
                           row.value<QString>("updatedAt"),
                           row.value<std::optional<QString>>("deletedAt")};
        });
    });
}

// Fixture and timing -----------------------------------------------------------------------------------------

const Calendar& calendar()
{
    static const Calendar utc(QTimeZone::utc(), QLocale::c());
    return utc;
}

// A fixed instant, 2026-03-03 13:05:09 UTC, so what is passed to AppDatabase::open does not vary
// with the day of the run.
const Instant now = Instant::fromUnixSeconds(1772543109.0);

/// A current database file holding 10,000 items, made once per run.
struct CurrentFile
{
    // Must stay the first member: the two paths below are initialized from it. The folder and its
    // contents are removed when the fixture is destroyed at exit.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));
    QString backups = dir.filePath(QStringLiteral("Data/Backups"));

    // The database is a local, so it is gone before a benchmark opens the file itself. The "base/"
    // prefix keeps these rows out of reach of the clean-up's DELETE.
    CurrentFile()
    {
        AppDatabase database = AppDatabase::open(path, backups, now, calendar());
        insert(database, makeRows(QStringLiteral("base/")));
    }

    // Built on the first call and reused afterwards. Each benchmark calls it before its comparison
    // starts, so filling the file is not part of any timed work.
    static CurrentFile& shared()
    {
        static CurrentFile file;
        return file;
    }
};


// Each side both opens and closes within its lambda: the AppDatabase is destroyed at the end of
// its scope, and the bare handle goes straight to sqlite3_close.
void OpenCurrentFile(benchmark::State& state)
{
    CurrentFile& file = CurrentFile::shared();
    bench::compareAlternately(
        state, "bare", [&] { AppDatabase database = AppDatabase::open(file.path, file.backups, now, calendar()); },
        [&] { sqlite3_close(rawOpenCurrent(file.path)); }, [] {});
}
BENCHMARK(OpenCurrentFile)->Unit(benchmark::kMillisecond);

void InsertItemsInOneWrite(benchmark::State& state)
{
    CurrentFile& file = CurrentFile::shared();
    AppDatabase database = AppDatabase::open(file.path, file.backups, now, calendar());
    // This second writer stays open on the same file beside the layer's own. SQLite allows one
    // write transaction at a time, so each insert has to commit before the other side begins.
    sqlite3* raw = rawWriter(file.path);
    const std::vector<ItemRow> rows = makeRows(QStringLiteral("bench/"));
    // Untimed: remove the rows again and empty the WAL, so every timed insert starts from the same file.
    const auto removeThem = [&] {
        database.writer().write(
            [](Database& db) { db.execute(QStringLiteral("DELETE FROM item WHERE sourceID LIKE 'bench/%'")); });
        // The order matters: the DELETE itself goes into the WAL, so the checkpoint has to come
        // after it. It also needs to run outside a transaction, as SQLite refuses a checkpoint
        // within one. TRUNCATE then cuts the log to zero bytes.
        database.writer().writeWithoutTransaction(
            [](Database& db) { db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    };
    bench::compareAlternately(
        state, "bare", [&] { insert(database, rows); }, [&] { rawInsert(raw, rows); }, removeThem);
    sqlite3_close(raw);
}
BENCHMARK(InsertItemsInOneWrite)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void FetchAllItems(benchmark::State& state)
{
    CurrentFile& file = CurrentFile::shared();
    AppDatabase database = AppDatabase::open(file.path, file.backups, now, calendar());
    sqlite3* reader = rawOpen(file.path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    rawExec(reader, "PRAGMA foreign_keys = ON");
    rawExec(reader, "PRAGMA query_only = ON");
    // Compares the number of rows, not their contents. It also makes both sides read the whole
    // table once before timing begins.
    if (fetch(database).size() != rawFetch(reader).size())
        throw std::runtime_error("different results");
    // DoNotOptimize keeps the compiler from dropping a result nobody uses. Each vector is
    // destroyed inside its lambda, so freeing the rows counts on both sides.
    bench::compareAlternately(
        state, "bare", [&] { benchmark::DoNotOptimize(fetch(database)); }, [&] { benchmark::DoNotOptimize(rawFetch(reader)); },
        [] {});
    sqlite3_close(reader);
}
BENCHMARK(FetchAllItems)->Unit(benchmark::kMillisecond);

// Records: the mapping beside bare calls that use the same stored-form functions -------------------------------

std::vector<Item> makeItems(int prefix)
{
    // The record counterpart of makeRows, with typed values that still have to be converted for
    // storage. The prefix fills one byte of the id, so it should fit in a byte: 7 gives ids that
    // start with 07, unlike the letter that starts a "base/" id.
    std::vector<Item> items;
    items.reserve(rowCount);
    // The same moment as the createdAt text in makeRows, 2026-03-01 09:00:00 UTC.
    const Instant created = Instant::fromUnixSeconds(1772355600.0);
    for (int index = 0; index < rowCount; ++index) {
        Item item;
        QByteArray bytes(16, '\0');
        bytes[0] = static_cast<char>(prefix);
        std::memcpy(bytes.data() + 12, &index, sizeof index);
        item.id = QUuid::fromRfc4122(bytes);
        item.kind = index % 3 == 0 ? Item::Kind::exam : Item::Kind::task;
        item.title = QStringLiteral("Read chapter %1 of the course book").arg(index);
        item.notes = index % 4 == 0 ? QStringLiteral("Bring the calculator and the formula sheet.") : QString();
        // Whole days plus a quarter of a second, so the date text has a fraction to carry. Index
        // 30 leaves 2 and gives 2026-03-03 09:00:00.250.
        if (index % 2 == 0)
            item.dueAt = created + 86400.0 * (index % 28) + 0.25;
        item.dueHasTime = index % 5 == 0;
        item.priority = index % 7 == 0 ? Item::Priority::high : Item::Priority::normal;
        if (index % 3 == 0)
            item.weight = 25.0;
        if (index % 6 == 0)
            item.location = QStringLiteral("Lecture hall B");
        // With prefix 7, index 41 becomes "bench/7/41", which the clean-up's LIKE 'bench/%'
        // matches.
        item.sourceID = QStringLiteral("bench/%1/%2").arg(prefix).arg(index);
        item.createdAt = created;
        item.updatedAt = created;
        items.push_back(std::move(item));
    }
    return items;
}

// Here the caller supplies the binder, because an Instant or a QUuid has no rawBind overload and
// must first become date text or an id blob. The binder runs only when there is a value.
template<class T, class F>
void rawBindOptional(sqlite3_stmt* s, int i, const std::optional<T>& value, F bind)
{
    if (value)
        bind(s, i, *value);
    else
        sqlite3_bind_null(s, i);
}

void rawInsertItems(sqlite3* db, const std::vector<Item>& items)
{
    using namespace StoredForm;
    // These lambdas turn a value into its stored form and then use the plain rawBind overloads, so
    // conversion is part of the bare side's time as well.
    const auto date = [](sqlite3_stmt* s, int i, Instant value) { rawBind(s, i, dateText(value)); };
    const auto id = [](sqlite3_stmt* s, int i, const QUuid& value) { rawBind(s, i, idBlob(value)); };
    const auto text = [](sqlite3_stmt* s, int i, const QString& value) { rawBind(s, i, value); };
    rawExec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = rawPrepare(db, insertSql);
    for (const Item& item : items) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        id(s, 1, item.id);
        rawBind(s, 2, toString(item.kind));
        rawBind(s, 3, item.title);
        rawBind(s, 4, item.notes);
        rawBindOptional(s, 5, item.groupID, id);
        rawBindOptional(s, 6, item.dueAt, date);
        sqlite3_bind_int(s, 7, item.dueHasTime ? 1 : 0);
        rawBind(s, 8, toString(item.priority));
        rawBind(s, 9, item.weight);
        rawBindOptional(s, 10, item.location, text);
        rawBindOptional(s, 11, item.completedAt, date);
        rawBindOptional(s, 12, item.sourceID, text);
        date(s, 13, item.createdAt);
        date(s, 14, item.updatedAt);
        rawBindOptional(s, 15, item.deletedAt, date);
        if (sqlite3_step(s) != SQLITE_DONE)
            fail(db);
    }
    sqlite3_finalize(s);
    rawExec(db, "COMMIT");
}

std::vector<Item> rawFetchItems(sqlite3* reader)
{
    using namespace StoredForm;
    // Conversions here are unwrapped with value(), so a stored text or blob that does not convert
    // throws instead of turning into a default value.
    const auto date = [](sqlite3_stmt* s, int i) { return dateFromText(rawText(s, i)).value(); };
    const auto optionalDate = [&](sqlite3_stmt* s, int i) -> std::optional<Instant> {
        // NULL has to be caught before date() runs, since rawText would turn it into an empty
        // string for the date parser.
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            return std::nullopt;
        return date(s, i);
    };
    std::vector<Item> items;
    rawExec(reader, "BEGIN");
    sqlite3_stmt* s = rawPrepare(reader, selectSql);
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        Item item;
        item.id = idFromBlob(rawBlob(s, 0)).value();
        item.kind = fromString<Item::Kind>(rawText(s, 1)).value();
        item.title = rawText(s, 2);
        item.notes = rawText(s, 3);
        if (const auto blob = rawOptionalBlob(s, 4))
            item.groupID = idFromBlob(*blob).value();
        item.dueAt = optionalDate(s, 5);
        item.dueHasTime = sqlite3_column_int64(s, 6) != 0;
        item.priority = fromString<Item::Priority>(rawText(s, 7)).value();
        if (sqlite3_column_type(s, 8) != SQLITE_NULL)
            item.weight = sqlite3_column_double(s, 8);
        item.location = rawOptionalText(s, 9);
        item.completedAt = optionalDate(s, 10);
        item.sourceID = rawOptionalText(s, 11);
        item.createdAt = date(s, 12);
        item.updatedAt = date(s, 13);
        item.deletedAt = optionalDate(s, 14);
        items.push_back(std::move(item));
    }
    check(reader, code);
    sqlite3_finalize(s);
    rawExec(reader, "COMMIT");
    return items;
}

void InsertItemRecords(benchmark::State& state)
{
    CurrentFile& file = CurrentFile::shared();
    AppDatabase database = AppDatabase::open(file.path, file.backups, now, calendar());
    sqlite3* raw = rawWriter(file.path);
    const std::vector<Item> items = makeItems(7);
    const auto removeThem = [&] {
        database.writer().write(
            [](Database& db) { db.execute(QStringLiteral("DELETE FROM item WHERE sourceID LIKE 'bench/%'")); });
        database.writer().writeWithoutTransaction(
            [](Database& db) { db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    };
    bench::compareAlternately(
        state, "bare",
        [&] {
            // One write surrounds all the inserts, to match the single BEGIN IMMEDIATE and COMMIT
            // in rawInsertItems. A write per item would compare many commits with one.
            database.writer().write([&items](Database& db) {
                for (const Item& item : items)
                    RecordOps::insert(db, item);
            });
        },
        [&] { rawInsertItems(raw, items); }, removeThem);
    sqlite3_close(raw);
}
BENCHMARK(InsertItemRecords)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void FetchItemRecords(benchmark::State& state)
{
    CurrentFile& file = CurrentFile::shared();
    AppDatabase database = AppDatabase::open(file.path, file.backups, now, calendar());
    // The file's 10,000 rows are in the stored forms that the mapping reads.
    sqlite3* reader = rawOpen(file.path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    rawExec(reader, "PRAGMA foreign_keys = ON");
    rawExec(reader, "PRAGMA query_only = ON");
    // Kept as a lambda so the size check and the timed comparison run exactly the same read.
    const auto ours = [&] { return database.writer().read([](Database& db) { return RecordOps::fetchAll<Item>(db); }); };
    // The cast lets the sizes be compared even if the layer's container counts in a signed type,
    // as Qt's containers do.
    if (static_cast<size_t>(ours().size()) != rawFetchItems(reader).size())
        throw std::runtime_error("different results");
    bench::compareAlternately(
        state, "bare", [&] { benchmark::DoNotOptimize(ours()); }, [&] { benchmark::DoNotOptimize(rawFetchItems(reader)); },
        [] {});
    sqlite3_close(reader);
}
BENCHMARK(FetchItemRecords)->Unit(benchmark::kMillisecond);

} // namespace
