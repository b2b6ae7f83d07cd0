#pragma once

#include <QByteArray>
#include <QStringView>

#include <array>

namespace wren {
class UserDefaults;
}

/// The chosen settings a backup carries as "settings.plist": a binary property list of the covered user-defaults
/// keys. Running state and first-run flags ("timer.state", "setup.finished", "backups.extraFolder" …) are never
/// covered, so restoring a backup can't resume an old session or undo the set-up.
namespace wren::SettingsSnapshot {

inline constexpr std::array<QStringView, 7> keys{
    u"captureShortcut",           u"focus.allowedBundleIDs",    u"focus.selectedGroupID", u"idle.graceSeconds",
    u"lectureSuggestionsApplied", u"timer.lastDurationMinutes", u"tree.selectedSpecies",
};
/// Every key that begins with one of these (dot included) is covered.
inline constexpr std::array<QStringView, 3> prefixes{u"feedback.", u"music.", u"sites."};

/// Exact and case-sensitive.
bool isCovered(QStringView key);

/// The covered keys of `defaults`, registered defaults included, as a binary property list of a dictionary.
/// Throws UserError when a value can't be written as one.
QByteArray data(const UserDefaults& defaults);

/// Makes the covered keys of `defaults` those of the snapshot: covered keys it lacks are removed (a registered
/// default shows again), its covered keys are set, everything else stays. Bytes that are not a property list
/// throw UserError before anything changes; a root that is not a dictionary changes nothing. A value the
/// defaults can't hold is skipped.
void apply(const QByteArray& snapshot, UserDefaults& defaults);

} // namespace wren::SettingsSnapshot
