/*
 * Passes captures, groups, items and calendar choices on to the store that handles them. A store
 * is built over `*m_writer` for the one call and then dropped, so all of them work on the same
 * database and share state only through it. The time comes in as `now` where a call needs it; no
 * clock is read here. The one value worked out in this layer is how long deleted items are kept.
 */
#include "WrenStore/AppDatabase.h"

#include "WrenStore/Stores/CalendarChoiceStore.h"
#include "WrenStore/Stores/CaptureStore.h"
#include "WrenStore/Stores/CourseStore.h"
#include "WrenStore/Stores/ItemStore.h"

namespace wren {

namespace {
// A double, so the product with `deletedRetentionDays` is a floating-point number of seconds: 2
// days would give 172800.0.
constexpr double secondsPerRetentionDay = 86400.0;
}

std::optional<Item> AppDatabase::capture(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar)
{
    return CaptureStore(*m_writer).capture(text, kind, now, calendar);
}

int AppDatabase::processPendingCaptures(Instant now, const Calendar& calendar)
{
    return CaptureStore(*m_writer).processPendingCaptures(now, calendar);
}

bool AppDatabase::hasPendingCaptures() const
{
    return CaptureStore(*m_writer).hasPendingCaptures();
}

ItemGroup AppDatabase::addGroup(const GroupDraft& draft, Instant now)
{
    return CourseStore(*m_writer).addGroup(draft, now);
}

void AppDatabase::updateGroup(QUuid id, const GroupDraft& draft)
{
    CourseStore(*m_writer).updateGroup(id, draft);
}

void AppDatabase::setGroupArchived(QUuid id, bool archived, Instant now)
{
    CourseStore(*m_writer).setGroupArchived(id, archived, now);
}

Item AppDatabase::addItem(const ItemDraft& draft, std::optional<QString> sourceID, Instant now)
{
    return ItemStore(*m_writer).addItem(draft, sourceID, now);
}

void AppDatabase::updateItem(QUuid id, const ItemDraft& draft, Instant now)
{
    ItemStore(*m_writer).updateItem(id, draft, now);
}

void AppDatabase::setItemDone(QUuid id, bool done, Instant now)
{
    ItemStore(*m_writer).setItemDone(id, done, now);
}

void AppDatabase::deleteItem(QUuid id, Instant now)
{
    ItemStore(*m_writer).deleteItem(id, now);
}

void AppDatabase::restoreItem(QUuid id, Instant now)
{
    ItemStore(*m_writer).restoreItem(id, now);
}

qint64 AppDatabase::purgeOldDeletedItems(Instant now)
{
    // Seconds, not calendar days: a daylight-saving change does not move the cutoff.
    return ItemStore(*m_writer).purgeOldDeletedItems(now, deletedRetentionDays * secondsPerRetentionDay);
}

// Passes the same product as purgeOldDeletedItems(), so the question and the purge go by one age
// limit; a change to one must be made in the other.
bool AppDatabase::hasItemsToPurge(Instant now) const
{
    return ItemStore(*m_writer).hasOldDeletedItems(now, deletedRetentionDays * secondsPerRetentionDay);
}

void AppDatabase::setCalendarChoice(const CalendarChoice& choice)
{
    CalendarChoiceStore(*m_writer).setCalendarChoice(choice);
}

void AppDatabase::markLectureCalendars(const QSet<QString>& calendarIDs)
{
    CalendarChoiceStore(*m_writer).markLectureCalendars(calendarIDs);
}

} // namespace wren
