#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// What the student chose for one calendar; found by `calendarID`.
struct CalendarChoice
{
    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"calendarID", "isIncluded", "isLectures", "groupID"};

    QString calendarID;
    bool isIncluded = true;
    bool isLectures = false;
    std::optional<QUuid> groupID;

    /// What readers use for a calendar with no stored choice: shown, not lectures, no course.
    static CalendarChoice defaultFor(const QString& calendarID);

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static CalendarChoice fromJson(const QJsonObject& json);

    bool operator==(const CalendarChoice&) const = default;
};

size_t qHash(const CalendarChoice& choice, size_t seed = 0) noexcept;

} // namespace wren
