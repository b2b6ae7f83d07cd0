/*
 * Saves the covered settings as a property list and puts them back. Both directions use the same
 * key test, so an uncovered key is neither written nor taken from a snapshot that contains one.
 */
#include "Platform/SettingsSnapshot.h"

#include "Platform/PropertyList.h"
#include "WrenCore/UserDefaults.h"
#include "WrenCore/UserError.h"

#include <QVariantMap>

#include <algorithm>
#include <stdexcept>

namespace wren::SettingsSnapshot {

bool isCovered(QStringView key)
{
    // For example, "music.volume" is covered by its prefix, but "music" alone is not, as the
    // prefix includes the dot; "timer.state" matches neither list.
    return std::find(keys.begin(), keys.end(), key) != keys.end() ||
           std::any_of(prefixes.begin(), prefixes.end(), [key](QStringView prefix) { return key.startsWith(prefix); });
}

QByteArray data(const UserDefaults& defaults)
{
    const QVariantMap all = defaults.dictionaryRepresentation();
    QVariantMap covered;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (isCovered(it.key()))
            covered.insert(it.key(), it.value());
    }
    const QByteArray bytes = PropertyList::toBinary(covered);
    // Even an empty dictionary encodes to some bytes, so an empty result can only mean failure.
    if (bytes.isEmpty())
        throw UserError(QStringLiteral("The settings couldn't be written as a property list."));
    return bytes;
}

void apply(const QByteArray& snapshot, UserDefaults& defaults)
{
    const std::optional<QVariant> root = PropertyList::parse(snapshot);
    if (!root)
        throw UserError(QStringLiteral("The saved settings can't be read."));
    if (root->metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap values = root->toMap();

    // Iterates over a copy, so removing keys from `defaults` doesn't disturb the loop.
    const QVariantMap current = defaults.dictionaryRepresentation();
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (isCovered(it.key()) && !values.contains(it.key()))
            defaults.remove(it.key());
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Leaves a running state such as "timer.state" untouched even if the snapshot holds one.
        if (!isCovered(it.key()))
            continue;
        try {
            defaults.set(it.key(), it.value());
        } catch (const std::invalid_argument&) {
            // A value of a kind the settings never hold: the key keeps what it had.
        }
    }
}

} // namespace wren::SettingsSnapshot
