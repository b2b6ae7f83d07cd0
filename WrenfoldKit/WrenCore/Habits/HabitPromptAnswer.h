#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>

namespace wren {

/// The student answered the calendar prompt of one habit for one habit day. The answer itself is not kept: a
/// positive one shows only as the tick it stored.
struct HabitPromptAnswer
{
    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"habitID", "day"};

    QUuid habitID;
    QString day;

    /// The upper-case habit id text, "|" and the day key: the id of the prompt this answers.
    QString promptID() const;

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static HabitPromptAnswer fromJson(const QJsonObject& json);

    bool operator==(const HabitPromptAnswer&) const = default;
};

size_t qHash(const HabitPromptAnswer& answer, size_t seed = 0) noexcept;

} // namespace wren
