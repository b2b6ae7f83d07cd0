#pragma once

#include "Platform/DesktopSession.h"

#include <functional>
#include <memory>
#include <optional>

namespace wren {

class ApplicationChooser;
class DesktopWindows;
class GnomeCustomShortcut;
class FileRevealer;
class LoginItem;
class MusicController;
class NotificationCenter;
class RunningAppsSource;
class SoundPreview;

/// A desktop given in place of this session's to the shortcut row and the allowed apps tab, with stand-ins for its
/// services: the scenes picture GNOME's rows on any machine.
struct SettingsDesktop
{
    DesktopSession::Kind kind = DesktopSession::Kind::other;
    DesktopSession::Desktop desktop = DesktopSession::Desktop::unknown;
    /// GNOME's keyboard settings, for "Add to GNOME Keyboard Shortcuts"; null: GNOME's own.
    std::function<std::unique_ptr<GnomeCustomShortcut>()> gnomeShortcuts;
    /// What our GNOME Shell extension reports; null: the extension on the session bus.
    std::shared_ptr<DesktopWindows> shellExtension;
};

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
    /// Absent: this session's desktop, read from its environment.
    std::optional<SettingsDesktop> desktop;
};

} // namespace wren
