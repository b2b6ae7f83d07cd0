/*
 * Runs all registered timers from one single-shot wake. Starting or stopping a timer calls
 * `reschedule`, which sets the wake for the earliest due frame; the wake calls `deliverDueFrames`,
 * which emits the due timeouts and reschedules. Due times are kept as frame indices and turned
 * into nanoseconds only to work out the wait.
 */
#include "Features/Shared/FrameClock.h"

#include "Features/Shared/FrameTimer.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace wren {

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
/// The system's timer counts whole milliseconds, so a wake may come a hair before the instant it was set for.
constexpr std::int64_t wakeSlackNanoseconds = 1'000'000;

std::int64_t alignedUp(std::int64_t frame, int step)
{
    // For frames from zero up: with step 3, 10 becomes 12 and 12 stays 12.
    return (frame + step - 1) / step * step;
}

int alignmentFor(int steps)
{
    return steps < FrameClock::sharedStep ? 1 : FrameClock::sharedStep;
}

} // namespace

FrameClock& FrameClock::shared()
{
    static QPointer<FrameClock> clock;
    if (!clock) {
        clock = new FrameClock(
            [] {
                return std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
            },
            QCoreApplication::instance());
    }
    return *clock;
}

FrameClock::FrameClock(Nanoseconds now, QObject* parent) : QObject(parent), m_now(std::move(now))
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &FrameClock::deliverDueFrames);
}

FrameClock::~FrameClock()
{
    // A timer that outlives the clock then reads as inactive, and its `stop` does nothing.
    for (FrameTimer* timer : m_timers)
        timer->m_active = false;
}

std::int64_t FrameClock::frameAtOrBefore(std::int64_t nanoseconds)
{
    return nanoseconds * framesPerSecond / nanosecondsPerSecond;
}

std::int64_t FrameClock::frameInstant(std::int64_t frame)
{
    return frame * nanosecondsPerSecond / framesPerSecond;
}

int FrameClock::stepsFor(int milliseconds)
{
    // 125 ms is 7.5 instants, so 8, then 9 as a multiple of three; 0 ms still gives 1.
    const int steps = std::max(1, int(std::ceil(milliseconds * double(framesPerSecond) / 1000.0 - 0.05)));
    return steps < sharedStep ? steps : int(alignedUp(steps, sharedStep));
}

std::int64_t FrameClock::firstFrame(std::int64_t now, int steps)
{
    return alignedUp(now + steps, alignmentFor(steps));
}

std::int64_t FrameClock::nextFrame(std::int64_t last, int steps, std::int64_t earliest)
{
    // With last 12 and step 3, earliest 14 gives 15, while a late pass with earliest 20 gives 21
    // and skips 15 and 18.
    return std::max(last + steps, alignedUp(earliest, alignmentFor(steps)));
}

void FrameClock::add(FrameTimer* timer)
{
    // Restarting an active timer comes here again; it must be listed once, but its new due frame
    // still needs a reschedule.
    if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end())
        m_timers.push_back(timer);
    reschedule();
}

void FrameClock::remove(FrameTimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
    reschedule();
}

void FrameClock::deliverDueFrames()
{
    // The slack also covers truncation: frame 1 falls at 16,666,666 ns, which alone would map back
    // to frame 0.
    const std::int64_t dueBy = frameAtOrBefore(m_now() + wakeSlackNanoseconds);
    // Gathered first: a timeout may start, stop or delete any timer, its own included.
    std::vector<QPointer<FrameTimer>> due;
    for (FrameTimer* timer : m_timers) {
        if (timer->m_due <= dueBy)
            due.emplace_back(timer);
    }
    for (const QPointer<FrameTimer>& timer : due) {
        // Checked again because an earlier timeout in this pass may have deleted, stopped or
        // restarted this timer.
        if (!timer || !timer->m_active || timer->m_due > dueBy)
            continue;
        // Moved on before the signal, so a restart in the handler has the last word and a deleted
        // timer is not touched afterwards.
        timer->m_due = nextFrame(timer->m_due, stepsFor(timer->m_interval), dueBy + 1);
        Q_EMIT timer->timeout();
    }
    reschedule();
}

void FrameClock::reschedule()
{
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const FrameTimer* timer : m_timers)
        next = std::min(next, timer->m_due);
    if (next == std::numeric_limits<std::int64_t>::max()) {
        m_wake.stop();
        return;
    }
    if (m_wake.isActive() && next == m_wakeFrame)
        return;
    m_wakeFrame = next;
    const std::int64_t wait = std::max<std::int64_t>(0, frameInstant(next) - m_now());
    // Rounded up to the millisecond: waking before the instant would find nothing due.
    m_wake.start(int((wait + 999'999) / 1'000'000));
}

} // namespace wren
