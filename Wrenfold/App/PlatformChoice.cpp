/*
 * Picks a Qt platform through a fixed order of checks and hands the pick to Qt in an environment
 * variable. `choose` changes nothing and asks the machine only through the probes it is given,
 * `systemProbes` makes the real ones, and `apply` writes the result, which Qt reads as the
 * application object is constructed.
 */
#include "App/PlatformChoice.h"

#include <QDir>
#include <QLibraryInfo>

#include <xcb/xcb.h>

namespace wren::PlatformChoice {

Outcome choose(const QProcessEnvironment& environment, const QList<QByteArray>& arguments, const Probes& probes)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return Outcome::keep;
    for (const QByteArray& argument : arguments) {
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=")
            || argument.startsWith("--platform="))
            return Outcome::keep;
    }
    // The probe runs only with `DISPLAY` set, and an empty probe counts as a no. With both display
    // variables set, an answering X server wins.
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty() && probes.x11Answers && probes.x11Answers())
        return Outcome::x11;
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() && probes.waylandPluginPresent
        && probes.waylandPluginPresent())
        return Outcome::wayland;
    return Outcome::none;
}

Probes systemProbes()
{
    Probes probes;
    probes.x11Answers = [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        // `xcb_connect` reports failure through the connection's error state, not a null pointer,
        // and a failed connection must be disconnected too.
        const bool answers = !xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        return answers;
    };
    probes.waylandPluginPresent = [] {
        // The pattern below accepts any variant of the plugin, such as `libqwayland-egl.so`.
        QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
        folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
        for (const QString& folder : folders) {
            if (!QDir(folder + QStringLiteral("/platforms"))
                     .entryList({QStringLiteral("libqwayland*.so")}, QDir::Files)
                     .isEmpty())
                return true;
        }
        return false;
    };
    return probes;
}

void apply(Outcome outcome)
{
    switch (outcome) {
    case Outcome::x11:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case Outcome::wayland:
        qputenv("QT_QPA_PLATFORM", "wayland");
        break;
    case Outcome::keep:
    case Outcome::none:
        break;
    }
}

} // namespace wren::PlatformChoice
