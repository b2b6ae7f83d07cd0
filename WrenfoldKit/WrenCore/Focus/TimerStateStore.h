#pragma once

#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QStringList>
#include <QUuid>
#include <QtGlobal>

#include <optional>

namespace wren {

/// Where the session controller keeps the timer and the focus selections across launches. Every optional
/// member reads absent when nothing usable is stored, and writing absent removes the value.
class TimerStateStore
{
public:
    virtual ~TimerStateStore() = default;

    /// The stored timer state, or absent when none is stored or it cannot be read.
    virtual std::optional<TimerState> load() const = 0;
    /// Replaces the stored state; a state that cannot be encoded leaves the previous one in place.
    virtual void save(const TimerState& state) = 0;

    virtual std::optional<qint64> lastDurationMinutes() const = 0;
    virtual void setLastDurationMinutes(std::optional<qint64> minutes) = 0;

    virtual std::optional<QStringList> allowedBundleIDs() const = 0;
    virtual void setAllowedBundleIDs(const std::optional<QStringList>& bundleIDs) = 0;

    virtual std::optional<double> idleGraceSeconds() const = 0;
    virtual void setIdleGraceSeconds(std::optional<double> seconds) = 0;

    /// Whether the idle rule paused the session; false when nothing is stored.
    virtual bool idlePaused() const = 0;
    virtual void setIdlePaused(bool paused) = 0;

    virtual std::optional<TreeSpecies> selectedSpecies() const = 0;
    virtual void setSelectedSpecies(std::optional<TreeSpecies> species) = 0;

    virtual std::optional<QUuid> selectedGroupID() const = 0;
    virtual void setSelectedGroupID(std::optional<QUuid> groupID) = 0;

    /// Stores without a site list read absent and ignore writes.
    virtual std::optional<QStringList> blockedSites() const { return std::nullopt; }
    virtual void setBlockedSites(const std::optional<QStringList>& sites) { Q_UNUSED(sites); }

    virtual std::optional<bool> blockedSitesEnabled() const { return std::nullopt; }
    virtual void setBlockedSitesEnabled(std::optional<bool> enabled) { Q_UNUSED(enabled); }

protected:
    TimerStateStore() = default;
    TimerStateStore(const TimerStateStore&) = default;
    TimerStateStore& operator=(const TimerStateStore&) = default;
};

} // namespace wren
