/*
 * Moves a calendar choice to and from JSON through the RecordForm helpers and hashes it. Both
 * directions spell out the same four keys, which must stay equal to each other for a written
 * choice to read back.
 */
#include "WrenCore/CalendarChoice.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* record = "CalendarChoice";
}

CalendarChoice CalendarChoice::defaultFor(const QString& calendarID)
{
    // The values are matched to fields by position, so swapping the two bools in the struct would
    // silently swap their defaults.
    return CalendarChoice{calendarID, true, false, std::nullopt};
}

QJsonObject CalendarChoice::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "calendarID", calendarID);
    write(json, "isIncluded", isIncluded);
    write(json, "isLectures", isLectures);
    write(json, "groupID", groupID);
    return json;
}

CalendarChoice CalendarChoice::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    CalendarChoice choice;
    choice.calendarID = read<QString>(json, record, "calendarID");
    choice.isIncluded = read<bool>(json, record, "isIncluded");
    choice.isLectures = read<bool>(json, record, "isLectures");
    choice.groupID = readOptional<QUuid>(json, record, "groupID");
    return choice;
}

size_t qHash(const CalendarChoice& choice, size_t seed) noexcept
{
    // Covers the fields that equality compares, so equal choices hash alike.
    return RecordForm::hashFields(seed, choice.calendarID, choice.isIncluded, choice.isLectures, choice.groupID);
}

} // namespace wren
