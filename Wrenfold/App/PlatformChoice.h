#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>

#include <functional>

namespace wren {

/// Which Qt platform plugin Wrenfold runs on. X11 wherever an X server answers (XWayland included): the capture
/// panel's placement and focus and the X11 adapters are made for it. Native Wayland only where no X server
/// answers and Qt's Wayland plugin is installed. Chosen before the application object exists.
namespace PlatformChoice {

enum class Outcome {
    /// The environment or the command line already names a platform: Qt's own choice stands.
    keep,
    x11,
    wayland,
    /// Nothing to show windows on: `needsDisplayMessage` and exit status 1.
    none,
};

struct Probes
{
    /// Whether an X server answers on `DISPLAY`.
    std::function<bool()> x11Answers;
    /// Whether Qt's Wayland platform plugin is installed.
    std::function<bool()> waylandPluginPresent;
};

inline constexpr char needsDisplayMessage[] = "Wrenfold needs an X11 display; on Wayland, XWayland.";

Outcome choose(const QProcessEnvironment& environment, const QList<QByteArray>& arguments, const Probes& probes);

/// The machine's: an X connection tried on `DISPLAY`, Qt's plugin folders searched for the Wayland plugin.
Probes systemProbes();

/// Sets `QT_QPA_PLATFORM` for `outcome` (nothing for `keep` and `none`).
void apply(Outcome outcome);

} // namespace PlatformChoice
} // namespace wren
