#pragma once

#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QString>

#include <array>

namespace wren {

/// One purchase in the tree shop, or the welcome-bonus row ("welcome-bonus", price -100).
struct Unlock
{
    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"species", "price", "unlockedAt"};

    QString species;
    qint64 price = 0;
    Instant unlockedAt;

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static Unlock fromJson(const QJsonObject& json);

    bool operator==(const Unlock&) const = default;
};

size_t qHash(const Unlock& unlock, size_t seed = 0) noexcept;

} // namespace wren
