#pragma once

#include "WrenCore/Instant.h"

#include <optional>

namespace wren {

/// The away grace: how long a running session survives the front being outside the allowed apps (or on a
/// blocked site). A value the session controller owns and asks; it reads no clock and calls nobody.
class FocusGuard
{
public:
    static constexpr double defaultGracePeriod = 10.0;
    /// Beeps count down the last seconds of the grace: 6, 5, ... 1.
    static constexpr int beepCount = 6;

    /// The answer of `frontmostChanged`.
    struct Change
    {
        // Not `None`: X11's headers define that as a macro.
        enum class Kind { GraceStarted, NoChange, Returned };

        static Change graceStarted(Instant deadline) { return {Kind::GraceStarted, deadline}; }
        static Change noChange() { return {Kind::NoChange, std::nullopt}; }
        static Change returned() { return {Kind::Returned, std::nullopt}; }

        bool operator==(const Change&) const = default;

        Kind kind = Kind::NoChange;
        /// When the grace runs out; only for `GraceStarted`.
        std::optional<Instant> deadline;
    };

    explicit FocusGuard(double gracePeriod = defaultGracePeriod) : m_gracePeriod(gracePeriod) {}

    double gracePeriod() const { return m_gracePeriod; }
    /// When the front left the allowed apps; absent while it is allowed.
    std::optional<Instant> leftAt() const { return m_leftAt; }
    bool isAway() const { return m_leftAt.has_value(); }
    std::optional<Instant> deadline() const;

    /// Leaving starts the grace, coming back during it ends it; a second report either way changes nothing, so
    /// the grace keeps its first start.
    Change frontmostChanged(bool isAllowed, Instant now);
    /// True from the deadline on.
    bool shouldFail(Instant now) const;
    /// Starts a running grace again at `now`, so time spent asleep never counts against it.
    void restartGrace(Instant now);
    void reset() { m_leftAt.reset(); }

    /// The countdown number for `remaining` seconds of grace: 6 down to 1 in the last six seconds, else none.
    static std::optional<int> beepNumber(double remaining);

    bool operator==(const FocusGuard&) const = default;

private:
    double m_gracePeriod;
    std::optional<Instant> m_leftAt;
};

} // namespace wren
