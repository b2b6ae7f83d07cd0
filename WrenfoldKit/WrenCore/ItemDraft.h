#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace wren {

/// The item editor's working copy. Never stored: the store validates it and applies the cleaned copy.
struct ItemDraft
{
    /// Longest title, in user-perceived characters.
    static constexpr int maxTitle = 200;

    Item::Kind kind = Item::Kind::task;
    QString title;
    QString notes;
    std::optional<QUuid> groupID;
    std::optional<Instant> dueAt;
    bool dueHasTime = false;
    Item::Priority priority = Item::Priority::normal;
    std::optional<double> weight; // percent of the course grade
    QString location;             // empty means none

    ItemDraft() = default;
    ItemDraft(Item::Kind kind, QString title, QString notes, std::optional<QUuid> groupID, std::optional<Instant> dueAt,
              bool dueHasTime, Item::Priority priority, std::optional<double> weight, QString location);
    /// The draft of an existing item; an item without a location gives the empty text.
    explicit ItemDraft(const Item& item);

    /// The copy with title, notes and location trimmed, `dueHasTime` cleared without a due date, and the fields
    /// its kind does not keep dropped (a task: weight and location; an assignment: location). Throws the first
    /// failing `DraftError` in this order: empty title, title too long, weight outside 0 to 100 (checked on the
    /// weight as given, so a task with a bad weight fails). Leaves this draft unchanged.
    ItemDraft validated() const;

    bool operator==(const ItemDraft&) const = default;
};

} // namespace wren
