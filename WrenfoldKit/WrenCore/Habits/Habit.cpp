/*
 * Converts a habit to and from its JSON object and hashes it. Writing and reading spell the keys
 * separately, so the two lists must agree or a saved habit will not read back. A new field has to
 * be added to both, to the hash and to the header's field names.
 */
#include "WrenCore/Habits/Habit.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* habitRecord = "Habit";
}

QJsonObject Habit::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "id", id);
    write(json, "name", name);
    write(json, "symbol", symbol);
    write(json, "weeklyTarget", weeklyTarget);
    write(json, "minimumText", minimumText);
    write(json, "calendarKeyword", calendarKeyword);
    write(json, "sortOrder", sortOrder);
    write(json, "createdAt", createdAt);
    write(json, "archivedAt", archivedAt);
    write(json, "focusMinutes", focusMinutes);
    return json;
}

Habit Habit::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    // Fields are filled one at a time into a local habit, so when a read throws, the caller gets
    // no half-read record.
    Habit habit;
    habit.id = read<QUuid>(json, habitRecord, "id");
    habit.name = read<QString>(json, habitRecord, "name");
    habit.symbol = read<QString>(json, habitRecord, "symbol");
    habit.weeklyTarget = read<qint64>(json, habitRecord, "weeklyTarget");
    habit.minimumText = read<QString>(json, habitRecord, "minimumText");
    // The optional fields go through `readOptional`, matching their types; the others are
    // required.
    habit.calendarKeyword = readOptional<QString>(json, habitRecord, "calendarKeyword");
    habit.sortOrder = read<qint64>(json, habitRecord, "sortOrder");
    habit.createdAt = read<Instant>(json, habitRecord, "createdAt");
    habit.archivedAt = readOptional<Instant>(json, habitRecord, "archivedAt");
    habit.focusMinutes = readOptional<qint64>(json, habitRecord, "focusMinutes");
    return habit;
}

size_t qHash(const Habit& habit, size_t seed) noexcept
{
    // Covers the same fields as the defaulted equality, so equal habits hash alike. A field left
    // out of equality must leave this list too.
    return RecordForm::hashFields(seed, habit.id, habit.name, habit.symbol, habit.weeklyTarget, habit.minimumText,
                                  habit.calendarKeyword, habit.sortOrder, habit.createdAt, habit.archivedAt,
                                  habit.focusMinutes);
}

} // namespace wren
