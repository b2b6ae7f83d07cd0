/*
 * Gathers the records of eight tables into lists and turns them into one JSON document. fetch()
 * fills the lists; toJson() builds the document as an object, while jsonBytes() writes it piece by
 * piece, which saves holding the whole object in memory. Both must give the same keys and values,
 * so a new list has to be added to both, and to fetch(), rowCount() and recordCount() as well. The
 * optional callbacks receive a running count of records, not a share of the total.
 */
#include "WrenStore/Export/ExportFile.h"

#include "WrenCore/TextRules.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/Statement.h"
#include "WrenStore/Export/JsonWriter.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"

#include <QJsonArray>

#include <type_traits>

namespace wren {

namespace {

template <class T> QJsonArray jsonList(const QList<T>& records)
{
    QJsonArray list;
    for (const T& record : records)
        list.append(record.toJson());
    return list;
}

/// Every record of `T` in `order`, in a list sized once: an export may read hundreds of thousands of rows.
template <class T> QList<T> fetchAll(Database& database, const char* order, qint64& done,
                                     const ExportFile::RowsDone& fetched)
{
    QList<T> records;
    records.reserve(Query<T>().fetchCount(database));
    // `order` goes into the SQL as it stands, so it must be fixed text like the clauses in
    // fetch().
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                            .arg(QLatin1StringView(Record<T>::databaseTableName), QLatin1StringView(order));
    database.withCachedStatement(sql, [&](Statement& statement) {
        statement.forEach([&](const Row& row) {
            records.append(Record<T>::fromRow(row));
            // `done` runs on from table to table. If rowsPerReport were 100, tables of 60 and 70
            // rows would give one report, at the 40th row of the second.
            if (fetched && ++done % ExportFile::rowsPerReport == 0)
                fetched(done);
        });
    });
    // With a callback the loop has already counted these rows; adding the size again would double
    // them.
    if (!fetched)
        done += records.size();
    return records;
}

/// The same bytes as writing `session.toJson()`, without building the object: sessions are the list that grows
/// into the hundreds of thousands. Keys in code-point order.
void writeSession(JsonWriter& writer, const FocusSession& session)
{
    const auto field = [&writer](const char* key, const QJsonValue& value) {
        writer.key(QLatin1StringView(key));
        writer.value(value);
    };
    // Passes the string on directly, without wrapping it in a QJsonValue as field() does.
    const auto text = [&writer](const char* key, const QString& value) {
        writer.key(QLatin1StringView(key));
        writer.text(value);
    };
    writer.beginObject();
    field("coins", session.coins);
    text("endedAt", session.endedAt.toIso8601());
    field("focusedSeconds", session.focusedSeconds);
    // A session without a group has no such key at all, rather than a null.
    if (session.groupID)
        text("groupID", TextRules::uuidText(*session.groupID));
    text("id", TextRules::uuidText(session.id));
    text("outcome", toString(session.outcome));
    field("plannedSeconds", session.plannedSeconds);
    text("species", session.species);
    text("startedAt", session.startedAt.toIso8601());
    writer.endObject();
}

} // namespace

ExportFile ExportFile::fetch(Database& database, Instant now, const RowsDone& fetched)
{
    ExportFile file;
    file.exportedAt = now;
    qint64 done = 0;
    file.courses = fetchAll<ItemGroup>(database, "sortOrder ASC", done, fetched);
    file.items = fetchAll<Item>(database, "createdAt ASC", done, fetched);
    file.captures = fetchAll<Capture>(database, "capturedAt ASC", done, fetched);
    file.focusSessions = fetchAll<FocusSession>(database, "startedAt ASC", done, fetched);
    file.purchases = fetchAll<Unlock>(database, "unlockedAt ASC", done, fetched);
    file.habits = fetchAll<Habit>(database, "sortOrder ASC", done, fetched);
    file.habitTicks = fetchAll<HabitTick>(database, "day ASC", done, fetched);
    // This read does not advance `done`, so the closing report adds its size: 250 rows and 3
    // choices end at 253. That report comes even when there is nothing to export.
    file.calendarChoices = RecordOps::fetchAll<CalendarChoice>(database);
    if (fetched)
        fetched(done + file.calendarChoices.size());
    return file;
}

// Counts the tables that fetch() reads without loading their rows, so a caller can know the total
// beforehand. It equals the closing report of fetch() as long as the tables don't change in
// between.
qint64 ExportFile::rowCount(Database& database)
{
    return Query<ItemGroup>().fetchCount(database) + Query<Item>().fetchCount(database) +
           Query<Capture>().fetchCount(database) + Query<FocusSession>().fetchCount(database) +
           Query<Unlock>().fetchCount(database) + Query<Habit>().fetchCount(database) +
           Query<HabitTick>().fetchCount(database) + Query<CalendarChoice>().fetchCount(database);
}

// Counts what is in memory, without a database. jsonBytes() sizes its writer by it: 1000 records
// give 4096 + 512000 = 516096.
qint64 ExportFile::recordCount() const
{
    return courses.size() + items.size() + captures.size() + focusSessions.size() + purchases.size() +
           habits.size() + habitTicks.size() + calendarChoices.size();
}

QJsonObject ExportFile::toJson() const
{
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the
    // output.
    QJsonObject json;
    json.insert(QStringLiteral("app"), app);
    json.insert(QStringLiteral("version"), version);
    json.insert(QStringLiteral("exportedAt"), exportedAt.toIso8601());
    json.insert(QStringLiteral("courses"), jsonList(courses));
    json.insert(QStringLiteral("items"), jsonList(items));
    json.insert(QStringLiteral("captures"), jsonList(captures));
    json.insert(QStringLiteral("focusSessions"), jsonList(focusSessions));
    json.insert(QStringLiteral("purchases"), jsonList(purchases));
    json.insert(QStringLiteral("habits"), jsonList(habits));
    json.insert(QStringLiteral("habitTicks"), jsonList(habitTicks));
    json.insert(QStringLiteral("calendarChoices"), jsonList(calendarChoices));
    return json;
}

QByteArray ExportFile::jsonBytes(const RowsDone& written) const
{
    // The same bytes as QJsonDocument(toJson()).toJson(Indented), written record by record.
    JsonWriter writer(4096 + recordCount() * 512);
    qint64 done = 0;
    // Writes one keyed array and counts across all of them, as fetch() does, but reports only at
    // full multiples of rowsPerReport: a last, smaller batch brings no call.
    const auto list = [&writer, &done, &written](QLatin1StringView key, const auto& records) {
        writer.key(key);
        writer.beginArray();
        for (const auto& record : records) {
            // Decided per list at compile time; the decay strips the const reference from the loop
            // variable's type, without which the comparison would never match.
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, FocusSession>)
                writeSession(writer, record);
            else
                writer.value(record.toJson());
            if (written && ++done % rowsPerReport == 0)
                written(done);
        }
        writer.endArray();
    };
    // The writer gets the keys in the order they are called here, so they must stand in the sorted
    // order that QJsonObject would give them.
    writer.beginObject();
    writer.key(QLatin1StringView("app"));
    writer.value(app);
    list(QLatin1StringView("calendarChoices"), calendarChoices);
    list(QLatin1StringView("captures"), captures);
    list(QLatin1StringView("courses"), courses);
    writer.key(QLatin1StringView("exportedAt"));
    writer.value(exportedAt.toIso8601());
    list(QLatin1StringView("focusSessions"), focusSessions);
    // Capitals sort before small letters, so habitTicks precedes habits: T comes before s.
    list(QLatin1StringView("habitTicks"), habitTicks);
    list(QLatin1StringView("habits"), habits);
    list(QLatin1StringView("items"), items);
    list(QLatin1StringView("purchases"), purchases);
    writer.key(QLatin1StringView("version"));
    writer.value(version);
    writer.endObject();
    return writer.take();
}

} // namespace wren
