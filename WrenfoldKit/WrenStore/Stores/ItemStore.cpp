#include "WrenStore/Stores/ItemStore.h"

#include "WrenCore/DraftError.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/StoredForm.h"

namespace wren {

namespace {

std::optional<QString> locationOrNone(const QString& trimmedLocation)
{
    if (trimmedLocation.isEmpty())
        return std::nullopt;
    return trimmedLocation;
}

/// The draft's own fields onto `item`; dates and identity stay.
void applyDraft(Item& item, const ItemDraft& clean)
{
    item.kind = clean.kind;
    item.title = clean.title;
    item.notes = clean.notes;
    item.groupID = clean.groupID;
    item.dueAt = clean.dueAt;
    item.dueHasTime = clean.dueHasTime;
    item.priority = clean.priority;
    item.weight = clean.weight;
    item.location = locationOrNone(clean.location);
}

} // namespace

Item ItemStore::addItem(const ItemDraft& draft, const std::optional<QString>& sourceID, Instant now)
{
    const ItemDraft clean = draft.validated();
    Item item;
    item.id = QUuid::createUuid();
    applyDraft(item, clean);
    item.sourceID = sourceID;
    item.createdAt = now;
    item.updatedAt = now;
    // The course is not looked up: the foreign key refuses an id that names none.
    m_writer.write([&item](Database& database) { RecordOps::insert(database, item); });
    return item;
}

void ItemStore::updateItem(const QUuid& id, const ItemDraft& draft, Instant now)
{
    const ItemDraft clean = draft.validated();
    changeItem(id, [&clean, now](Item& item) {
        applyDraft(item, clean);
        item.updatedAt = now;
    });
}

void ItemStore::setItemDone(const QUuid& id, bool done, Instant now)
{
    changeItem(id, [done, now](Item& item) {
        item.completedAt = done ? std::optional<Instant>(now) : std::nullopt;
        item.updatedAt = now;
    });
}

void ItemStore::deleteItem(const QUuid& id, Instant now)
{
    // Deleting again restarts the retention period.
    changeItem(id, [now](Item& item) {
        item.deletedAt = now;
        item.updatedAt = now;
    });
}

void ItemStore::restoreItem(const QUuid& id, Instant now)
{
    changeItem(id, [now](Item& item) {
        item.deletedAt.reset();
        item.updatedAt = now;
    });
}

namespace {

bool anyDeletedBefore(Database& database, const QString& cutoff)
{
    return database
        .fetchOne(QStringLiteral("SELECT 1 FROM item WHERE deletedAt IS NOT NULL AND deletedAt < ? LIMIT 1"),
                  [](const Row&) { return true; }, cutoff)
        .value_or(false);
}

} // namespace

bool ItemStore::hasOldDeletedItems(Instant now, double retentionSeconds)
{
    const QString cutoff = StoredForm::dateText(now - retentionSeconds);
    return m_writer.read([&cutoff](Database& database) { return anyDeletedBefore(database, cutoff); });
}

qint64 ItemStore::purgeOldDeletedItems(Instant now, double retentionSeconds)
{
    const QString cutoff = StoredForm::dateText(now - retentionSeconds);
    return m_writer.write([&cutoff](Database& database) -> qint64 {
        // Most launches find nothing to purge: one scan that stops at the first old item settles it, where the two
        // deletions below scan the item table twice even when they remove nothing.
        if (!anyDeletedBefore(database, cutoff))
            return 0;
        // The foreign key would only unlink these captures, making them pending again, and the next start would
        // turn them back into the very tasks the student deleted. They go with their items instead.
        database.execute(QStringLiteral("DELETE FROM capture WHERE itemID IN "
                                        "(SELECT id FROM item WHERE deletedAt IS NOT NULL AND deletedAt < ?)"),
                         cutoff);
        // Stored dates are fixed-width UTC text, so comparing the texts compares the moments.
        database.execute(QStringLiteral("DELETE FROM item WHERE deletedAt IS NOT NULL AND deletedAt < ?"), cutoff);
        return database.changedRowCount();
    });
}

void ItemStore::changeItem(const QUuid& id, const std::function<void(Item&)>& change)
{
    m_writer.write([&](Database& database) {
        std::optional<Item> item = RecordOps::fetchOne<Item>(database, id);
        if (!item)
            throw DraftError(DraftError::Kind::notFound);
        change(*item);
        RecordOps::update(database, *item);
    });
}

} // namespace wren
