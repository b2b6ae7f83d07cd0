/*
 * Turns the session's state into the tray's symbol, countdown and tooltip. The overload on a
 * controller only reads three values and hands them to the overload on plain values, which makes
 * the choice.
 */
#include "Features/MenuBar/MenuBarLabel.h"

#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TimeFormatting.h"

namespace wren {

MenuBarLabel MenuBarLabel::of(const SessionController* controller)
{
    if (!controller)
        return {QStringLiteral("leaf"), std::nullopt};
    return of(controller->state().kind(), controller->isRunning(), controller->remaining());
}

MenuBarLabel MenuBarLabel::of(TimerState::Kind state, bool isRunning, double remaining)
{
    switch (state) {
    case TimerState::Kind::Running:
    case TimerState::Kind::Paused:
        // `isRunning` alone picks the symbol here, so a Running state with `isRunning` false gets
        // "pause.circle" beside its countdown.
        return {isRunning ? QStringLiteral("leaf.fill") : QStringLiteral("pause.circle"),
                TimeFormatting::countdown(remaining)};
    case TimerState::Kind::Completed:
        return {QStringLiteral("tree.fill"), std::nullopt};
    case TimerState::Kind::Idle:
    case TimerState::Kind::Failed:
        break;
    }
    return {QStringLiteral("leaf"), std::nullopt};
}

QString MenuBarLabel::toolTip() const
{
    const QString name = QStringLiteral("Wrenfold");
    return countdown ? name + QStringLiteral(" \u00B7 ") + *countdown : name;
}

} // namespace wren
