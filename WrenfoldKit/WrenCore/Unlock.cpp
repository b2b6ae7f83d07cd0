/*
 * Carries a purchase to JSON and back under the same three keys. The keys in toJson, fromJson and
 * fieldNames must change together, or the round trip breaks.
 */
#include "WrenCore/Unlock.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* record = "Unlock";
}

QJsonObject Unlock::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "species", species);
    write(json, "price", price);
    write(json, "unlockedAt", unlockedAt);
    return json;
}

Unlock Unlock::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    Unlock unlock;
    unlock.species = read<QString>(json, record, "species");
    unlock.price = read<qint64>(json, record, "price");
    unlock.unlockedAt = read<Instant>(json, record, "unlockedAt");
    return unlock;
}

size_t qHash(const Unlock& unlock, size_t seed) noexcept
{
    // Covers the three fields that equality compares; a new field belongs in both.
    return RecordForm::hashFields(seed, unlock.species, unlock.price, unlock.unlockedAt);
}

} // namespace wren
