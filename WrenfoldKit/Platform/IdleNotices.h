#pragma once

#include <optional>

namespace wren {

/// The idle time that a compositor's idle notices give. The compositor says only when no input has come for the
/// armed timeout ("idled") and when input comes again ("resumed"); from the first notice on, the reading is exact:
/// the timeout plus the time since the notice. Before it, and with no notice, the reading is 0.
class IdleNotices
{
public:
    /// The timeout the notices are armed at: the shortest idle grace the settings offer, so whichever grace is
    /// chosen, the idle rule reads the same seconds as on X11 from the moment its grace can have run out, and a
    /// change of grace needs no new arming.
    static double armSeconds();

    explicit IdleNotices(double armedSeconds = armSeconds()) : m_armed(armedSeconds) {}

    double armedSeconds() const { return m_armed; }
    /// The compositor's "idled" at `now` (steady seconds); a second one with no resume between keeps the first.
    void idled(double now);
    /// The compositor's "resumed"; one with no "idled" before it is ignored.
    void resumed();
    /// The seconds since the last input at `now`, as far as the notices tell.
    double seconds(double now) const;

private:
    double m_armed;
    std::optional<double> m_idleSince;
};

} // namespace wren
