#include "WrenCore/Focus/AllowedApps.h"

namespace wren {

const QSet<QString>& AllowedApps::alwaysAllowed()
{
    // The first three ids are the original platform's own app, login window and screen saver; they never match
    // here but keep stored lists meaning the same.
    static const QSet<QString> ids{
        QStringLiteral("app.wrenfold.mac"),
        QStringLiteral("com.apple.loginwindow"),
        QStringLiteral("com.apple.ScreenSaver.Engine"),
        wrenfoldBundleID,
        screenLockedID,
    };
    return ids;
}

const QStringList& AllowedApps::defaultBundleIDs()
{
    // A document viewer, a notes editor, a word processor and slides, the KDE viewer and file manager, the GNOME
    // file manager.
    static const QStringList ids{
        QStringLiteral("org.gnome.Evince"),   QStringLiteral("org.gnome.TextEditor"),
        QStringLiteral("libreoffice-writer"), QStringLiteral("libreoffice-impress"),
        QStringLiteral("org.kde.okular"),     QStringLiteral("org.kde.dolphin"),
        QStringLiteral("org.gnome.Nautilus"),
    };
    return ids;
}

bool AllowedApps::isAllowed(const std::optional<QString>& bundleID) const
{
    if (!bundleID)
        return false;
    return alwaysAllowed().contains(*bundleID) || bundleIDs.contains(*bundleID);
}

void AllowedApps::add(const QString& bundleID)
{
    if (bundleIDs.contains(bundleID) || alwaysAllowed().contains(bundleID))
        return;
    bundleIDs.append(bundleID);
}

void AllowedApps::remove(const QString& bundleID)
{
    bundleIDs.removeAll(bundleID);
}

} // namespace wren
