#pragma once

#include "Features/Settings/SettingsServices.h"
#include "Features/Shell/ShellServices.h"
#include "Models/ModelServices.h"

#include <QString>

#include <functional>
#include <memory>

namespace wren {

class ApplicationChooser;
class AudioClipPlayer;
class AudioOutputSource;
class GnomeCustomShortcut;
class MusicController;
class NotificationCenter;
class ReduceMotionSource;
class RunningAppsSource;
class SoundPreview;
class TerminationSignals;
class UrlOpener;

/// Everything of the desktop that the models and the windows use: the models' services (environment, adapters,
/// makers) and what only the windows use, one adapter per facility. `makeAppServices()` gives the real ones;
/// tests fill it with fakes. Outlives the `AppModel` and every window; main thread only.
struct AppServices : ModelServices
{
    /// Makes the quick capture and the art's environment the real ones; the rest is for the caller to fill.
    explicit AppServices(AppEnvironment environment);
    ~AppServices();

    std::unique_ptr<ApplicationChooser> applicationChooser;
    std::unique_ptr<RunningAppsSource> runningApps;
    /// Links: the feedback form's prepared mail.
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<NotificationCenter> notifications;
    std::unique_ptr<AudioClipPlayer> clipPlayer;
    std::unique_ptr<AudioOutputSource> outputSource;
    std::unique_ptr<ReduceMotionSource> reduceMotion;
    /// The one background-sound controller of the process.
    std::unique_ptr<MusicController> music;
    std::unique_ptr<SoundPreview> soundPreview;

    /// Starts what the launch does not wait for: following the audio outputs. The application calls it once its
    /// window has painted and the start page's data has come; a second call does nothing. Null in tests.
    std::function<void()> finishLaunch;

    /// GNOME's keyboard settings where this session is GNOME's; null elsewhere and in tests. Once the launch is done,
    /// an entry of ours there that runs another copy of Wrenfold is pointed at `captureCommand`.
    std::function<std::unique_ptr<GnomeCustomShortcut>()> gnomeShortcuts;
    /// The command that toggles this copy's capture panel ("wrenfold --capture" when it is the one on PATH).
    QString captureCommand;

    /// The quit guard's `requestQuit`, set by the application once the guard exists (the relauncher calls it).
    /// Does nothing until then.
    std::function<void()> requestQuit;
    /// The process's listener for SIGTERM, SIGHUP and SIGINT, which outlives the application (`Application::run`
    /// owns it), so a signal during the teardown is heard rather than ending the process midway. Null in tests:
    /// the quit guard then listens on its own.
    TerminationSignals* terminationSignals = nullptr;

    /// What the main window and its pages are given.
    ShellServices shell() const;
    /// What the settings window is given.
    SettingsServices settings() const;
};

/// The real services of this desktop session. Needs the application object.
std::unique_ptr<AppServices> makeAppServices();

} // namespace wren
