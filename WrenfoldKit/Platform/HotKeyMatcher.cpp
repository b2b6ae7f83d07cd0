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

bool HotKeyMatcher::keyPressed(quint8 keycode, quint16 state, quint32 time)
{
    if (!m_active || keycode != m_keycode)
        return false;
    // The state also carries pointer buttons and the keyboard group above the low byte.
    if ((state & modifierBits & ~m_ignored) != m_modifiers)
        return false;
    // A client that has not asked the keyboard extension for detectable repeats (Qt does not) gets each repeat
    // of a held key as a release and a press with the same time stamp; no hand lets go and presses again
    // within the same millisecond. Taken for new presses, they would open and close the box while the
    // combination is held.
    const bool repeat = m_down || m_releasedAt == time;
    m_down = true;
    return !repeat;
}

void HotKeyMatcher::keyReleased(quint8 keycode, quint32 time)
{
    if (keycode != m_keycode)
        return;
    m_down = false;
    m_releasedAt = time;
}

} // namespace wren
