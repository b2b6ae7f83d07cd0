#pragma once

namespace wren {

class ApplicationChooser;
class FileRevealer;
class LoginItem;
class MusicController;
class NotificationCenter;
class RunningAppsSource;
class SoundPreview;

/// The desktop adapters the settings tabs use beside the models. The process root fills it; each points at an
/// object that outlives the settings window.
struct SettingsServices
{
    LoginItem* loginItem = nullptr;
    FileRevealer* fileRevealer = nullptr;
    NotificationCenter* notifications = nullptr;
    SoundPreview* soundPreview = nullptr;
    MusicController* music = nullptr;
    /// May be null: the allowed apps tab then offers no chooser.
    ApplicationChooser* applicationChooser = nullptr;
    /// May be null: the allowed apps tab then lists no running apps.
    RunningAppsSource* runningApps = nullptr;
};

} // namespace wren
