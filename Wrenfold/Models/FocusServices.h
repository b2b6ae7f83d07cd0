#pragma once

#include "WrenCore/Focus/SteadyClock.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

class FocusInputs;
class TimerState;

/// What the focus model is given to put a session together: the makers of the grace warning, the session
/// sounds and the two monitors, the background sound, the idle-seconds source and the steady clock's sources.
/// The process root fills it once (`makeDesktopFocusServices()`); tests fill it with recording fakes. The parts
/// are small interfaces so that a fake can log every call the model makes, in order. Main thread only.
struct FocusServices
{
    /// Posts and clears the away warning and asks for notification permission (a `GraceNotifier` in the app).
    class Notifier
    {
    public:
        virtual ~Notifier() = default;
        virtual void showWarning(int seconds, const std::optional<QString>& site) = 0;
        virtual void clearWarning() = 0;
        virtual void requestPermission() = 0;
    };

    /// The session's sounds and notes (a `SessionFeedback` in the app).
    class Feedback
    {
    public:
        virtual ~Feedback() = default;
        virtual void countdownBeep(int number) = 0;
        virtual void sessionStarted(int minutes, bool announce) = 0;
        virtual void sessionEnded(const TimerState& state) = 0;
    };

    /// The background sound (the one `MusicController` in the app).
    class Music
    {
    public:
        virtual ~Music() = default;
        virtual void setOnExternalAppChanged(std::function<void(const QSet<QString>&)> onExternalAppChanged) = 0;
        virtual void publishExternalApp() = 0;
        virtual void start() = 0;
        virtual void sessionStateChanged(const TimerState& state) = 0;
    };

    /// A monitor that feeds the controller once started (the frontmost app and browser site monitors).
    class Monitor
    {
    public:
        virtual ~Monitor() = default;
        virtual void start() = 0;
        /// A session runs (started or resumed); a monitor that rests without one carries on.
        virtual void sessionRunning() {}
    };

    /// Given the notification identifier.
    std::function<std::unique_ptr<Notifier>(const QString& identifier)> makeNotifier;
    std::function<std::unique_ptr<Feedback>()> makeFeedback;
    /// Shared: the controller's hooks keep it alive.
    std::shared_ptr<Music> music;
    /// Given the controller; the monitor is started later.
    std::function<std::unique_ptr<Monitor>(FocusInputs& controller)> makeAppMonitor;
    std::function<std::unique_ptr<Monitor>(FocusInputs& controller)> makeSiteMonitor;
    /// Seconds since the last user input; 0 when unknown.
    std::function<double()> idleSeconds;
    /// The steady clock's sources.
    SteadyClock::WallFunction wall;
    SteadyClock::TicksFunction ticks;
};

} // namespace wren
