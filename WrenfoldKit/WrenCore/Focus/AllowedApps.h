#pragma once

#include <QLatin1String>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// The applications a focus session allows in front, by application id: the desktop entry id without
/// ".desktop", as the frontmost-app monitor reports it. Ids compare exactly, case included.
struct AllowedApps
{
    /// Our own desktop file id: the desktop file name, the login item and the id the monitor gives our windows.
    static constexpr QLatin1String wrenfoldBundleID{"app.wrenfold.Wrenfold"};
    /// Reported by the frontmost-app monitor while the screen is locked; X11 often has no active window then.
    static constexpr QLatin1String screenLockedID{"wrenfold.screen-locked"};

    /// Ids allowed whatever the list says: our own windows, the lock screen and the screen saver.
    static const QSet<QString>& alwaysAllowed();
    /// The list a new user starts with.
    static const QStringList& defaultBundleIDs();

    /// False for an absent id; true for an always-allowed or listed one.
    bool isAllowed(const std::optional<QString>& bundleID) const;
    /// Appends `bundleID` unless it is listed already or always allowed.
    void add(const QString& bundleID);
    /// Removes every entry equal to `bundleID`.
    void remove(const QString& bundleID);

    bool operator==(const AllowedApps&) const = default;

    QStringList bundleIDs;
};

} // namespace wren
