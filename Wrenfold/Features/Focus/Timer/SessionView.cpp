/*
 * Builds the page shown during a session and keeps it in step with the session controller. The
 * controls only ask the controller to pause, resume or give up; its signals then lead to
 * refresh(), which reads the state again and hands it to the plant, the scene, the countdown, the
 * pause button and the status line. The status goes through showStatus(), which drops repeats, to
 * paintStatus(), which also runs on a palette change. The m_shownPaused and m_has... fields
 * remember what was last displayed, so that a real change, which may fade or be spoken, is told
 * apart from a repeated tick and from the first filling by the constructor.
 */
#include "Features/Focus/Timer/SessionView.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/Timer/ControlKeys.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/PageShortcut.h"
#include "Features/Focus/Timer/PlantHost.h"
#include "Features/Focus/Timer/SoundButton.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

SessionView::SessionView(const FocusContext& context, ArtEnvironment& art, QWidget* parent)
    : QWidget(parent), m_context(context), m_art(art)
{
    setObjectName(QStringLiteral("sessionView"));
    SessionController& controller = context.focus.controller();

    // The garden comes first because the plant is made for the garden's scene.
    m_garden = new Garden(context.environment.clock, art, context.environment.currentCalendar, this);
    m_plant = new PlantHost(m_garden->scene(), context.environment.clock, art, plantScale, this);

    m_countdown = new NumericText(this);
    m_countdown->setObjectName(QStringLiteral("countdown"));
    QFont countdownFont = TextStyle::scaled(QGuiApplication::font(), countdownPixels);
    countdownFont.setWeight(QFont::DemiBold);
    m_countdown->setFont(countdownFont);
    m_countdown->setCountsDown(true);
    m_countdown->setEnvironment(&art);
    // Only the window's background lies beneath it: each step of its roll then repaints the countdown alone.
    m_countdown->setFillsBackground(true);

    m_course = new CourseLabel(std::nullopt, this);
    m_course->setObjectName(QStringLiteral("sessionCourse"));

    m_statusLine = new QWidget(this);
    m_statusLine->setObjectName(QStringLiteral("sessionStatus"));
    m_statusMain = new QLabel(m_statusLine);
    m_statusHint = new QLabel(m_statusLine);
    for (QLabel* label : {m_statusMain, m_statusHint}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    TextStyle(TextStyle::callout).apply(*m_statusHint);
    auto* statusLayout = new QVBoxLayout(m_statusLine);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(4);
    statusLayout->addWidget(m_statusMain);
    statusLayout->addWidget(m_statusHint);
    // The effect sits on the container, so notice and hint fade as one. setGraphicsEffect() hands
    // its ownership to the widget.
    m_statusEffect = new QGraphicsOpacityEffect(m_statusLine);
    m_statusEffect->setOpacity(1);
    m_statusLine->setGraphicsEffect(m_statusEffect);

    m_pauseButton = new QPushButton(this);
    m_pauseButton->setObjectName(QStringLiteral("pauseResume"));
    m_giveUpButton = new QPushButton(QStringLiteral("Give Up"), this);
    m_giveUpButton->setObjectName(QStringLiteral("giveUp"));
    ButtonStyle::makeDestructive(*m_giveUpButton);
    m_soundButton = new SoundButton(context.music, this);
    m_notice = new SpokenNotice(this);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_pauseButton, m_giveUpButton, m_soundButton})
        button->setFixedHeight(controlHeight);
    // An auto-default button in a dialog can answer Return without being focused. With it off,
    // Return reaches these buttons only through the focused-button handling set up below.
    m_pauseButton->setAutoDefault(false);
    m_giveUpButton->setAutoDefault(false);
    m_soundButton->setFixedWidth(controlHeight + 8);
    connect(m_pauseButton, &QPushButton::clicked, this, &SessionView::togglePause);
    connect(m_giveUpButton, &QPushButton::clicked, this, &SessionView::confirmGiveUp);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(controlSpacing);
    // Equal stretches on both sides keep the row of controls centred.
    controls->addStretch(1);
    controls->addWidget(m_pauseButton);
    controls->addWidget(m_giveUpButton);
    controls->addWidget(m_soundButton);
    controls->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Garden::viewRoom);
    layout->setSpacing(spacing);
    m_garden->addTo(*layout);
    layout->addWidget(m_countdown);
    layout->addWidget(m_course, 0, Qt::AlignHCenter);
    layout->addWidget(m_statusLine);
    layout->addStretch(1);
    layout->addLayout(controls);

    // Space belongs to this phase alone, and pauses wherever the focus is on no control that takes Space itself: a
    // focused "Give Up" asks first, a focused sound button opens its popover. Return presses a focused button too.
    auto* space = new PageShortcut(Qt::Key_Space, Qt::WindowShortcut, this);
    connect(space, &PageShortcut::activated, this, &SessionView::togglePause);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_pauseButton, m_giveUpButton, m_soundButton})
        ControlKeys::pressOnReturn(*button);

    m_pauseFade.setDuration(pauseFadeMs);
    m_pauseFade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_pauseFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_garden->scene().setContentOpacity(value.toDouble()); });
    m_statusFade.setDuration(statusFadeMs);
    m_statusFade.setStartValue(0.0);
    m_statusFade.setEndValue(1.0);
    connect(&m_statusFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_statusEffect->setOpacity(value.toDouble()); });

    // The braced list deduces a single pointer type, so a signal added here must have the same
    // signature as the others.
    for (auto signal : {&SessionController::stateChanged, &SessionController::nowChanged,
                        &SessionController::focusGuardChanged, &SessionController::isIdlePausedChanged})
        connect(&controller, signal, this, &SessionView::refresh);
    connect(&controller, &SessionController::stateChanged, this, &SessionView::refreshCourse);
    connect(&context.library, &LibraryModel::activeGroupsChanged, this, &SessionView::refreshCourse);
    connect(&art, &ArtEnvironment::changed, this, [this] {
        // The seconds that went by unseen are painted when the window can be seen again.
        const bool visible = m_art.windowIsVisible();
        // Only the step from unseen to seen repaints; other changes of the environment leave the
        // countdown alone.
        if (visible && !m_countdownSeen)
            m_countdown->update();
        m_countdownSeen = visible;
    });
    // The signals report later changes only, so the first state is read by hand. This has to stay
    // last: refresh() touches nearly every child made above.
    refresh();
    refreshCourse();
}

SessionView::~SessionView() = default;

bool SessionView::confirmingGiveUp() const
{
    // The box deletes itself some time after it closes, and the QPointer turns null only then. The
    // visibility test covers the gap, when a closed box still exists.
    return m_confirmation && m_confirmation->isVisible();
}

void SessionView::togglePause()
{
    if (confirmingGiveUp())
        return;
    // The action follows what the student saw; a refused transition changes nothing.
    SessionController& controller = m_context.focus.controller();
    // Set only around the call: a stateChanged emitted within it runs refresh() at once, which
    // then knows that the student asked. Clearing it afterwards keeps a refused request from
    // marking a later, unrelated pause as asked for.
    m_pauseAsked = true;
    if (m_shownPaused)
        controller.resume();
    else
        controller.pause();
    m_pauseAsked = false;
}

// open() returns at once instead of waiting for an answer, so refreshes go on behind the box and
// the choice arrives through buttonClicked. A second request while the box shows is ignored.
void SessionView::confirmGiveUp()
{
    if (confirmingGiveUp())
        return;
    // A child opened with open(): when the session ends under it, the box goes with this view.
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("giveUpConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(QStringLiteral("Give up this session?"));
    box->setAccessibleName(box->text());
    box->setInformativeText(QStringLiteral("Your tree will die."));
    QPushButton* giveUp = box->addButton(QStringLiteral("Give Up"), QMessageBox::DestructiveRole);
    giveUp->setObjectName(QStringLiteral("confirmGiveUp"));
    QPushButton* keepGoing = box->addButton(QStringLiteral("Keep Going"), QMessageBox::RejectRole);
    keepGoing->setObjectName(QStringLiteral("keepGoing"));
    // Return and Escape both land on "Keep Going", so giving up takes a deliberate choice of the
    // other button.
    box->setDefaultButton(keepGoing);
    box->setEscapeButton(keepGoing);
    // The captured giveUp pointer is only compared, never dereferenced. The queued call is bound
    // to this view, so it is dropped if the view is destroyed before the event loop reaches it.
    connect(box, &QMessageBox::buttonClicked, this, [this, giveUp](QAbstractButton* button) {
        if (button != giveUp)
            return;
        // Giving up replaces this view and the box with it; the box must first return from its own click.
        QMetaObject::invokeMethod(
            this, [this] { m_context.focus.controller().giveUp(); }, Qt::QueuedConnection);
    });
    // Stored before the box opens, so confirmingGiveUp() is true from the moment it shows.
    m_confirmation = box;
    box->open();
}

// Safe to call repeatedly: it runs on every tick, and the fades and the notice start only where
// the new state differs from the remembered one. The comparisons must therefore come before
// m_shownPaused and m_status are overwritten.
void SessionView::refresh()
{
    const SessionController& controller = m_context.focus.controller();
    const TimerState& state = controller.state();
    const bool paused = state.kind() == TimerState::Kind::Paused;
    const bool running = controller.isRunning();
    // A state without a session still needs a species to draw, and falls back to oak.
    const TreeSpecies species = state.session() ? state.session()->species() : TreeSpecies::oak;

    TreeInputs inputs;
    inputs.progress = controller.progress();
    inputs.species = species;
    inputs.sways = running;
    inputs.ambient = true;
    m_plant->setInputs(inputs);
    GardenScene& scene = m_garden->scene();
    scene.setGlowSpecies(species);
    // No species means no wind, so the scene's wind stops together with the plant's sway.
    scene.setWindSpecies(running ? std::optional<TreeSpecies>(species) : std::nullopt);

    const double opacity = paused ? pausedOpacity : 1.0;
    if (!m_hasShown || paused != m_shownPaused) {
        m_pauseFade.stop();
        // The first showing and reduced motion jump straight to the final opacity; a view made
        // while the session is paused starts out dimmed.
        if (!m_hasShown || m_art.reduceMotion()) {
            scene.setContentOpacity(opacity);
        } else {
            // Starts from the opacity on screen, not from a fixed end. Resuming when a pause has
            // faded only to 0.8 runs from 0.8 to 1.0, without a jump down to 0.6 first.
            m_pauseFade.setStartValue(scene.contentOpacity());
            m_pauseFade.setEndValue(opacity);
            m_pauseFade.start();
        }
    }
    // Taken before the two fields below change. The constructor's refresh never counts as a
    // change, so opening the view on a paused session announces nothing.
    const bool pauseChanged = m_hasShown && paused != m_shownPaused;
    m_shownPaused = paused;
    m_hasShown = true;

    // A window nobody sees gets the new digits without their roll or a repaint.
    m_countdownSeen = m_art.windowIsVisible();
    m_countdown->setText(TimeFormatting::countdown(controller.remaining()),
                         m_countdownSeen ? NumericText::Change::roll : NumericText::Change::unseen);
    m_pauseButton->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    showStatus(SessionStatus::of(running, controller.graceRemaining(), controller.isIdlePaused(),
                                 controller.isFrontmostAppKnown()));
    // The focused button renames itself ("Pause" becomes "Resume"), which readers do not speak: the new status
    // goes out as a notice, to the student who pressed it or whose keyboard is here.
    const QWidget* focused = window()->focusWidget();
    const bool keyboardHere = isActiveWindow() && focused != nullptr && isAncestorOf(focused);
    if (pauseChanged && (m_pauseAsked || keyboardHere) && !m_pauseNoticeDue) {
        // Told once the controller has finished the step: the idle rule's pause changes the state before its
        // flag, so the line read now would be a step behind ("Paused" for the idle pause, its notice on resume).
        m_pauseNoticeDue = true;
        // One notice at most is queued: a pause and resume within the same turn of the event loop
        // yield a single one, and it reads m_status when it runs, so it tells the latest line. For
        // the idle pause, both lines are joined into one sentence run.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pauseNoticeDue = false;
                m_notice->say(m_status.lines.join(QLatin1Char(' ')));
            },
            Qt::QueuedConnection);
    }
}

void SessionView::refreshCourse()
{
    const std::optional<ItemGroup> course = m_context.focus.sessionCourse();
    // Without a course the label keeps its previous group and is merely hidden.
    if (course)
        m_course->setGroup(course);
    m_course->setVisible(course.has_value());
}

void SessionView::showStatus(const SessionStatus::Line& line)
{
    // Every tick asks; only a new line repaints.
    if (m_hasStatus && line == m_status)
        return;
    // Compared by kind, not by text: a grace count going from "7s" to "8s" repaints without a
    // fade, while going from the grace to "Stay focused" fades in. The very first line appears
    // without one.
    const bool kindChanged = m_hasStatus && line.kind != m_status.kind;
    m_status = line;
    m_hasStatus = true;
    paintStatus();
    if (kindChanged && !m_art.reduceMotion()) {
        m_statusFade.stop();
        // The new text is already set, so the line is made transparent before control returns to
        // the event loop; otherwise it could flash at full strength before the first step of the
        // fade.
        m_statusEffect->setOpacity(0);
        m_statusFade.start();
    }
}

// Applies m_status to the labels without deciding whether it changed, so a palette change can
// repeat it for the same line.
void SessionView::paintStatus()
{
    PaletteColor color;
    switch (m_status.color) {
    case SessionStatus::ColorRole::red:
        color = AppliedTextColors::variant(UiColor::red());
        break;
    case SessionStatus::ColorRole::orange:
        color = AppliedTextColors::variant(UiColor::orange());
        break;
    case SessionStatus::ColorRole::secondary:
        color = UiColor::secondary;
        break;
    }
    for (QLabel* label : {m_statusMain, m_statusHint})
        AppliedTextColors::shared().keep(*label, color);
    // The course label is coloured here rather than in refreshCourse(), so that it follows palette
    // changes too.
    AppliedTextColors::shared().keep(*m_course, UiColor::secondary);

    TextStyle(TextStyle::body).apply(*m_statusMain);
    // value() gives an empty string past the end of the list, so a one-line status clears the old
    // hint instead of failing on a missing index.
    m_statusMain->setText(m_status.lines.value(0));
    m_statusHint->setText(m_status.lines.value(1));
    // A hidden label takes no room in the layout, so a single line leaves no gap beneath it.
    m_statusHint->setVisible(m_status.lines.size() > 1);
}

void SessionView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A palette change can arrive while the constructor is still running. m_hasStatus becomes true
    // only in the first refresh, after the labels exist, so paintStatus() never meets unset
    // pointers.
    if (event->type() == QEvent::PaletteChange && m_hasStatus)
        paintStatus();
}

} // namespace wren
