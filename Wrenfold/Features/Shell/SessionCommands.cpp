/*
 * Forwards the choices made in a menu to one session controller and takes the actions' text and
 * enabled state back from it. No handler touches the actions itself: the controller's two signals
 * lead to update(), which works everything out anew from the controller.
 */
#include "Features/Shell/SessionCommands.h"

#include "WrenCore/Focus/SessionController.h"

#include <QAction>

namespace wren {

SessionCommands::SessionCommands(SessionController& controller, QWidget* parent)
    : QMenu(QStringLiteral("Focus"), parent), m_controller(&controller), m_plant(addAction(QStringLiteral("Plant"))),
      m_pause(addAction(QStringLiteral("Pause"))), m_giveUp(addAction(QStringLiteral("Give Up")))
{
    setObjectName(QStringLiteral("focusMenu"));
    m_plant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_pause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_plant, &QAction::triggered, this, [this] {
        // The QPointer turns null once the controller is destroyed, and a choice then does
        // nothing.
        if (m_controller)
            m_controller->start(false);
    });
    connect(m_pause, &QAction::triggered, this, &SessionCommands::pauseOrResume);
    connect(m_giveUp, &QAction::triggered, this, [this] {
        if (m_controller)
            m_controller->giveUp();
    });
    connect(&controller, &SessionController::stateChanged, this, &SessionCommands::update);
    connect(&controller, &SessionController::isIdlePausedChanged, this, &SessionCommands::update);
    // No signal has come yet, so this call sets the actions from the state the controller is
    // already in.
    update();
}

void SessionCommands::update()
{
    if (!m_controller)
        return;
    const TimerState::Kind state = m_controller->state().kind();
    const bool active = state == TimerState::Kind::Running || state == TimerState::Kind::Paused;
    // Completed and Failed disable all three actions: Plant needs Idle, the other two a running or
    // paused session.
    m_plant->setEnabled(state == TimerState::Kind::Idle);
    m_pause->setText(m_controller->isRunning() ? QStringLiteral("Pause") : QStringLiteral("Resume"));
    m_pause->setEnabled(active);
    m_giveUp->setEnabled(active);
}

void SessionCommands::pauseOrResume()
{
    // Decided when chosen: the title may be a tick behind the state.
    if (!m_controller)
        return;
    if (m_controller->isRunning())
        m_controller->pause();
    else
        m_controller->resume();
}

} // namespace wren
