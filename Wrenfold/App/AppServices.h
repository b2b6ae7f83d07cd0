#pragma once

#include "App/AppEnvironment.h"

#include <functional>
#include <memory>

namespace wren {

class AppPaths;
class ApplicationChooser;
class AudioClipPlayer;
class AudioOutputSource;
class CalendarService;
class FileRevealer;
class FolderChooser;
class HotKeyBackend;
class LoginItem;
class MusicController;
class NotificationCenter;
class ReduceMotionSource;
class RunningAppsSource;
class Relauncher;
class SoundPreview;
class UrlOpener;
struct FocusServices;

/// Everything of the desktop that the models and the windows use: the environment (clock, timers, calendars,
/// settings) and one adapter per facility. `makeAppServices()` gives the real ones; tests fill it with fakes.
/// Outlives the `AppModel` and every window; main thread only.
struct AppServices
{
    explicit AppServices(AppEnvironment environment);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    /// What the real services own behind `environment` (clock, scheduler, defaults); null in tests. Declared
    /// first so that it goes last.
    std::shared_ptr<void> foundation;

    AppEnvironment environment;

    std::unique_ptr<FolderChooser> folderChooser;
    std::unique_ptr<ApplicationChooser> applicationChooser;
    std::unique_ptr<RunningAppsSource> runningApps;
    std::unique_ptr<FileRevealer> fileRevealer;
    /// Links: the feedback form's prepared mail.
    std::unique_ptr<UrlOpener> urlOpener;
    /// Its quit goes through `requestQuit` below.
    std::unique_ptr<Relauncher> relauncher;
    std::unique_ptr<LoginItem> loginItem;
    std::unique_ptr<NotificationCenter> notifications;
    std::unique_ptr<AudioClipPlayer> clipPlayer;
    std::unique_ptr<AudioOutputSource> outputSource;
    std::unique_ptr<ReduceMotionSource> reduceMotion;
    /// The one background-sound controller of the process.
    std::unique_ptr<MusicController> music;
    std::unique_ptr<SoundPreview> soundPreview;
    /// What the focus model is given; it refers to the objects above, so it is declared after them. Shared only
    /// so that this header needs no complete type.
    std::shared_ptr<FocusServices> focus;

    /// The calendar service over the data paths' calendars folder; the calendar model owns it.
    std::function<std::unique_ptr<CalendarService>(const AppPaths& paths)> makeCalendarService;
    /// The global hot key's back-end; the hot key owns it.
    std::function<std::unique_ptr<HotKeyBackend>()> makeHotKeyBackend;

    /// Starts what the launch does not wait for: following the audio outputs. The application calls it once its
    /// window has painted and the start page's data has come; a second call does nothing. Null in tests.
    std::function<void()> finishLaunch;

    /// The quit guard's `requestQuit`, set by the application once the guard exists (the relauncher and the
    /// windows call it). Does nothing until then.
    std::function<void()> requestQuit;
};

/// The real services of this desktop session. Needs the application object.
std::unique_ptr<AppServices> makeAppServices();

} // namespace wren
