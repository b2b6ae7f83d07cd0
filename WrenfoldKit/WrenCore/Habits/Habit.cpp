#include "WrenCore/Habits/Habit.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* record = "Habit";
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
    Habit habit;
    habit.id = read<QUuid>(json, record, "id");
    habit.name = read<QString>(json, record, "name");
    habit.symbol = read<QString>(json, record, "symbol");
    habit.weeklyTarget = read<qint64>(json, record, "weeklyTarget");
    habit.minimumText = read<QString>(json, record, "minimumText");
    habit.calendarKeyword = readOptional<QString>(json, record, "calendarKeyword");
    habit.sortOrder = read<qint64>(json, record, "sortOrder");
    habit.createdAt = read<Instant>(json, record, "createdAt");
    habit.archivedAt = readOptional<Instant>(json, record, "archivedAt");
    habit.focusMinutes = readOptional<qint64>(json, record, "focusMinutes");
    return habit;
}

size_t qHash(const Habit& habit, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, habit.id, habit.name, habit.symbol, habit.weeklyTarget, habit.minimumText,
                                  habit.calendarKeyword, habit.sortOrder, habit.createdAt, habit.archivedAt,
                                  habit.focusMinutes);
}

} // namespace wren
