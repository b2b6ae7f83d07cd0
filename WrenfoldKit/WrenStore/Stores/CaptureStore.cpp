#include "WrenStore/Stores/CaptureStore.h"

#include "WrenCore/CaptureParser.h"
#include "WrenCore/DraftError.h"
#include "WrenCore/TextRules.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QUuid>

namespace wren {

namespace {

/// A capture waiting for its item: the launch makes items of these.
constexpr char pendingCondition[] = "itemID IS NULL";

} // namespace

std::optional<Item> CaptureStore::capture(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar)
{
    const QString trimmed = TextRules::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        throw DraftError(DraftError::Kind::titleEmpty);

    const Capture capture{QUuid::createUuid(), trimmed, now, std::nullopt, kind};
    m_writer.write([&capture](Database& database) { RecordOps::insert(database, capture); });

    // The text is safe now. Whatever goes wrong from here only delays the item until the next start.
    try {
        return makeItem(capture, now, calendar);
    } catch (...) {
        return std::nullopt;
    }
}

int CaptureStore::processPendingCaptures(Instant now, const Calendar& calendar)
{
    const QList<Capture> pending = m_writer.read([](Database& database) {
        return Query<Capture>().filter(pendingCondition).order("capturedAt ASC").fetchAll(database);
    });

    int made = 0;
    for (const Capture& capture : pending) {
        try {
            makeItem(capture, now, calendar);
            ++made;
        } catch (...) {
            // Stays pending; the next start tries again.
        }
    }
    return made;
}

bool CaptureStore::hasPendingCaptures()
{
    return m_writer.read(
        [](Database& database) { return Query<Capture>().filter(pendingCondition).fetchCount(database) > 0; });
}

Item CaptureStore::makeItem(const Capture& capture, Instant now, const Calendar& calendar)
{
    return m_writer.write([&](Database& database) {
        const QString sourceID = capture.sourceID();
        // Made before, in whatever state: link that one rather than make a second.
        const QList<Item> existing = Query<Item>().filter("sourceID = ?", sourceID).fetchAll(database);
        Item item;
        if (!existing.isEmpty()) {
            item = existing.first();
        } else {
            const CaptureParser::Result parsed =
                CaptureParser::parse(capture.text, capture.kind.value_or(Item::Kind::task), capture.capturedAt,
                                     Queries::activeGroups(database), calendar);
            item.id = QUuid::createUuid();
            item.kind = parsed.kind;
            item.title = parsed.title;
            item.notes = parsed.notes;
            item.groupID = parsed.groupID;
            item.dueAt = parsed.dueAt;
            item.dueHasTime = false;
            item.priority = parsed.priority;
            item.sourceID = sourceID;
            item.createdAt = now;
            item.updatedAt = now;
            RecordOps::insert(database, item);
        }

        Capture linked = capture;
        linked.itemID = item.id;
        // A capture removed meanwhile must not leave an item behind that nothing links to.
        if (!RecordOps::update(database, linked))
            throw DraftError(DraftError::Kind::notFound);
        return item;
    });
}

} // namespace wren
