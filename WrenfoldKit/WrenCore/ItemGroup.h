#pragma once

#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// One course. The record checks nothing; the limits belong to the course draft.
struct ItemGroup
{
    /// Valid colour slots are 0 to colorSlotCount - 1.
    static constexpr qint64 colorSlotCount = 16;

    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"id", "name", "code", "colorSlot", "sortOrder", "createdAt", "archivedAt"};

    QUuid id;
    QString name;
    std::optional<QString> code;
    qint64 colorSlot = 0;
    qint64 sortOrder = 0;
    Instant createdAt;
    std::optional<Instant> archivedAt;

    /// The least-used slot among `active` (slots outside 0 to 15 are not counted), the lowest on a tie.
    static qint64 nextColorSlot(const QList<ItemGroup>& active);

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static ItemGroup fromJson(const QJsonObject& json);

    bool operator==(const ItemGroup&) const = default;
};

size_t qHash(const ItemGroup& group, size_t seed = 0) noexcept;

} // namespace wren
