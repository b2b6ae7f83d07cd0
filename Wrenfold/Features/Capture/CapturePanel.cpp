#include "Features/Capture/CapturePanel.h"

#include "Features/Capture/CaptureLog.h"
#include "Features/Capture/CaptureView.h"
#include "Features/Capture/SubmitTextView.h"
#include "Features/Shared/AccessibleRole.h"

#include "Platform/CompositingMonitor.h"
#include "Platform/DesktopSession.h"
#include "Platform/XcbHandles.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <utility>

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
    const xcb_atom_t atom = internXcbAtoms<1>(connection, {"_NET_WM_DESKTOP"})[0];
    if (atom == XCB_ATOM_NONE)
        return;
    const std::uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom, XCB_ATOM_CARDINAL,
                        32, 1, &everyDesktop);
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
    const XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply && reply->focus == xcb_window_t(winId());
}

void CapturePanel::afterDesktopEventsSoFar(std::function<void()> then)
{
    xcb_connection_t* connection = x11Connection();
    const auto window = xcb_window_t(internalWinId());
    if (connection && window != XCB_WINDOW_NONE && m_caughtUpAtom == XCB_ATOM_NONE) {
        m_caughtUpAtom = internXcbAtoms<1>(connection, {"_WRENFOLD_CAUGHT_UP"})[0];
    }
    if (!connection || window == XCB_WINDOW_NONE || m_caughtUpAtom == XCB_ATOM_NONE) {
        // Posted events are handled in order: whatever the app already received (a shortcut service's press over
        // D-Bus) goes first.
        QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
        return;
    }
    // The server puts an event sent to a window with no event mask in the queue of the window's own client, after
    // every event it made before. Keys pressed before this moment therefore reach the app before the message, even
    // when the app reads them late.
    const std::uint32_t serial = ++m_caughtUpSerial;
    qCDebug(captureLog) << "catching up with the X server" << serial;
    m_awaitingCatchUp.emplace_back(serial, std::move(then));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_caughtUpAtom;
    message.data.data32[0] = serial;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void CapturePanel::releaseCaughtUp(std::optional<std::uint32_t> serial)
{
    while (!m_awaitingCatchUp.empty() && (!serial || m_awaitingCatchUp.front().first <= *serial)) {
        // Not run here, inside the toolkit's reading of the X events: the key events read with the message reach
        // their widgets only after it, and a note begun with them must count.
        QMetaObject::invokeMethod(this, std::move(m_awaitingCatchUp.front().second), Qt::QueuedConnection);
        m_awaitingCatchUp.pop_front();
    }
}

bool CapturePanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible() && onDeactivate)
        onDeactivate();
    else if (event->type() == QEvent::WindowActivate)
        m_view->field()->setFocus(Qt::ActiveWindowFocusReason);
    else if (event->type() == QEvent::WinIdChange)
        releaseCaughtUp(std::nullopt); // A message to the window that went never comes back.
    return QWidget::event(event);
}

bool CapturePanel::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (eventType == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80) == XCB_FOCUS_IN) {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        qCDebug(captureLog) << "focus in; mode" << focus->mode << "detail" << focus->detail << "window"
                                 << Qt::hex << focus->event << "panel" << winId() << "holds" << holdsInputFocus();
        if (focus->event == xcb_window_t(winId()) && focus->detail != XCB_NOTIFY_DETAIL_POINTER && onKeyboardFocus)
            onKeyboardFocus();
    }
    if (m_caughtUpAtom != XCB_ATOM_NONE && eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE) {
            const auto* client = static_cast<const xcb_client_message_event_t*>(message);
            if (client->type == m_caughtUpAtom && client->format == 32) {
                qCDebug(captureLog) << "caught up with the X server" << client->data.data32[0];
                releaseCaughtUp(client->data.data32[0]);
                return true;
            }
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void CapturePanel::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped.
    showOnEveryWorkspace(*this);
    m_view->setComposited(m_compositing->isActive());
    QWidget::showEvent(event);
}

} // namespace wren
