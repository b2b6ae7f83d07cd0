#pragma once

#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// One weekly habit with its minimum version for a bad day. The record checks nothing; the limits belong to
/// the habit draft.
struct Habit
{
    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{
        "id",        "name",      "symbol",     "weeklyTarget", "minimumText", "calendarKeyword",
        "sortOrder", "createdAt", "archivedAt", "focusMinutes"};

    QUuid id;
    QString name;
    QString symbol;
    qint64 weeklyTarget = 0;
    QString minimumText;
    std::optional<QString> calendarKeyword;
    qint64 sortOrder = 0;
    Instant createdAt;
    std::optional<Instant> archivedAt;
    std::optional<qint64> focusMinutes;

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static Habit fromJson(const QJsonObject& json);

    bool operator==(const Habit&) const = default;
};

size_t qHash(const Habit& habit, size_t seed = 0) noexcept;

} // namespace wren
