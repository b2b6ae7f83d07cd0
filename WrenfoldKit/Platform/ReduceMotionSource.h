#pragma once

#include <QObject>
#include <QString>

#include <functional>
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

/// The desktop portal's settings on the session bus. Motion is allowed until the portal has answered, which is
/// asked at the first turn of the event loop; without a portal it stays allowed.
std::unique_ptr<ReduceMotionSource> makeReduceMotionSource();

/// Reads "enable-animations" of "org.gnome.desktop.interface" from the settings portal on the bus at
/// `busAddress` (the session bus when empty) and follows `SettingChanged`; null when the portal does not answer.
std::unique_ptr<ReduceMotionSource> makePortalReduceMotionSource(const QString& busAddress = {});

/// Asks the settings portal on the session bus without waiting; `done` gets the source following it, or null when
/// the portal does not answer. It runs on `context`'s thread, and not at all when `context` is gone first.
void readPortalReduceMotionSource(QObject* context, std::function<void(std::unique_ptr<ReduceMotionSource>)> done);

/// Never reduced.
std::unique_ptr<ReduceMotionSource> makeNullReduceMotionSource();

} // namespace wren
