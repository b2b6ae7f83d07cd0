#include "Features/Capture/CaptureController.h"

#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CaptureLog.h"
#include "Features/Capture/CapturePanel.h"
#include "Features/Capture/CapturePlacement.h"
#include "Features/Capture/CaptureView.h"
#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/WindowFrame.h"
#include "Models/LibraryModel.h"
#include "Platform/ActiveWindowSource.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/TextRules.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace wren {

namespace {

QString describe(const QWindow* window)
{
    return window ? window->title() : QStringLiteral("no window");
}

} // namespace

CaptureController::CaptureController(LibraryModel& library, AppEnvironment environment, QObject* parent)
    : CaptureControl(parent), m_library(library), m_environment(std::move(environment)), m_draft(new CaptureDraft(this))
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &CaptureController::activationArrived);
    panelHoldsKeys = [this] { return m_panel && m_panel->holdsInputFocus(); };
    afterDesktopEventsSoFar = [this](std::function<void()> then) {
        if (m_panel)
            m_panel->afterDesktopEventsSoFar(std::move(then));
        else
            QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    };
}

CaptureController::~CaptureController() = default;

void CaptureController::show()
{
    // The key pressed over a window of ours: the end of the key's grab reports that window as active again, also
    // after the panel has the keys. A question of ours (the quit question) closes for the panel, and the desktop
    // then hands the activation back to the window under it, maybe only after the panel has it (openbox does).
    // Each would look like a click elsewhere, close the panel and send what the student types to the main window.
    const bool questionUp = QGuiApplication::modalWindow() != nullptr;
    const QWindow* hadTheKeys = QGuiApplication::focusWindow();
    const bool oursHadTheKeys = hadTheKeys && (!m_panel || hadTheKeys != m_panel->windowHandle());
    Q_EMIT aboutToShow();
    const int showing = ++m_showings;
    setAwaitingHandBack(oursHadTheKeys && !QGuiApplication::modalWindow());
    m_questionClosed = questionUp && m_awaitingHandBack;
    qCDebug(captureLog) << "show; question up:" << questionUp << "over" << describe(hadTheKeys)
                        << "awaiting hand-back:" << m_awaitingHandBack;
    if (m_awaitingHandBack) {
        // Only this showing's hand-back: a student who clicks elsewhere later closes the box as always.
        m_environment.scheduler.after(handBackMilliseconds, this, [this, showing] {
            if (showing != m_showings)
                return;
            setAwaitingHandBack(false);
            qCDebug(captureLog) << "allowance over; awaiting activation:" << m_awaitingActivation;
            // No window became active since the panel lost the keys: they went elsewhere after all.
            if (m_awaitingActivation)
                hide();
        });
    }
    m_draft->setConfirmation(std::nullopt);
    if (!m_panel) {
        m_panel = std::make_unique<CapturePanel>(*m_draft, m_library, m_environment.clock,
                                                 m_environment.currentCalendar);
        const QPointer<CaptureController> self(this);
        m_panel->view()->onSubmit = [self] {
            if (self)
                self->submit();
        };
        m_panel->view()->onCancel = [self] {
            if (self)
                self->hide();
        };
        m_panel->onDeactivate = [self] {
            if (self)
                self->panelDeactivated();
        };
        m_panel->onKeyboardFocus = [self] {
            if (self)
                self->panelGotTheKeys();
        };
        connect(m_draft, &CaptureDraft::textChanged, this, [this] {
            // Typing is the student's own: from then on the box is theirs to leave.
            setAwaitingHandBack(false);
            // A new note begun under "Added: ..." would be cut off by that save's pending hide, and the rest
            // typed into the window behind.
            if (!m_draft->text().isEmpty())
                m_draft->setConfirmation(std::nullopt);
        });
    }
    place();
    m_panel->present();
}

void CaptureController::place()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> frames;
    for (const QScreen* screen : screens)
        frames.append(screen->geometry());
    std::optional<qsizetype> primary;
    if (const qsizetype index = screens.indexOf(QGuiApplication::primaryScreen()); index >= 0)
        primary = index;
    // With no screen at all the panel shows where it last was.
    if (const auto chosen = CapturePlacement::chooseScreen(frames, QCursor::pos(), primary)) {
        const QRect area = screens[*chosen]->availableGeometry();
        m_panel->move(CapturePlacement::panelTopLeft(area, m_panel->size()));
        // On a short screen (150 % leaves 512 px) the box's bottom at 68 % of the height would put its top above
        // the screen, or over a panel at the top: it comes inside the free area as the other windows do.
        WindowFrame::keepInside(*m_panel, area);
    }
}

void CaptureController::notePress()
{
    // The toggle runs a turn of the event loop later. Letters typed right behind the key reach the box first and
    // clear its confirmation, so what the key found is read now.
    m_pressFoundConfirmation = m_panel && m_panel->isVisible() && m_draft->confirmation();
    qCDebug(captureLog) << "press; under a confirmation:" << m_pressFoundConfirmation
                        << "shown:" << (m_panel && m_panel->isVisible()) << "text typed:" << !m_draft->text().isEmpty();
}

void CaptureController::holdKeysForTheBox(HeldKeys keys)
{
    // The box has just opened over another window, which still has the keys until the window manager focuses the
    // box, half a second later on a busy machine: what the student types meanwhile waits, and then comes here.
    if (!keys.holding() || !m_panel || !m_panel->isVisible() || (panelHoldsKeys && panelHoldsKeys()))
        return;
    qCDebug(captureLog) << "holding the keys until the box has them";
    m_heldKeys = std::move(keys);
}

void CaptureController::panelGotTheKeys()
{
    if (!m_heldKeys.holding())
        return;
    qCDebug(captureLog) << "the box has the keys: letting the held keys through";
    m_heldKeys.letThrough();
}

void CaptureController::toggle()
{
    // Pressed again right after Return, the key asks for the next note: hiding the box would send it to the
    // window behind.
    // What this press found is for this toggle only, whatever the box shows now.
    const bool pressFoundConfirmation = std::exchange(m_pressFoundConfirmation, false);
    const bool confirming = m_draft->confirmation() || pressFoundConfirmation;
    qCDebug(captureLog) << "toggle; confirming:" << confirming;
    if (m_panel && m_panel->isVisible() && !confirming)
        hide();
    else
        show();
}

void CaptureController::hide()
{
    qCDebug(captureLog) << "hide";
    m_pressFoundConfirmation = false;
    setAwaitingHandBack(false);
    m_awaitingActivation = false;
    m_awaitingGrabEnd = false;
    if (m_panel)
        m_panel->hide();
    // Hidden before it had them: they go on to the window that has the focus.
    m_heldKeys.letThrough();
}

void CaptureController::panelDeactivated()
{
    QWindow* nowActive = activeWindow ? activeWindow() : QGuiApplication::focusWindow();
    qCDebug(captureLog) << "deactivated to" << describe(nowActive) << "awaiting hand-back:" << m_awaitingHandBack;
    if (nowActive == nullptr && panelHoldsKeys && panelHoldsKeys()) {
        // The keys went nowhere: the desktop still gives them to the panel. The capture key pressed over the box
        // (for a fresh one under "Added: ...") grabs the keyboard, and a toolkit that hears of no focus coming back
        // soon enough (a busy machine) calls that a loss of the keys. Hidden now, the box would hand the next note
        // to the window behind it. The toolkit says when the panel has the keys again; meanwhile what is typed
        // reaches the field.
        qCDebug(captureLog) << "the desktop still gives the panel the keys";
        m_awaitingGrabEnd = true;
        return;
    }
    if (m_awaitingHandBack && m_questionClosed && nowActive == nullptr) {
        // The desktop took the keys to no window first (openbox under load: question, main window, none, panel,
        // main window). The hand-back may still come: whether the panel stays is decided by the next activation,
        // unless the desktop already has another program's window in front. With no question, the grab's end goes
        // straight to the window of ours that had the keys, and keys gone to no window of ours went to another
        // program: the panel hides at once below.
        m_awaitingActivation = true;
        desktopWindowChanged();
        return;
    }
    if (m_awaitingHandBack && nowActive != nullptr && nowActive != m_panel->windowHandle()) {
        // The grab's end or the closed question's hand-back, to a window of ours: the panel takes the keys back,
        // as often as they come until the student types, clicks or the allowance ends.
        takeKeysBack();
        return;
    }
    hide();
}

void CaptureController::activationArrived(QWindow* window)
{
    qCDebug(captureLog) << "focus window" << describe(window) << "awaiting activation:" << m_awaitingActivation;
    // Qt on X11 may call the panel active a few milliseconds before the server gives it the focus: the keys let
    // through then would still reach the window behind. The server's word decides; its FocusIn comes as well.
    if (m_panel && window == m_panel->windowHandle() && (!panelHoldsKeys || panelHoldsKeys()))
        panelGotTheKeys();
    if (m_awaitingGrabEnd && window != nullptr) {
        m_awaitingGrabEnd = false;
        // Not the panel: the student clicked into another window of ours.
        if (m_panel && window != m_panel->windowHandle() && !m_awaitingActivation) {
            hide();
            return;
        }
    }
    if (!m_awaitingActivation || window == nullptr)
        return;
    m_awaitingActivation = false;
    if (!m_panel || !m_panel->isVisible())
        return;
    // The panel itself got the keys back; any other window here is ours, handed the keys by the closed question.
    if (window != m_panel->windowHandle())
        takeKeysBack();
}

void CaptureController::followDesktopWindows(ActiveWindowSource& windows)
{
    m_desktopWindows = &windows;
    connect(&windows, &ActiveWindowSource::activeWindowChanged, this, &CaptureController::desktopWindowChanged);
}

void CaptureController::desktopWindowChanged()
{
    if (!(m_awaitingActivation || m_awaitingGrabEnd) || m_desktopWindows == nullptr)
        return;
    // A window of ours is told by the toolkit as well (`activationArrived`); one of another program means the keys
    // went there for good. A window that does not say whose it is decides nothing.
    const std::optional<WindowFacts> facts = m_desktopWindows->current();
    if (facts && facts->pid && *facts->pid != QCoreApplication::applicationPid())
        hide();
}

void CaptureController::setAwaitingHandBack(bool awaiting)
{
    if (m_awaitingHandBack == awaiting)
        return;
    m_awaitingHandBack = awaiting;
    // Meanwhile a click is what tells the student's own move to a window of ours from the desktop's hand-back.
    if (awaiting)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool CaptureController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_awaitingHandBack && m_panel) {
        QWindow* window = qobject_cast<QWindow*>(watched);
        if (auto* widget = qobject_cast<QWidget*>(watched))
            window = widget->window()->windowHandle();
        if (window && window != m_panel->windowHandle()) {
            qCDebug(captureLog) << "click into" << describe(window);
            hide();
        }
    }
    return CaptureControl::eventFilter(watched, event);
}

void CaptureController::takeKeysBack()
{
    qCDebug(captureLog) << "taking the keys back";
    QMetaObject::invokeMethod(
        m_panel.get(),
        [panel = m_panel.get()] {
            if (panel->isVisible())
                panel->present();
        },
        Qt::QueuedConnection);
}

void CaptureController::submit()
{
    if (TextRules::trimmedWhitespaceAndNewlines(m_draft->text()).isEmpty())
        return;
    const LibraryModel::CaptureResult result = m_library.capture(m_draft->text(), m_draft->kind());
    if (result.failure) {
        // An earlier "Added:" line would hide this failure, and its pending hide would close the box as if saved.
        m_draft->setConfirmation(std::nullopt);
        m_draft->setError(result.failure->message);
        return;
    }
    m_draft->setText(QString());
    m_draft->setKind(Item::Kind::task);
    m_draft->setError(std::nullopt);
    m_draft->setConfirmation(result.item ? QString(QStringLiteral("Added: ") + BidiIsolate::isolated(result.item->title))
                                         : QStringLiteral("Saved. It will appear in Tasks shortly."));
    // Neither kept nor cancelled: reopening clears the confirmation, which leaves the panel alone. A later save's
    // confirmation is not this one's: hidden by this save's timer, the box would vanish as that note is confirmed,
    // and a capture key meant for the next note would open it afresh, racing the desktop's hand-back of the keys.
    const int save = ++m_saves;
    m_environment.scheduler.after(hideDelayMilliseconds, this, [this, save] {
        if (save != m_saves || !m_draft->confirmation())
            return;
        // A busy machine can come here before it has read the capture key pressed for the next note. Hidden now and
        // shown again by that key's toggle, the box would leave the keys with the window behind it in between, and
        // the next note would go there. So the desktop's own order decides: a press it made before this moment
        // keeps the box; one made after it opens the box again as any press on a hidden box does.
        const QPointer<CaptureController> self(this);
        afterDesktopEventsSoFar([self, save] {
            if (self && save == self->m_saves && self->m_draft->confirmation() && !self->m_pressFoundConfirmation)
                self->hide();
        });
    });
}

} // namespace wren
