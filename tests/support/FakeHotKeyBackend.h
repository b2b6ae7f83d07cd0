#pragma once

#include "Platform/HotKeyBackend.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace wren::test {

/// Records grabs and releases ("grab optionSpace", "release") and presses the grabbed combination on demand.
class FakeHotKeyBackend final : public HotKeyBackend
{
public:
    bool grab(CaptureShortcut shortcut) override;
    void release() override;

    /// Later grabs of `shortcut` fail, as when another client holds it.
    void refuse(CaptureShortcut shortcut) { m_refused += shortcut; }
    /// A physical press of the combination: reaches the handler only while something is grabbed, with the keys
    /// the desktop holds after it.
    void press(HeldKeys keys = {});
    /// The desktop's later word, as a portal gives it.
    void answer(const HotKeyAnswer& answer) { notifyAnswered(answer); }

    std::optional<CaptureShortcut> grabbed() const { return m_grabbed; }
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    QList<CaptureShortcut> m_refused;
    std::optional<CaptureShortcut> m_grabbed;
    QStringList m_calls;
};

} // namespace wren::test
