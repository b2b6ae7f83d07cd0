#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QUuid>

#include <optional>

namespace wren {

/// One planned focus session. Identity, start and length are fixed when it is made; the plant and the course
/// may change.
class PlannedSession
{
public:
    PlannedSession(const QUuid& id, Instant startDate, double duration, TreeSpecies species = defaultSpecies(),
                   std::optional<QUuid> groupID = std::nullopt)
        : m_id(id), m_startDate(startDate), m_duration(duration), m_species(species), m_groupID(groupID)
    {
    }

    /// The finished session is recorded under this id.
    QUuid id() const { return m_id; }
    /// When the session started; pause and resume never move it.
    Instant startDate() const { return m_startDate; }
    /// Planned focus length in seconds (the chosen minutes times 60).
    double duration() const { return m_duration; }

    TreeSpecies species() const { return m_species; }
    void setSpecies(TreeSpecies species) { m_species = species; }
    /// The course the session is for; absent when it has none.
    std::optional<QUuid> groupID() const { return m_groupID; }
    void setGroupID(std::optional<QUuid> groupID) { m_groupID = groupID; }

    bool operator==(const PlannedSession&) const = default;

private:
    QUuid m_id;
    Instant m_startDate;
    double m_duration = 0.0;
    TreeSpecies m_species = defaultSpecies();
    std::optional<QUuid> m_groupID;
};

} // namespace wren
