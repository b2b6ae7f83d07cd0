#include "Features/Focus/ArtWidgets/WindowVisibilityTracker.h"

#include "Features/Focus/Art/WindowVisibility.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"

#include <QEvent>
#include <QScreen>

namespace wren {

WindowVisibilityTracker::WindowVisibilityTracker(QWidget* watched, ArtEnvironment& scoped, QObject* parent)
    : QObject(parent), m_watched(watched), m_scoped(scoped)
{
    attach();
    report(false);
}

WindowVisibilityTracker::~WindowVisibilityTracker()
{
    detach();
}

void WindowVisibilityTracker::detach()
{
    for (const QPointer<QWidget>& link : m_chain) {
        if (link)
            link->removeEventFilter(this);
    }
    m_chain.clear();
    if (m_nativeWindow)
        m_nativeWindow->removeEventFilter(this);
    m_nativeWindow = nullptr;
    disconnect(m_screenConnection);
    m_window = nullptr;
}

void WindowVisibilityTracker::attach()
{
    detach();
    if (!m_watched)
        return;
    // The widget and every parent up to its window: a re-parenting anywhere on the way moves it to another window.
    for (QWidget* link = m_watched; link; link = link->isWindow() ? nullptr : link->parentWidget()) {
        link->installEventFilter(this);
        m_chain.emplace_back(link);
    }
    m_window = m_watched->window();
    attachNativeWindow();
}

void WindowVisibilityTracker::attachNativeWindow()
{
    QWindow* native = m_window ? m_window->windowHandle() : nullptr;
    if (native == m_nativeWindow)
        return;
    if (m_nativeWindow)
        m_nativeWindow->removeEventFilter(this);
    disconnect(m_screenConnection);
    m_nativeWindow = native;
    if (!native)
        return;
    native->installEventFilter(this);
    m_screenConnection = connect(native, &QWindow::screenChanged, this, [this] { report(false); });
}

bool WindowVisibilityTracker::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ParentChange) {
        attach();
        report(false);
        return false;
    }
    if (m_nativeWindow && watched == m_nativeWindow) {
        if (type == QEvent::Expose)
            report(false);
        return false;
    }
    if (!m_window || watched != m_window)
        return false;
    switch (type) {
    case QEvent::Close:
        report(true);
        break;
    case QEvent::Show:
    case QEvent::WinIdChange:
        // The native window is made when the window is first shown.
        attachNativeWindow();
        report(false);
        break;
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    // A close the window refused (a quit confirmation answered "Cancel") is followed by its activation.
    case QEvent::WindowActivate:
        report(false);
        break;
    default:
        break;
    }
    return false;
}

void WindowVisibilityTracker::report(bool closing)
{
    // The state is read when the queued call runs, after the event has done its work on the window.
    QMetaObject::invokeMethod(
        this,
        [this, closing] {
            QWidget* window = m_window;
            const bool hasWindow = m_watched && window;
            const bool visible = hasWindow && window->isVisible();
            const bool minimized = hasWindow && window->isMinimized();
            // Where the platform does not say, the window counts as exposed.
            const bool exposed = !m_nativeWindow || m_nativeWindow->isExposed();
            m_scoped.setWindowIsVisible(WindowVisibility::evaluate(hasWindow, closing, visible, minimized, exposed));
        },
        Qt::QueuedConnection);
}

} // namespace wren
