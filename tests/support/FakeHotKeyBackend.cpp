/*
 * Logs grabs, refused ones included, and releases, and holds at most one combination, which
 * decides whether a press reaches the handler.
 */
#include "support/FakeHotKeyBackend.h"

#include <utility>

namespace wren::test {

bool FakeHotKeyBackend::grab(CaptureShortcut shortcut)
{
    m_calls += QStringLiteral("grab ") + toString(shortcut);
    if (m_refused.contains(shortcut))
        return false;
    // A refused grab has returned by now, so it leaves an earlier combination held.
    m_grabbed = shortcut;
    return true;
}

void FakeHotKeyBackend::release()
{
    m_calls += QStringLiteral("release");
    m_grabbed.reset();
}

void FakeHotKeyBackend::press(HeldKeys keys)
{
    if (m_grabbed)
        notifyPressed(std::move(keys));
}

} // namespace wren::test
