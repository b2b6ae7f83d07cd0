// The session controller's persisted selections and settings: loaded once with their defaults, written back on
// every assignment (also of an equal value), signalled only on a real change.

#include "WrenCore/Focus/SessionController.h"

#include "WrenCore/Focus/IdleRule.h"
#include "WrenCore/Focus/SessionDuration.h"

#include <cmath>

namespace wren {

void SessionController::loadSelections()
{
    const std::optional<qint64> minutes = m_store.lastDurationMinutes();
    m_selectedMinutes = minutes && SessionDuration::isValid(*minutes) ? *minutes : SessionDuration::defaultMinutes;

    m_selectedSpecies = m_store.selectedSpecies().value_or(defaultSpecies());
    m_selectedGroupID = m_store.selectedGroupID();

    const std::optional<QStringList> allowed = m_store.allowedBundleIDs();
    m_allowedApps = AllowedApps{allowed ? *allowed : AllowedApps::defaultBundleIDs()};

    // A grace under the activity threshold (a restored snapshot can bring 0 or less) would pause and resume on
    // alternate ticks, saving four times a second and losing half the focus time.
    const std::optional<double> grace = m_store.idleGraceSeconds();
    m_idleGrace =
        grace && std::isfinite(*grace) && *grace >= IdleRule::activityThreshold ? *grace : IdleRule::defaultGrace;

    const std::optional<QStringList> sites = m_store.blockedSites();
    m_siteBlocklist.domains = sites ? *sites : SiteBlocklist::defaultDomains();
    m_siteBlocklist.enabled = m_store.blockedSitesEnabled().value_or(true);
}

void SessionController::setSelectedMinutes(qint64 minutes)
{
    const bool changed = m_selectedMinutes != minutes;
    m_selectedMinutes = minutes;
    m_store.setLastDurationMinutes(minutes);
    if (changed)
        Q_EMIT selectedMinutesChanged();
}

void SessionController::setSelectedSpecies(TreeSpecies species)
{
    const bool changed = m_selectedSpecies != species;
    m_selectedSpecies = species;
    m_store.setSelectedSpecies(species);
    if (changed)
        Q_EMIT selectedSpeciesChanged();
}

void SessionController::setSelectedGroupID(const std::optional<QUuid>& groupID)
{
    const bool changed = m_selectedGroupID != groupID;
    m_selectedGroupID = groupID;
    m_store.setSelectedGroupID(groupID);
    if (changed)
        Q_EMIT selectedGroupIDChanged();
}

void SessionController::setAllowedApps(const AllowedApps& apps)
{
    const bool changed = m_allowedApps != apps;
    m_allowedApps = apps;
    m_store.setAllowedBundleIDs(m_allowedApps.bundleIDs);
    if (changed)
        Q_EMIT allowedAppsChanged();
    syncGuard();
}

void SessionController::setExtraAllowedBundleIDs(const QSet<QString>& bundleIDs)
{
    m_extraAllowedBundleIDs = bundleIDs;
    syncGuard();
}

void SessionController::setIdleGrace(double seconds)
{
    // NaN never equals itself; count it as a change only when it replaces a number.
    const bool changed = !(m_idleGrace == seconds || (std::isnan(m_idleGrace) && std::isnan(seconds)));
    m_idleGrace = seconds;
    m_store.setIdleGraceSeconds(seconds);
    if (changed)
        Q_EMIT idleGraceChanged();
}

void SessionController::setSiteBlocklist(const SiteBlocklist& blocklist)
{
    const bool changed = m_siteBlocklist != blocklist;
    m_siteBlocklist = blocklist;
    m_store.setBlockedSites(m_siteBlocklist.domains);
    m_store.setBlockedSitesEnabled(m_siteBlocklist.enabled);
    if (changed)
        Q_EMIT siteBlocklistChanged();
    // Blocking off, or the host's domain removed, ends the grace the site started.
    if (!m_siteBlocklist.isBlocked(m_blockedSiteHost))
        browserSiteChanged(std::nullopt);
}

void SessionController::setIdlePaused(bool paused)
{
    const bool changed = m_isIdlePaused != paused;
    m_isIdlePaused = paused;
    m_store.setIdlePaused(paused);
    if (changed)
        Q_EMIT isIdlePausedChanged();
}

} // namespace wren
