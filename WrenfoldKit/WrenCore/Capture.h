#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// One quick-capture entry, kept exactly as submitted so no typed text is lost.
struct Capture
{
    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"id", "text", "capturedAt", "itemID", "kind"};

    QUuid id;
    QString text;
    Instant capturedAt;
    std::optional<QUuid> itemID;
    std::optional<Item::Kind> kind;

    /// "capture/" and the upper-case id text (44 characters): the `Item::sourceID` of the item made from it.
    QString sourceID() const;

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static Capture fromJson(const QJsonObject& json);

    bool operator==(const Capture&) const = default;
};

size_t qHash(const Capture& capture, size_t seed = 0) noexcept;

} // namespace wren
