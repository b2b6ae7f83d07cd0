#pragma once

#include "Platform/CaptureShortcut.h"

#include <QtGlobal>

#include <optional>

namespace wren {

/// Tells the presses of one grabbed X11 key combination from repeats and from other keys. Pure: fed the
/// keycode and modifier state of each key event, it answers when the action should run.
class HotKeyMatcher
{
public:
    /// The X11 core modifier bits (the state field of a key event).
    static constexpr quint16 shiftMask = 0x01;
    static constexpr quint16 lockMask = 0x02;
    static constexpr quint16 controlMask = 0x04;
    static constexpr quint16 mod1Mask = 0x08; // Alt
    static constexpr quint16 mod2Mask = 0x10; // Num Lock on most layouts
    static constexpr quint16 modifierBits = 0xff;

    /// The modifiers of a choice: Option is Alt (Mod1), Command is Ctrl. Zero for `off`.
    static quint16 modifiersFor(CaptureShortcut shortcut);

    /// Matches nothing.
    HotKeyMatcher() = default;
    /// Matches `keycode` with exactly `modifiers`, whatever the state of Caps Lock and of Num Lock, whose bit the
    /// keyboard's modifier mapping gives.
    HotKeyMatcher(quint8 keycode, quint16 modifiers, quint16 numLockMask);

    /// A key press at the server's `time` (ms); true when it starts a press of the combination. X11 repeats
    /// presses while a key is held, and a held key must run the action once only.
    bool keyPressed(quint8 keycode, quint16 state, quint32 time);
    /// A key release at the server's `time`. Only the key counts: the modifiers are often let go first.
    void keyReleased(quint8 keycode, quint32 time);

private:
    quint8 m_keycode = 0;
    quint16 m_modifiers = 0;
    quint16 m_ignored = lockMask | mod2Mask;
    bool m_active = false;
    bool m_down = false;
    /// When the key was last let go, if ever: a repeat comes as a release and a press at one and the same time.
    std::optional<quint32> m_releasedAt;
};

} // namespace wren
