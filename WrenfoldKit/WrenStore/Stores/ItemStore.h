#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemDraft.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace wren {

class DatabaseWriter;

/// Adding and changing items, Recently Deleted, and the removal for good of items deleted long enough ago.
/// Each operation is one write; drafts are validated before it. Every change renews `updatedAt`, and none looks
/// at the item's state first.
class ItemStore
{
public:
    explicit ItemStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// The new open item as stored. Throws the draft's DraftError or the database's error (a course id naming no
    /// course, a source id already stored).
    Item addItem(const ItemDraft& draft, const std::optional<QString>& sourceID, Instant now);
    /// Every field the draft holds. Throws the draft's DraftError, DraftError::notFound or the database's error.
    void updateItem(const QUuid& id, const ItemDraft& draft, Instant now);
    /// Done (re)dates `completedAt`; not done clears it. Throws DraftError::notFound or the database's error.
    void setItemDone(const QUuid& id, bool done, Instant now);
    /// Into Recently Deleted, (re)dating `deletedAt`. Throws DraftError::notFound or the database's error.
    void deleteItem(const QUuid& id, Instant now);
    /// Out of Recently Deleted; a done item comes back done. Throws DraftError::notFound or the database's error.
    void restoreItem(const QUuid& id, Instant now);
    /// Removes the items deleted more than `retentionSeconds` before `now`, and the captures they were made from;
    /// the number of items removed.
    qint64 purgeOldDeletedItems(Instant now, double retentionSeconds);
    /// Whether `purgeOldDeletedItems` would remove an item, read on a reader: it waits for no write.
    bool hasOldDeletedItems(Instant now, double retentionSeconds);

private:
    /// Fetches the item, applies `change` and writes every column back, in one write.
    void changeItem(const QUuid& id, const std::function<void(Item&)>& change);

    DatabaseWriter& m_writer;
};

} // namespace wren
