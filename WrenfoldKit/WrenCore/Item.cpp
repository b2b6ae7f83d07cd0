/*
 * Builds items, converts them to and from JSON, hashes them, and maps their kind and priority to
 * and from text. The field list is repeated in the factory, the writer, the reader and the hash,
 * so a new field has to be added to each of them as well as to the header's field names.
 */
#include "WrenCore/Item.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
// Passed to every field read as the name of the record being read.
constexpr const char* record = "Item";
}

Item Item::make(QUuid id, Kind kind, QString title, QString notes, std::optional<QUuid> groupID,
                std::optional<Instant> dueAt, bool dueHasTime, Priority priority, std::optional<double> weight,
                std::optional<QString> location, std::optional<Instant> completedAt, std::optional<QString> sourceID,
                Instant createdAt, std::optional<Instant> updatedAt, std::optional<Instant> deletedAt)
{
    // The values are matched to fields by position, so their order must follow the declaration in
    // the struct. Neighbours of one type, such as title and notes, would swap without a compile
    // error.
    return Item{id,
                kind,
                std::move(title),
                std::move(notes),
                groupID,
                dueAt,
                dueHasTime,
                priority,
                weight,
                std::move(location),
                completedAt,
                std::move(sourceID),
                createdAt,
                updatedAt.value_or(createdAt),
                deletedAt};
}

QJsonObject Item::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "id", id);
    write(json, "kind", kind);
    write(json, "title", title);
    write(json, "notes", notes);
    write(json, "groupID", groupID);
    write(json, "dueAt", dueAt);
    write(json, "dueHasTime", dueHasTime);
    write(json, "priority", priority);
    write(json, "weight", weight);
    write(json, "location", location);
    write(json, "completedAt", completedAt);
    write(json, "sourceID", sourceID);
    write(json, "createdAt", createdAt);
    write(json, "updatedAt", updatedAt);
    write(json, "deletedAt", deletedAt);
    return json;
}

// The choice between read and readOptional follows the field's type: those declared std::optional
// may be absent, the others are required. Values are taken as they stand, with no limit on title
// or weight applied here.
Item Item::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    Item item;
    item.id = read<QUuid>(json, record, "id");
    item.kind = read<Kind>(json, record, "kind");
    item.title = read<QString>(json, record, "title");
    item.notes = read<QString>(json, record, "notes");
    item.groupID = readOptional<QUuid>(json, record, "groupID");
    item.dueAt = readOptional<Instant>(json, record, "dueAt");
    item.dueHasTime = read<bool>(json, record, "dueHasTime");
    item.priority = read<Priority>(json, record, "priority");
    item.weight = readOptional<double>(json, record, "weight");
    item.location = readOptional<QString>(json, record, "location");
    item.completedAt = readOptional<Instant>(json, record, "completedAt");
    item.sourceID = readOptional<QString>(json, record, "sourceID");
    item.createdAt = read<Instant>(json, record, "createdAt");
    // Required here, unlike in make, which falls back to the creation time.
    item.updatedAt = read<Instant>(json, record, "updatedAt");
    item.deletedAt = readOptional<Instant>(json, record, "deletedAt");
    return item;
}

// Hashes all fifteen fields that equality compares, so equal items hash alike. An edit to any
// field, even only updatedAt, generally gives another hash.
size_t qHash(const Item& item, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, item.id, item.kind, item.title, item.notes, item.groupID, item.dueAt,
                                  item.dueHasTime, item.priority, item.weight, item.location, item.completedAt,
                                  item.sourceID, item.createdAt, item.updatedAt, item.deletedAt);
}

QString toString(Item::Kind kind)
{
    // No default case, so a compiler can warn when a kind is added without its text.
    switch (kind) {
    case Item::Kind::task:
        return QStringLiteral("task");
    case Item::Kind::assignment:
        return QStringLiteral("assignment");
    case Item::Kind::exam:
        return QStringLiteral("exam");
    }
    return {};
}

QString toString(Item::Priority priority)
{
    switch (priority) {
    case Item::Priority::normal:
        return QStringLiteral("normal");
    case Item::Priority::high:
        return QStringLiteral("high");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

template<>
std::optional<Item::Kind> fromString<Item::Kind>(QStringView raw)
{
    // The candidates come from allKinds, so a kind missing from that array could be written but
    // not read back.
    return fromStringAmong<Item::Kind>(raw, Item::allKinds);
}

template<>
std::optional<Item::Priority> fromString<Item::Priority>(QStringView raw)
{
    return fromStringAmong<Item::Priority>(raw, Item::allPriorities);
}

} // namespace wren
