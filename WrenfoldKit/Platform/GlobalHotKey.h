#pragma once

#include "Platform/CaptureShortcut.h"
#include "Platform/HeldKeys.h"
#include "Platform/HotKeyBackend.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace wren {

/// The desktop-wide key combination that toggles the quick-capture panel. Made once by the composition root
/// and kept for the application's lifetime; lives wholly on the main thread.
class GlobalHotKey final : public QObject
{
    Q_OBJECT

public:
    /// Grabs nothing yet. `action` runs on the main thread in a later turn of the event loop after each press,
    /// never inside the back-end's event handling.
    GlobalHotKey(std::function<void()> action, std::unique_ptr<HotKeyBackend> backend, QObject* parent = nullptr);
    ~GlobalHotKey() override;

    /// Releases the combination held before (also when the new one is then refused) and grabs `shortcut`.
    /// True when the choice is in force: grabbed, or `off`; false when the desktop refused the combination.
    bool registerShortcut(CaptureShortcut shortcut);

    /// `noticed` runs inside the back-end's handling of each press, before the key events after it are handled:
    /// for state that must be read in the order of the keys. It must show or hide nothing.
    void setPressNoticed(std::function<void()> noticed) { m_noticed = std::move(noticed); }

    /// While the action runs: the keys typed after its press, where the desktop holds them back (X11). The action
    /// may keep them held past its end by taking them; whatever it leaves goes on when it returns, to where the
    /// keyboard focus is then. Empty outside the action and where the desktop holds nothing.
    HeldKeys takeHeldKeys() { return std::exchange(m_pressHeldKeys, {}); }

    /// The desktop's last word on the current choice, from back-ends that answer later (the shortcuts portal);
    /// nothing before one and after each `registerShortcut`.
    const std::optional<HotKeyAnswer>& answer() const { return m_answer; }

Q_SIGNALS:
    /// The desktop answered on the current choice: bound (to which keys), refused, or no shortcuts service.
    void answered(const wren::HotKeyAnswer& answer);

private:
    std::function<void()> m_action;
    std::function<void()> m_noticed;
    std::unique_ptr<HotKeyBackend> m_backend;
    bool m_grabbed = false;
    std::optional<HotKeyAnswer> m_answer;
    HeldKeys m_pressHeldKeys;
};

} // namespace wren
