/*
 * Turns the controller's state changes into spoken sentences. stateChanged() compares the new
 * state's kind with the one kept from the signal before, then asks a page callback whether the
 * timer's own views already tell of the change. The static started() and ended() build the text
 * from the state alone.
 */
#include "Features/Shell/SessionNotices.h"

#include "Features/Focus/Timer/ResultText.h"
#include "Features/Shared/SpokenNotice.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/TextRules.h"

#include <cmath>
#include <utility>

namespace wren {

// `m_last` begins at the controller's present kind, so a session already running is not told as a
// start. Both callbacks must hold a function: calling an empty one throws.
SessionNotices::SessionNotices(SessionController& controller, SpokenNotice& notice,
                               std::function<bool()> focusPageShows, std::function<bool()> keyboardOnFocusPage)
    : QObject(&notice), m_controller(controller), m_notice(notice), m_focusPageShows(std::move(focusPageShows)),
      m_keyboardOnFocusPage(std::move(keyboardOnFocusPage)), m_last(controller.state().kind())
{
    connect(&controller, &SessionController::stateChanged, this, &SessionNotices::stateChanged);
}

QString SessionNotices::started(const TimerState& state)
{
    const std::optional<PlannedSession> session = state.session();
    if (!session)
        return {};
    // Whole minutes, the rest dropped: 1550 seconds are 25.83 minutes and give 25.
    const int minutes = TextRules::saturatingInt(std::trunc(session->duration() / 60.0));
    return QStringLiteral("Focus session started. Stay focused for ") + TimeFormatting::durationLabel(minutes) +
           QStringLiteral(".");
}

QString SessionNotices::ended(const TimerState& state)
{
    const QString title = ResultText::title(state);
    const QString detail = ResultText::detail(state);
    if (detail.isEmpty())
        return title;
    // "Your tree didn't make it" ends without a stop, which the reader needs to pause before the detail.
    return title + (title.endsWith(QLatin1Char('!')) ? QStringLiteral(" ") : QStringLiteral(". ")) + detail;
}

void SessionNotices::stateChanged()
{
    const TimerState& state = m_controller.state();
    // Stored on each signal, spoken or not; going from Paused back to Running is therefore no
    // start.
    const TimerState::Kind was = std::exchange(m_last, state.kind());
    const bool ended = state.kind() == TimerState::Kind::Completed || state.kind() == TimerState::Kind::Failed;
    // On the Focus page the keyboard lands on the session's or the result's buttons, which say it themselves.
    if (was == TimerState::Kind::Idle && state.kind() == TimerState::Kind::Running && !m_keyboardOnFocusPage())
        m_notice.say(started(state));
    else if (ended && was != state.kind() && !m_focusPageShows())
        m_notice.say(SessionNotices::ended(state));
}

} // namespace wren
