#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

namespace wren {

/// Whether a compositing manager draws the desktop, so that see-through parts of a window show what lies
/// behind it; without one they show black. Lives on the main thread.
class CompositingMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isActive() const = 0;

Q_SIGNALS:
    /// A compositing manager started or stopped.
    void activeChanged(bool active);
};

/// The X11 monitor in an X11 session; elsewhere (Wayland, where windows are always composited) the null one.
std::unique_ptr<CompositingMonitor> makeCompositingMonitor();

/// Watches the owner of `_NET_WM_CM_S<screen>` on a connection of its own to `display` (the environment's
/// when empty), hearing changes through the XFixes extension; null when the display does not open.
std::unique_ptr<CompositingMonitor> makeX11CompositingMonitor(const QByteArray& display = {});

/// Always active and never changes.
std::unique_ptr<CompositingMonitor> makeNullCompositingMonitor();

} // namespace wren
