#include "Features/Capture/CapturePanel.h"

#include "Features/Capture/CaptureView.h"
#include "Features/Capture/SubmitTextView.h"
#include "Features/Shared/AccessibleRole.h"

#include "Platform/CompositingMonitor.h"
#include "Platform/DesktopSession.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace wren {

namespace {

/// Qt's own connection to the X server; none on another desktop.
xcb_connection_t* x11Connection()
{
    if (!DesktopSession::isX11())
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

/// Sets _NET_WM_DESKTOP to 0xFFFFFFFF ("all desktops") before the window is mapped; window managers read it at
/// map time and drop it when the window is withdrawn, so it is set before every showing.
void showOnEveryWorkspace(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    static constexpr char name[] = "_NET_WM_DESKTOP";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof(name) - 1, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    const std::uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), reply->atom,
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    std::free(reply);
    xcb_flush(connection);
}

} // namespace

CapturePanel::CapturePanel(CaptureDraft& draft, const LibraryModel& library, const Clock& clock,
                           std::function<Calendar()> calendar, CompositingMonitor* compositing)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Always made with an alpha channel, so that the margin can turn see-through when a compositor starts;
    // without one the view paints every pixel opaque.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Quick Capture"));
    // A frameless tool window is a plain widget to the reader; it is the capture dialog.
    AccessibleRole::set(*this, QAccessible::Dialog);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new CaptureView(draft, library, clock, std::move(calendar), this);
    layout->addWidget(m_view);
    // Taller where the desktop's font makes the field's three lines taller.
    setFixedSize(width, std::max(height, m_view->sizeHint().height()));

    if (!compositing) {
        m_ownCompositing = makeCompositingMonitor();
        compositing = m_ownCompositing.get();
    }
    m_compositing = compositing;
    m_view->setComposited(compositing->isActive());
    connect(compositing, &CompositingMonitor::activeChanged, m_view, &CaptureView::setComposited);
}

CapturePanel::~CapturePanel() = default;

void CapturePanel::present()
{
    show();
    raise();
    activateWindow();
    m_view->field()->setFocus(Qt::ActiveWindowFocusReason);
}

bool CapturePanel::holdsInputFocus() const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !testAttribute(Qt::WA_WState_Created))
        return false;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    const bool held = reply->focus == xcb_window_t(winId());
    std::free(reply);
    return held;
}

bool CapturePanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible() && onDeactivate)
        onDeactivate();
    else if (event->type() == QEvent::WindowActivate)
        m_view->field()->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void CapturePanel::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped.
    showOnEveryWorkspace(*this);
    m_view->setComposited(m_compositing->isActive());
    QWidget::showEvent(event);
}

} // namespace wren
