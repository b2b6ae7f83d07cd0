#pragma once

#include "WrenCore/GroupDraft.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"

#include <QUuid>

namespace wren {

class DatabaseWriter;

/// Adding, editing, archiving and unarchiving courses. Active course names are unique ignoring case and accents;
/// archived courses take no part until they are unarchived. Each operation is one write; drafts are validated
/// before it.
class CourseStore
{
public:
    explicit CourseStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// The new course as stored: after the active ones, in the draft's colour or the least-used one.
    /// Throws the draft's DraftError, DraftError::duplicateGroupName or the database's error.
    ItemGroup addGroup(const GroupDraft& draft, Instant now);
    /// Name, code, and the colour when the draft names one. Throws the draft's DraftError, then
    /// DraftError::notFound, DraftError::duplicateGroupName (active courses only) or the database's error.
    void updateGroup(const QUuid& id, const GroupDraft& draft);
    /// Archiving (re)dates the archive; unarchiving checks the stored name against the active courses first.
    /// Throws DraftError::notFound, DraftError::duplicateGroupName or the database's error.
    void setGroupArchived(const QUuid& id, bool archived, Instant now);

private:
    DatabaseWriter& m_writer;
};

} // namespace wren
