#pragma once

namespace wren {

class AppModel;
class ArtEnvironment;
class FocusModel;
class LibraryModel;
class MusicController;
struct AppEnvironment;

/// What every focus screen works with: the shared models, the background sound, the app's clock, timers,
/// calendars and settings, and the art's environment. All of it outlives the screens.
struct FocusContext
{
    FocusModel& focus;
    LibraryModel& library;
    MusicController& music;
    AppEnvironment& environment;
    ArtEnvironment& art;
};

} // namespace wren
