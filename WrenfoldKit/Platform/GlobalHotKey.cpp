#include "Platform/GlobalHotKey.h"

#include <QMetaObject>

#include <memory>

namespace wren {

GlobalHotKey::GlobalHotKey(std::function<void()> action, std::unique_ptr<HotKeyBackend> backend, QObject* parent)
    : QObject(parent), m_action(std::move(action)), m_backend(std::move(backend))
{
    // The press arrives inside native event handling; the action (showing or hiding a window) waits for the
    // event loop. `this` as context drops a press still queued when the hot key goes away.
    m_backend->setPressedHandler([this](HeldKeys keys) {
        if (m_noticed)
            m_noticed();
        // Held until the action has run (or dropped with it): the keys then go to the window it showed, if it
        // has the focus by then, or on to the one that had it. Shared only to be carried by the queued call.
        auto held = std::make_shared<HeldKeys>(std::move(keys));
        QMetaObject::invokeMethod(
            this,
            [this, held] {
                m_pressHeldKeys = std::move(*held);
                if (m_action)
                    m_action();
                m_pressHeldKeys.letThrough();
            },
            Qt::QueuedConnection);
    });
    m_backend->setAnsweredHandler([this](const HotKeyAnswer& answer) {
        m_answer = answer;
        Q_EMIT answered(answer);
    });
}

GlobalHotKey::~GlobalHotKey()
{
    // Going away is not the student turning the shortcut off: what the desktop keeps of it stays for next time.
    // Also after Off, when nothing is grabbed: a desktop service may still list the action as active.
    m_backend->releaseAtQuit();
    m_backend->setPressedHandler({});
    m_backend->setAnsweredHandler({});
}

bool GlobalHotKey::registerShortcut(CaptureShortcut shortcut)
{
    m_answer.reset();
    if (m_grabbed) {
        m_backend->release();
        m_grabbed = false;
    }
    if (shortcut == CaptureShortcut::off)
        return true;
    m_grabbed = m_backend->grab(shortcut);
    return m_grabbed;
}

} // namespace wren
