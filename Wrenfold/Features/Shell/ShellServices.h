#pragma once

namespace wren {

class FileRevealer;
class LoginItem;
class MusicController;
class UrlOpener;

/// The desktop adapters the main window's content uses beside the models: the data-problem screen's revealer,
/// the feedback form's links, the first run's login item and the focus page's background sound. The process
/// root fills it; each points at an object that outlives the window, read when first needed.
struct ShellServices
{
    FileRevealer* fileRevealer = nullptr;
    UrlOpener* urlOpener = nullptr;
    LoginItem* loginItem = nullptr;
    /// Without it the focus page shows its title only.
    MusicController* music = nullptr;
};

} // namespace wren
