#pragma once

namespace wren {

/// The one path of every quit the student asks for (Ctrl+Q, the tray's "Quit Wrenfold", closing the main window
/// without a tray): it asks first while a focus session is going on. The process root's delegate is the real one.
class QuitGuard
{
public:
    virtual ~QuitGuard() = default;

    /// Asks when needed, then quits; ignored while the question is already up.
    virtual void requestQuit() = 0;
    /// True once a quit is under way: the main window then lets itself close.
    virtual bool isQuitting() const = 0;
};

} // namespace wren
