#include "Platform/GlobalHotKey.h"

#include <QMetaObject>

namespace wren {

GlobalHotKey::GlobalHotKey(std::function<void()> action, std::unique_ptr<HotKeyBackend> backend, QObject* parent)
    : QObject(parent), m_action(std::move(action)), m_backend(std::move(backend))
{
    // The press arrives inside native event handling; the action (showing or hiding a window) waits for the
    // event loop. `this` as context drops a press still queued when the hot key goes away.
    m_backend->setPressedHandler([this] {
        if (m_noticed)
            m_noticed();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_action)
                    m_action();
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
