#pragma once

#include "Models/AppEnvironment.h"

#include <functional>
#include <memory>

class QObject;

namespace wren {

class AppPaths;
class ArtEnvironment;
class CalendarService;
class CaptureControl;
class FileRevealer;
class FolderChooser;
class HotKeyBackend;
class LibraryModel;
class LoginItem;
class Relauncher;
struct FocusServices;

/// What the app model and the feature models are given: the environment (clock, timers, calendars, settings),
/// the desktop adapters they call and the makers of what the root builds for them. The process root fills it
/// (its `AppServices` extends it with what only the windows use); tests fill it with fakes. Outlives the
/// `AppModel`; main thread only.
struct ModelServices
{
    explicit ModelServices(AppEnvironment environment);
    ~ModelServices();
    ModelServices(const ModelServices&) = delete;
    ModelServices& operator=(const ModelServices&) = delete;

    /// What the real services own behind `environment` (clock, scheduler, defaults); null in tests. Declared
    /// first so that it goes last.
    std::shared_ptr<void> foundation;

    AppEnvironment environment;

    std::unique_ptr<FolderChooser> folderChooser;
    std::unique_ptr<FileRevealer> fileRevealer;
    /// Its quit goes through the quit guard.
    std::unique_ptr<Relauncher> relauncher;
    std::unique_ptr<LoginItem> loginItem;
    /// What the focus model is given. Shared only so that this header needs no complete type.
    std::shared_ptr<FocusServices> focus;

    /// The calendar service over the data paths' calendars folder; the calendar model owns it.
    std::function<std::unique_ptr<CalendarService>(const AppPaths& paths)> makeCalendarService;
    /// The global hot key's back-end; the hot key owns it.
    std::function<std::unique_ptr<HotKeyBackend>()> makeHotKeyBackend;
    /// The quick capture over the library; the app model owns it.
    std::function<std::unique_ptr<CaptureControl>(LibraryModel& library, const AppEnvironment& environment)>
        makeCapture;
    /// The root of the art's environment, a child of `owner`, following the desktop's reduce-motion setting.
    std::function<ArtEnvironment*(QObject* owner)> makeArtEnvironment;
};

} // namespace wren
