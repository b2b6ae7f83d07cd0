#pragma once

// The property every stored timer state must have, shared by the libFuzzer target and the corpus replay test
// (which runs in CI without clang). Header-only so neither build needs the other.

#include "WrenCore/Focus/TimerEngine.h"
#include "WrenCore/Focus/TimerState.h"

#include <QByteArrayView>

#include <cmath>
#include <optional>
#include <string>

namespace wren::fuzz {

namespace detail {

// Decoded dates hold Unix seconds; the stored bound of 1e10 s since 2001 allows a little more once the offset
// and one rounding step are added.
inline bool bounded(double value)
{
    return std::isfinite(value) && std::fabs(value) <= 1e10 + Instant::referenceOffset + 1;
}

inline std::optional<std::string> checkNumbers(const TimerState& state)
{
    const std::optional<PlannedSession> session = state.session();
    if (!session)
        return std::nullopt;
    bool ok = bounded(session->startDate().unixSeconds()) && bounded(session->duration());
    if (const auto* running = state.as<TimerState::Running>())
        ok = ok && bounded(running->endDate.unixSeconds());
    if (const auto* paused = state.as<TimerState::Paused>())
        ok = ok && bounded(paused->remaining);
    if (const auto* completed = state.as<TimerState::Completed>())
        ok = ok && bounded(completed->completedAt.unixSeconds());
    if (const auto* failed = state.as<TimerState::Failed>())
        ok = ok && bounded(failed->failedAt.unixSeconds()) && bounded(failed->remaining);
    if (!ok)
        return "a decoded number is not finite or out of bounds";
    return std::nullopt;
}

} // namespace detail

/// Nothing when `bytes` either reads as no state, or reads as a state with finite, bounded numbers that
/// re-encodes to bytes which decode to the same state and encode to the same bytes again, and whose progress
/// stays within 0...1. Otherwise what went wrong.
inline std::optional<std::string> checkTimerStateBytes(QByteArrayView bytes)
{
    const std::optional<TimerState> state = TimerState::fromJson(bytes);
    if (!state)
        return std::nullopt;
    if (std::optional<std::string> problem = detail::checkNumbers(*state))
        return problem;

    const std::optional<QByteArray> encoded = state->toJson();
    if (!encoded)
        return "a decoded state does not encode";
    const std::optional<TimerState> again = TimerState::fromJson(*encoded);
    if (!again)
        return "the re-encoded state does not decode: " + encoded->toStdString();
    if (!(*again == *state))
        return "the re-encoded state decodes to a different state: " + encoded->toStdString();
    const std::optional<QByteArray> encodedAgain = again->toJson();
    if (!encodedAgain || *encodedAgain != *encoded)
        return "encoding is not stable: " + encoded->toStdString();

    // Progress at a spread of moments, including far outside the session and the restored form.
    const TimerEngine engine(*state);
    const double start = state->session() ? state->session()->startDate().unixSeconds() : 0.0;
    const double length = state->session() ? state->session()->duration() : 0.0;
    for (const double t : {start, start + length / 2, start + length, start - 1e10, start + 1e10, 0.0}) {
        const double progress = engine.progress(Instant(t));
        if (!(progress >= 0 && progress <= 1))
            return "progress outside 0...1: " + std::to_string(progress);
        const double restored = TimerEngine::restoring(*state, Instant(t)).progress(Instant(t));
        if (!(restored >= 0 && restored <= 1))
            return "progress outside 0...1 after restoring: " + std::to_string(restored);
    }
    return std::nullopt;
}

} // namespace wren::fuzz
