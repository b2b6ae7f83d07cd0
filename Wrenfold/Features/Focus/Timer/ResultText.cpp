/*
 * Turns the controller's state into the words of the result page, testing only for failure, so
 * every other state reads as a success.
 */
#include "Features/Focus/Timer/ResultText.h"

#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/TextRules.h"

#include <cmath>

namespace wren::ResultText {

namespace {

bool resultFailed(const TimerState& state)
{
    return state.kind() == TimerState::Kind::Failed;
}

} // namespace

QString title(const TimerState& state)
{
    return resultFailed(state) ? QStringLiteral("Your tree didn't make it") : QStringLiteral("Your tree has grown!");
}

QString detail(const TimerState& state)
{
    const std::optional<PlannedSession> session = state.session();
    if (!session)
        return {};
    // Cut down, not rounded: 1559 s / 60 = 25.98 gives 25 minutes. The saturating conversion keeps
    // an oversized length within int.
    const QString label =
        TimeFormatting::durationLabel(TextRules::saturatingInt(std::trunc(session->duration() / 60.0)));
    const auto* failed = state.as<TimerState::Failed>();
    if (!failed)
        return label + QStringLiteral(" of focus.");
    // The only reason with words of its own; any other failure reads as giving up.
    if (failed->reason == FailureReason::leftAllowedApps)
        return QStringLiteral("You left your allowed apps for too long.");
    return QStringLiteral("You gave up on a ") + label + QStringLiteral(" session.");
}

QString buttonTitle(const TimerState& state)
{
    // A state without a session also gets "Done", although its detail is empty.
    return resultFailed(state) ? QStringLiteral("Try Again") : QStringLiteral("Done");
}

} // namespace wren::ResultText
