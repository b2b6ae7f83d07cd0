#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace wren {

class FrameTimer;

/// The one clock behind every animation's frames, as a display's refresh is on other systems: frames fall on one grid
/// of instants, 60 to the second on the steady clock, and every frame due at an instant is delivered in one pass, so
/// the plant's sway, the blown leaves, the weather and a rolling number repaint together and the window is painted
/// and sent to the window system once rather than once for each of them.
class FrameClock final : public QObject
{
    Q_OBJECT

public:
    /// Nanoseconds on a steady clock.
    using Nanoseconds = std::function<std::int64_t()>;

    static constexpr int framesPerSecond = 60;
    /// Timers of 20 frames a second or fewer take their frames on every third instant, the swaying plants' rate, so
    /// that the slower layers (weather, clouds, animals) never paint between two of the plant's frames.
    static constexpr int sharedStep = 3;

    /// The main thread's clock, on the system's steady clock; it lives as long as the application object.
    static FrameClock& shared();

    explicit FrameClock(Nanoseconds now, QObject* parent = nullptr);
    ~FrameClock() override;

    /// The index of the last instant at or before `nanoseconds`.
    static std::int64_t frameAtOrBefore(std::int64_t nanoseconds);
    /// The moment of instant `frame`, in nanoseconds.
    static std::int64_t frameInstant(std::int64_t frame);
    /// Instants between the timeouts of a timer of `milliseconds`: the fewest that are not shorter (give or take a
    /// twentieth of one, so 50 ms is three), at least one, and a multiple of `sharedStep` from `sharedStep` on.
    static int stepsFor(int milliseconds);
    /// The first timeout of a timer of `steps` started at instant `now`.
    static std::int64_t firstFrame(std::int64_t now, int steps);
    /// The timeout after `last` for a timer of `steps`: `steps` later, or the first of its instants from `earliest`
    /// on when that is later (a late pass never queues frames to catch up).
    static std::int64_t nextFrame(std::int64_t last, int steps, std::int64_t earliest);

    std::int64_t now() const { return m_now(); }

    /// Delivers every frame due by now (or within a millisecond: the system's timer counts whole milliseconds) in
    /// one pass, then waits for the next one. Called by the clock's own timer; tests call it directly.
    void deliverDueFrames();

private:
    friend class FrameTimer;

    void add(FrameTimer* timer);
    void remove(FrameTimer* timer);
    void reschedule();

    Nanoseconds m_now;
    std::vector<FrameTimer*> m_timers;
    QTimer m_wake;
    std::int64_t m_wakeFrame = 0;
};

} // namespace wren
