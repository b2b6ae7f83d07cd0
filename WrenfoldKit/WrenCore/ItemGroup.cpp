/*
 * Turns a course record into JSON and back through the shared `RecordForm` helpers, hashes it, and
 * picks a colour slot for a new one. `toJson` and `fromJson` must name the same keys with matching
 * types, or a written record will not read back. Reading stops at the first field that throws, so
 * the half-filled local never reaches the caller.
 */
#include "WrenCore/ItemGroup.h"

#include "WrenCore/RecordForm.h"

#include <algorithm>

namespace wren {

namespace {
constexpr const char* itemGroupRecord = "ItemGroup";
}

qint64 ItemGroup::nextColorSlot(const QList<ItemGroup>& active)
{
    // Braces zero the counters. Slots 0, 0 and 1 in use give counts 2, 1, 0, …, so slot 2 is
    // returned; an empty list gives 0.
    std::array<qint64, colorSlotCount> counts{};
    for (const ItemGroup& group : active) {
        if (group.colorSlot >= 0 && group.colorSlot < colorSlotCount)
            ++counts[static_cast<size_t>(group.colorSlot)];
    }
    // min_element returns the first of equal minima: ties go to the lowest slot.
    return std::min_element(counts.begin(), counts.end()) - counts.begin();
}

QJsonObject ItemGroup::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "id", id);
    write(json, "name", name);
    write(json, "code", code);
    write(json, "colorSlot", colorSlot);
    write(json, "sortOrder", sortOrder);
    write(json, "createdAt", createdAt);
    write(json, "archivedAt", archivedAt);
    return json;
}

ItemGroup ItemGroup::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    ItemGroup group;
    group.id = read<QUuid>(json, itemGroupRecord, "id");
    group.name = read<QString>(json, itemGroupRecord, "name");
    group.code = readOptional<QString>(json, itemGroupRecord, "code");
    group.colorSlot = read<qint64>(json, itemGroupRecord, "colorSlot");
    group.sortOrder = read<qint64>(json, itemGroupRecord, "sortOrder");
    group.createdAt = read<Instant>(json, itemGroupRecord, "createdAt");
    group.archivedAt = readOptional<Instant>(json, itemGroupRecord, "archivedAt");
    return group;
}

// Covers the same fields as the defaulted `==`, so equal groups hash alike.
size_t qHash(const ItemGroup& group, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, group.id, group.name, group.code, group.colorSlot, group.sortOrder,
                                  group.createdAt, group.archivedAt);
}

} // namespace wren
