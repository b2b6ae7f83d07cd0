/*
 * Declares the TimerStateStore implementation that is backed by a UserDefaults object owned
 * elsewhere. The getters and setters meet only through the key constants, so both halves of a pair
 * must use the same one.
 */
#pragma once

#include "WrenCore/Focus/TimerStateStore.h"

#include <QLatin1String>

namespace wren {

// A forward declaration is enough, as this header only keeps a pointer and never calls into the
// class.
class UserDefaults;

/// The timer state and focus settings, each under its own user-defaults key. Keeps no copy: every read and
/// write goes to the defaults at once. Anything missing or of another type reads absent.
class UserDefaultsTimerStateStore final : public TimerStateStore
{
public:
    // The key texts are part of the stored format: after a rename, values under the old key are no
    // longer found and the setting reads as missing.
    static constexpr QLatin1String stateKey{"timer.state"};
    static constexpr QLatin1String durationKey{"timer.lastDurationMinutes"};
    static constexpr QLatin1String allowedAppsKey{"focus.allowedBundleIDs"};
    static constexpr QLatin1String idleGraceKey{"idle.graceSeconds"};
    static constexpr QLatin1String idlePausedKey{"idle.paused"};
    static constexpr QLatin1String speciesKey{"tree.selectedSpecies"};
    static constexpr QLatin1String groupKey{"focus.selectedGroupID"};
    static constexpr QLatin1String blockedSitesKey{"sites.blocked"};
    static constexpr QLatin1String blockedSitesEnabledKey{"sites.enabled"};

    /// `defaults` must outlive the store.
    explicit UserDefaultsTimerStateStore(UserDefaults& defaults) : m_defaults(&defaults) {}

    std::optional<TimerState> load() const override;
    void save(const TimerState& state) override;

    std::optional<qint64> lastDurationMinutes() const override;
    void setLastDurationMinutes(std::optional<qint64> minutes) override;

    std::optional<QStringList> allowedBundleIDs() const override;
    void setAllowedBundleIDs(const std::optional<QStringList>& bundleIDs) override;

    std::optional<double> idleGraceSeconds() const override;
    void setIdleGraceSeconds(std::optional<double> seconds) override;

    // The only getter without an optional, so a caller cannot tell a missing key from a stored
    // value.
    bool idlePaused() const override;
    void setIdlePaused(bool paused) override;

    std::optional<TreeSpecies> selectedSpecies() const override;
    void setSelectedSpecies(std::optional<TreeSpecies> species) override;

    std::optional<QUuid> selectedGroupID() const override;
    void setSelectedGroupID(std::optional<QUuid> groupID) override;

    std::optional<QStringList> blockedSites() const override;
    void setBlockedSites(const std::optional<QStringList>& sites) override;

    std::optional<bool> blockedSitesEnabled() const override;
    void setBlockedSitesEnabled(std::optional<bool> enabled) override;

private:
    // Not owned. The constructor takes a reference, so the methods use the pointer without a null
    // check.
    UserDefaults* m_defaults;
};

} // namespace wren
