/*
 * Holds the editable fields of an item and turns them into a cleaned copy, or throws a DraftError
 * for the first rule they break.
 */
#include "WrenCore/ItemDraft.h"

#include "WrenCore/DraftError.h"
#include "WrenCore/TextRules.h"

namespace wren {

ItemDraft::ItemDraft(Item::Kind kind, QString title, QString notes, std::optional<QUuid> groupID,
                     std::optional<Instant> dueAt, bool dueHasTime, Item::Priority priority,
                     std::optional<double> weight, QString location)
    : kind(kind), title(std::move(title)), notes(std::move(notes)), groupID(groupID), dueAt(dueAt),
      dueHasTime(dueHasTime), priority(priority), weight(weight), location(std::move(location))
{
}

// An absent location becomes an empty string, as the draft has no separate state for it.
ItemDraft::ItemDraft(const Item& item)
    : ItemDraft(item.kind, item.title, item.notes, item.groupID, item.dueAt, item.dueHasTime, item.priority,
                item.weight, item.location.value_or(QString()))
{
}

ItemDraft ItemDraft::validated() const
{
    ItemDraft clean = *this;
    clean.title = TextRules::trimmedWhitespaceAndNewlines(title);
    clean.notes = TextRules::trimmedWhitespaceAndNewlines(notes);
    clean.location = TextRules::trimmedWhitespaceAndNewlines(location);

    // Tested after trimming, so a title of spaces alone counts as empty and outer spaces don't use
    // up the length limit.
    if (clean.title.isEmpty())
        throw DraftError(DraftError::Kind::titleEmpty);
    if (TextRules::graphemeCount(clean.title) > maxTitle)
        throw DraftError(DraftError::Kind::titleTooLong);
    // Written so that NaN fails too.
    if (clean.weight && !(*clean.weight >= 0.0 && *clean.weight <= 100.0))
        throw DraftError(DraftError::Kind::weightOutOfRange);

    // A time flag means nothing without a due date.
    if (!clean.dueAt)
        clean.dueHasTime = false;
    // Drops the fields a kind doesn't use: tasks keep neither weight nor location, assignments
    // keep weight, exams keep both. The weight was checked before this, so a task with weight 150
    // throws.
    switch (clean.kind) {
    case Item::Kind::task:
        clean.weight.reset();
        clean.location.clear();
        break;
    case Item::Kind::assignment:
        clean.location.clear();
        break;
    case Item::Kind::exam:
        break;
    }
    return clean;
}

} // namespace wren
