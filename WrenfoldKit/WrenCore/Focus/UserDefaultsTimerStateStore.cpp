/*
 * Maps the timer state and the focus settings to typed reads and writes on one UserDefaults
 * object. The timer state travels as JSON bytes, the species and the group id as text, and the
 * string lists as variant lists. For the optional settings, passing nullopt removes the key
 * instead of storing a placeholder. A getter and its setter share nothing but the key and the
 * stored format, so a change to one needs the matching change in the other.
 */
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"

#include "WrenCore/TextRules.h"
#include "WrenCore/UserDefaults.h"

#include <QVariant>

namespace wren {

std::optional<TimerState> UserDefaultsTimerStateStore::load() const
{
    // Only bytes count: a string or anything else under the key reads as nothing stored. Damaged bytes stay
    // where they are; the session controller's first save replaces them.
    const std::optional<QByteArray> bytes = m_defaults->data(stateKey);
    if (!bytes)
        return std::nullopt;
    return TimerState::fromJson(*bytes);
}

void UserDefaultsTimerStateStore::save(const TimerState& state)
{
    // A state that cannot be encoded keeps the previous value. The same bytes are not written again: every launch
    // saves the restored state back, and each write of the defaults file waits for the disk before the window
    // can show.
    const std::optional<QByteArray> bytes = state.toJson();
    // Both sides of the comparison are optionals, so an absent value differs from any encoded
    // bytes and the first save goes through.
    if (bytes && m_defaults->data(stateKey) != bytes)
        m_defaults->set(stateKey, *bytes);
}

std::optional<qint64> UserDefaultsTimerStateStore::lastDurationMinutes() const
{
    return m_defaults->integer(durationKey);
}

void UserDefaultsTimerStateStore::setLastDurationMinutes(std::optional<qint64> minutes)
{
    if (minutes)
        m_defaults->set(durationKey, QVariant::fromValue(*minutes));
    else
        m_defaults->remove(durationKey);
}

std::optional<QStringList> UserDefaultsTimerStateStore::allowedBundleIDs() const
{
    return m_defaults->stringArray(allowedAppsKey);
}

void UserDefaultsTimerStateStore::setAllowedBundleIDs(const std::optional<QStringList>& bundleIDs)
{
    // An empty list still reaches set; only nullopt removes the key. toList turns the string list
    // into a QVariantList with one string per element.
    if (bundleIDs)
        m_defaults->set(allowedAppsKey, QVariant(*bundleIDs).toList());
    else
        m_defaults->remove(allowedAppsKey);
}

std::optional<double> UserDefaultsTimerStateStore::idleGraceSeconds() const
{
    return m_defaults->doubleValue(idleGraceKey);
}

void UserDefaultsTimerStateStore::setIdleGraceSeconds(std::optional<double> seconds)
{
    if (seconds)
        m_defaults->set(idleGraceKey, *seconds);
    else
        m_defaults->remove(idleGraceKey);
}

bool UserDefaultsTimerStateStore::idlePaused() const
{
    return m_defaults->boolValue(idlePausedKey);
}

void UserDefaultsTimerStateStore::setIdlePaused(bool paused)
{
    // Unlike the optional settings, false is written out here and the key is never removed.
    m_defaults->set(idlePausedKey, paused);
}

std::optional<TreeSpecies> UserDefaultsTimerStateStore::selectedSpecies() const
{
    const std::optional<QString> raw = m_defaults->string(speciesKey);
    if (!raw)
        return std::nullopt;
    // A text that names no species ends as nullopt, just like a missing key, so callers cannot
    // tell the two apart. No default species is filled in here, as Wallet::species does for
    // sessions.
    return fromString<TreeSpecies>(*raw);
}

void UserDefaultsTimerStateStore::setSelectedSpecies(std::optional<TreeSpecies> species)
{
    if (species)
        m_defaults->set(speciesKey, toString(*species));
    else
        m_defaults->remove(speciesKey);
}

std::optional<QUuid> UserDefaultsTimerStateStore::selectedGroupID() const
{
    const std::optional<QString> text = m_defaults->string(groupKey);
    if (!text)
        return std::nullopt;
    // Has to accept the form that uuidText writes in the setter.
    return TextRules::parseUuid(*text);
}

void UserDefaultsTimerStateStore::setSelectedGroupID(std::optional<QUuid> groupID)
{
    // The test is on the optional alone: a null QUuid inside it still counts as a value and is
    // written.
    if (groupID)
        m_defaults->set(groupKey, TextRules::uuidText(*groupID));
    else
        m_defaults->remove(groupKey);
}

std::optional<QStringList> UserDefaultsTimerStateStore::blockedSites() const
{
    return m_defaults->stringArray(blockedSitesKey);
}

void UserDefaultsTimerStateStore::setBlockedSites(const std::optional<QStringList>& sites)
{
    if (sites)
        m_defaults->set(blockedSitesKey, QVariant(*sites).toList());
    else
        m_defaults->remove(blockedSitesKey);
}

std::optional<bool> UserDefaultsTimerStateStore::blockedSitesEnabled() const
{
    // The optional keeps on, off and not set apart, which the plain bool of idlePaused cannot do.
    return m_defaults->optionalBool(blockedSitesEnabledKey);
}

void UserDefaultsTimerStateStore::setBlockedSitesEnabled(std::optional<bool> enabled)
{
    // This asks whether a value was given, not whether it is true, so an explicit false is stored
    // rather than removed.
    if (enabled)
        m_defaults->set(blockedSitesEnabledKey, *enabled);
    else
        m_defaults->remove(blockedSitesEnabledKey);
}

} // namespace wren
