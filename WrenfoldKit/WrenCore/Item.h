#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// One thing the student has to do: a task, an assignment or an exam. The record checks nothing; the limits
/// belong to the item draft.
struct Item
{
    enum class Kind { task, assignment, exam };
    enum class Priority { normal, high };

    static constexpr std::array<Kind, 3> allKinds{Kind::task, Kind::assignment, Kind::exam};
    static constexpr std::array<Priority, 2> allPriorities{Priority::normal, Priority::high};

    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"id",          "kind",       "title",     "notes",     "groupID",
                                           "dueAt",       "dueHasTime", "priority",  "weight",    "location",
                                           "completedAt", "sourceID",   "createdAt", "updatedAt", "deletedAt"};

    QUuid id;
    Kind kind = Kind::task;
    QString title;
    QString notes;
    std::optional<QUuid> groupID;
    std::optional<Instant> dueAt;
    bool dueHasTime = false;
    Priority priority = Priority::normal;
    std::optional<double> weight;
    std::optional<QString> location;
    std::optional<Instant> completedAt;
    std::optional<QString> sourceID;
    Instant createdAt;
    Instant updatedAt;
    std::optional<Instant> deletedAt;

    /// All fifteen fields in order; an absent `updatedAt` takes the value of `createdAt`.
    static Item make(QUuid id, Kind kind, QString title, QString notes, std::optional<QUuid> groupID,
                     std::optional<Instant> dueAt, bool dueHasTime, Priority priority, std::optional<double> weight,
                     std::optional<QString> location, std::optional<Instant> completedAt,
                     std::optional<QString> sourceID, Instant createdAt, std::optional<Instant> updatedAt,
                     std::optional<Instant> deletedAt);

    bool isDone() const { return completedAt.has_value(); }
    bool isDeleted() const { return deletedAt.has_value(); }

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static Item fromJson(const QJsonObject& json);

    bool operator==(const Item&) const = default;
};

size_t qHash(const Item& item, size_t seed = 0) noexcept;

QString toString(Item::Kind kind);
QString toString(Item::Priority priority);
template<>
std::optional<Item::Kind> fromString<Item::Kind>(QStringView raw);
template<>
std::optional<Item::Priority> fromString<Item::Priority>(QStringView raw);

} // namespace wren

// Every member moves as plain bytes (no member points into its own object), so long lists that the database
// fetch appends to grow by reallocation instead of moving each record.
Q_DECLARE_TYPEINFO(wren::Item, Q_RELOCATABLE_TYPE);
