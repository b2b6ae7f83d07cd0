#include "Features/Focus/Timer/PhaseHost.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/WindowVisibilityTracker.h"
#include "Features/Focus/FocusView.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/ResultView.h"
#include "Features/Focus/Timer/SessionView.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace wren {

// The view's room for the garden's shadow lies inside the page's padding.
static_assert(PhaseHost::minimumVerticalPadding >= Garden::viewRoom.top());
static_assert(PhaseHost::padding >= Garden::viewRoom.left() && PhaseHost::padding >= Garden::viewRoom.right());

PhaseHost::PhaseHost(const FocusContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_art(new ArtEnvironment(&context.art, this)),
      m_tracker(new WindowVisibilityTracker(this, *m_art, this)),
      m_phase(TimerPhase::of(context.focus.controller().state()))
{
    setObjectName(QStringLiteral("phaseHost"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_fade.setDuration(fadeDurationMs);
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { fadeStep(t.toDouble()); });
    connect(&m_fade, &QVariantAnimation::finished, this, &PhaseHost::fadeFinished);
    connect(&context.focus.controller(), &SessionController::stateChanged, this, &PhaseHost::stateChanged);
    showPhase(m_phase, false);
}

PhaseHost::~PhaseHost()
{
    // The phase views use the environment; they go first.
    delete m_view.data();
}

QRect PhaseHost::columnRect() const
{
    const int top = verticalPadding();
    const QRect inner = rect().adjusted(padding, top, -padding, -top);
    const int width = std::clamp(inner.width(), 0, maximumColumnWidth);
    return {inner.left() + (inner.width() - width) / 2, inner.top(), width, std::max(0, inner.height())};
}

int PhaseHost::verticalPadding() const
{
    if (!m_view)
        return padding;
    const QMargins room = Garden::viewRoom;
    const int viewWidth = std::clamp(width() - 2 * padding, 0, maximumColumnWidth) + room.left() + room.right();
    // The rows' least height at this width: a row that wraps reports its height for the width it gets.
    const QLayout* layout = m_view->layout();
    const int viewHeight = layout != nullptr && layout->hasHeightForWidth() ? layout->minimumHeightForWidth(viewWidth)
                                                                            : m_view->minimumSizeHint().height();
    // The padding yields before the garden does: counted at its usual least here, the card goes below it only
    // once the padding is down to its own least.
    const int column =
        viewHeight - room.top() - room.bottom() + Garden::minimumGardenHeight - Garden::leastGardenHeight;
    return std::clamp((height() - column) / 2, minimumVerticalPadding, padding);
}

QRect PhaseHost::viewRect() const
{
    return columnRect().marginsAdded(Garden::viewRoom);
}

QSize PhaseHost::sizeHint() const
{
    const QMargins room = Garden::viewRoom;
    const QSize view = m_view ? m_view->sizeHint().shrunkBy(room) : QSize();
    return {std::min(view.width(), maximumColumnWidth) + 2 * padding, view.height() + 2 * padding};
}

QSize PhaseHost::minimumSizeHint() const
{
    const QSize view = m_view ? m_view->minimumSizeHint().shrunkBy(Garden::viewRoom) : QSize();
    return {view.width() + 2 * padding, view.height() + 2 * minimumVerticalPadding};
}

void PhaseHost::stateChanged()
{
    const TimerPhase::Kind phase = TimerPhase::of(m_context.focus.controller().state());
    if (phase == m_phase)
        return;
    const bool fade = TimerPhase::fades(m_phase, phase) && !m_art->reduceMotion() && isVisible();
    m_phase = phase;
    showPhase(phase, fade);
}

QWidget* PhaseHost::makePhaseView(TimerPhase::Kind phase)
{
    switch (phase) {
    case TimerPhase::Kind::setup:
        return new SetupView(m_context, *m_art, this);
    case TimerPhase::Kind::session:
        return new SessionView(m_context, *m_art, this);
    case TimerPhase::Kind::result:
        return new ResultView(m_context, *m_art, this);
    }
    return nullptr;
}

void PhaseHost::showPhase(TimerPhase::Kind phase, bool fade)
{
    m_fade.stop();
    m_outgoing = QPixmap();
    // The keyboard stays on the page: a Plant pressed with Space must not leave the focus on a deleted button.
    // The window's own focus counts, not only the application's: with a dialog or another window in front, the
    // keyboard comes back to where this window left it.
    const QWidget* focused = window()->focusWidget();
    const bool hadFocus = focused != nullptr && (focused == this || isAncestorOf(focused));
    const bool takeFocus = hadFocus || (phase == TimerPhase::Kind::result && resultTakesFocus(focused));
    if (m_view) {
        // A picture of the old phase fades out; the view itself (and its keys) goes now.
        if (fade) {
            m_outgoing = m_view->grab();
            m_outgoingPos = m_view->pos();
        }
        delete m_view.data();
    }
    m_view = makePhaseView(phase);
    // A view whose rows change (a status line of two lines) may need the padding it yields.
    m_view->installEventFilter(this);
    m_view->setGeometry(viewRect());
    m_view->show();
    // A host not shown yet (a page being built) takes the keyboard as it shows: a reader is told of a focused
    // button only once it can be seen.
    m_focusWhenShown = takeFocus && !isVisible();
    if (takeFocus && !m_focusWhenShown)
        keyboardHome()->setFocus(Qt::OtherFocusReason);
    updateGeometry();
    if (fade) {
        auto* effect = new QGraphicsOpacityEffect(m_view);
        effect->setOpacity(0);
        m_view->setGraphicsEffect(effect);
        m_fade.start();
    }
    updateViewBackground();
    update();
    Q_EMIT phaseViewChanged();
}

QWidget* PhaseHost::keyboardHome() const
{
    // A button, not the view itself: a view that passed its focus on (a focus proxy) would stand in the Tab
    // order ahead of its own controls and send Tab straight to that button.
    if (auto* setup = qobject_cast<SetupView*>(m_view))
        return &setup->plantButton();
    if (auto* session = qobject_cast<SessionView*>(m_view))
        return &session->pauseButton();
    if (auto* result = qobject_cast<ResultView*>(m_view))
        return &result->doneButton();
    return m_view;
}

const QWidget* PhaseHost::focusPage() const
{
    // The focus page around the host; a host on its own is its own page.
    for (const QWidget* up = parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const FocusView*>(up) != nullptr)
            return up;
    }
    return this;
}

bool PhaseHost::resultTakesFocus(const QWidget* focused) const
{
    const QWidget* page = focusPage();
    if (focused == nullptr || focused == page || page->isAncestorOf(focused))
        return true;
    // Another page's part of the window (a page beside this one, the undo banner over it) keeps the keyboard;
    // the sidebar, where the keyboard stays after Go › Focus, hands it over, so Return ends the result.
    const QWidget* container = page->parentWidget();
    for (const QWidget* up = focused; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (up->parentWidget() == container)
            return false;
    }
    return true;
}

void PhaseHost::fadeStep(double t)
{
    if (m_view) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_view->graphicsEffect()))
            effect->setOpacity(t);
    }
    update();
}

void PhaseHost::fadeFinished()
{
    m_outgoing = QPixmap();
    if (m_view)
        m_view->setGraphicsEffect(nullptr);
    updateViewBackground();
    update();
}

void PhaseHost::updateViewBackground()
{
    if (!m_view)
        return;
    // Only the window's background lies beneath the view (the outgoing picture too while a cross-fade runs, when
    // the view is composed through its effect and must stay clear). Painting that background itself makes the
    // view opaque, so that a repaint inside it (a frame at the garden card's edge, a button's hover) paints the
    // view and what lies in it instead of also the page, the splitter and the window beneath. A plain colour
    // only: the view would lay a pattern from its own corner, the window from its.
    const QWidget* shownIn = window();
    const bool fills = m_view->graphicsEffect() == nullptr &&
                       m_view->palette().brush(m_view->backgroundRole()).style() == Qt::SolidPattern &&
                       !shownIn->testAttribute(Qt::WA_TranslucentBackground) &&
                       !shownIn->testAttribute(Qt::WA_NoSystemBackground);
    m_view->setAutoFillBackground(fills);
}

void PhaseHost::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another window may paint its background differently.
    if (event->type() == QEvent::ParentChange)
        updateViewBackground();
}

void PhaseHost::paintEvent(QPaintEvent*)
{
    if (m_outgoing.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(1.0 - std::clamp(m_fade.currentValue().toDouble(), 0.0, 1.0));
    painter.drawPixmap(m_outgoingPos, m_outgoing);
}

bool PhaseHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && watched == m_view.data())
        m_view->setGeometry(viewRect());
    // The view's own palette is the one it fills with, current once it hears of the change.
    if (event->type() == QEvent::PaletteChange && watched == m_view.data())
        updateViewBackground();
    return QWidget::eventFilter(watched, event);
}

void PhaseHost::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_focusWhenShown, false))
        return;
    // Only from outside the page (the sidebar after Go › Focus, or nowhere): a student already in the page, on
    // its tab picker, keeps the place.
    const QWidget* focused = window()->focusWidget();
    if (focused == nullptr || !focusPage()->isAncestorOf(focused)) {
        if (resultTakesFocus(focused))
            keyboardHome()->setFocus(Qt::OtherFocusReason);
    }
}

void PhaseHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(viewRect());
}

} // namespace wren
