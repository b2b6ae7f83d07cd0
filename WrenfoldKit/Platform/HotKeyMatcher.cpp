#include "Platform/HotKeyMatcher.h"

namespace wren {

quint16 HotKeyMatcher::modifiersFor(CaptureShortcut shortcut)
{
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return mod1Mask;
    case CaptureShortcut::controlOptionSpace:
        return controlMask | mod1Mask;
    case CaptureShortcut::shiftCommandSpace:
        return shiftMask | controlMask;
    case CaptureShortcut::off:
        return 0;
    }
    return 0;
}

HotKeyMatcher::HotKeyMatcher(quint8 keycode, quint16 modifiers, quint16 numLockMask)
    : m_keycode(keycode), m_modifiers(modifiers), m_ignored(lockMask | numLockMask), m_active(true)
{
}

bool HotKeyMatcher::keyPressed(quint8 keycode, quint16 state)
{
    if (!m_active || keycode != m_keycode)
        return false;
    // The state also carries pointer buttons and the keyboard group above the low byte.
    if ((state & modifierBits & ~m_ignored) != m_modifiers)
        return false;
    if (m_down)
        return false;
    m_down = true;
    return true;
}

void HotKeyMatcher::keyReleased(quint8 keycode)
{
    if (keycode == m_keycode)
        m_down = false;
}

} // namespace wren
