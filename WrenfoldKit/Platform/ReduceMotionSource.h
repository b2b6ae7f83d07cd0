#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace wren {

/// Whether the desktop asks for reduced motion (animations turned off). Lives on the main thread.
class ReduceMotionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool reduceMotion() const = 0;

Q_SIGNALS:
    void reduceMotionChanged(bool reduceMotion);
};

/// The desktop portal's settings on the session bus; the null source when there is no portal.
std::unique_ptr<ReduceMotionSource> makeReduceMotionSource();

/// Reads "enable-animations" of "org.gnome.desktop.interface" from the settings portal on the bus at
/// `busAddress` (the session bus when empty) and follows `SettingChanged`; null when the portal does not answer.
std::unique_ptr<ReduceMotionSource> makePortalReduceMotionSource(const QString& busAddress = {});

/// Never reduced.
std::unique_ptr<ReduceMotionSource> makeNullReduceMotionSource();

} // namespace wren
