/*
 * Adds, edits and archives courses, keeping active names unique. Drafts are validated before the
 * write starts; lookups, name checks and the change itself then share one write, so no other write
 * can take a name between check and save. A throw inside the write comes before the row is
 * touched.
 */
#include "WrenStore/Stores/CourseStore.h"

#include "WrenCore/DraftError.h"
#include "WrenCore/TextRules.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace wren {

namespace {

/// Throws duplicateGroupName when a course of `active` other than `self` has `name`, ignoring case and accents.
void checkNameIsFree(const QList<ItemGroup>& active, const QString& name,
                     const std::optional<QUuid>& self = std::nullopt)
{
    // Folded once here, as it is compared with every active course.
    const QString folded = TextRules::foldedForComparison(name);
    for (const ItemGroup& group : active) {
        // Without a self the first test holds for every course, since an id never equals an empty
        // optional. With one, a course can keep its name or change only its case.
        if (group.id != self && TextRules::foldedForComparison(group.name) == folded)
            throw DraftError(DraftError::Kind::duplicateGroupName);
    }
}

ItemGroup fetchGroup(Database& database, const QUuid& id)
{
    std::optional<ItemGroup> group = RecordOps::fetchOne<ItemGroup>(database, id);
    if (!group)
        throw DraftError(DraftError::Kind::notFound);
    return *group;
}

// Stores a missing code as NULL rather than as an empty text.
std::optional<QString> codeOrNone(const QString& trimmedCode)
{
    if (trimmedCode.isEmpty())
        return std::nullopt;
    return trimmedCode;
}

} // namespace

ItemGroup CourseStore::addGroup(const GroupDraft& draft, Instant now)
{
    const GroupDraft clean = draft.validated();
    return m_writer.write([&](Database& database) {
        const QList<ItemGroup> active = Queries::activeGroups(database);
        checkNameIsFree(active, clean.name);

        ItemGroup group;
        group.id = QUuid::createUuid();
        group.name = clean.name;
        group.code = codeOrNone(clean.code);
        // The automatic colour is chosen from the active courses alone, so those of archived ones
        // don't weigh in.
        group.colorSlot = clean.colorSlot ? *clean.colorSlot : ItemGroup::nextColorSlot(active);
        // Archived courses do not count, so a new course may share its number with one of them.
        group.sortOrder = 0;
        if (!active.isEmpty()) {
            // One past the highest number, not the count, as archiving leaves gaps: active courses
            // at 0, 1 and 4 give 5, where the count would give 3.
            const auto last = std::max_element(active.begin(), active.end(),
                                               [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
            group.sortOrder = last->sortOrder + 1;
        }
        group.createdAt = now;
        RecordOps::insert(database, group);
        return group;
    });
}

void CourseStore::updateGroup(const QUuid& id, const GroupDraft& draft)
{
    const GroupDraft clean = draft.validated();
    m_writer.write([&](Database& database) {
        ItemGroup group = fetchGroup(database, id);
        // An archived course may take an active course's name; the clash surfaces when it is unarchived.
        if (!group.archivedAt)
            checkNameIsFree(Queries::activeGroups(database), clean.name, group.id);
        group.name = clean.name;
        group.code = codeOrNone(clean.code);
        // A draft without a colour keeps the stored one; no new one is picked as when adding.
        if (clean.colorSlot)
            group.colorSlot = *clean.colorSlot;
        RecordOps::update(database, group);
    });
}

void CourseStore::setGroupArchived(const QUuid& id, bool archived, Instant now)
{
    m_writer.write([&](Database& database) {
        ItemGroup group = fetchGroup(database, id);
        if (archived) {
            group.archivedAt = now;
        } else {
            // The name may have been taken while the course was archived. Passing its own id lets
            // a course that is already active go through without clashing with itself.
            checkNameIsFree(Queries::activeGroups(database), group.name, group.id);
            group.archivedAt.reset();
        }
        RecordOps::update(database, group);
    });
}

} // namespace wren
