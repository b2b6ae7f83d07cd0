/*
 * Holds an animation timer's interval, active flag and due frame, while the clock it registers
 * with does the waiting and emits `timeout`.
 */
#include "Features/Shared/FrameTimer.h"

#include "Features/Shared/FrameClock.h"

namespace wren {

FrameTimer::FrameTimer(QObject* parent) : FrameTimer(FrameClock::shared(), parent)
{
}

FrameTimer::FrameTimer(FrameClock& clock, QObject* parent) : QObject(parent), m_clock(&clock)
{
}

FrameTimer::~FrameTimer()
{
    // The clock lists timers by plain pointer, so this one must leave before it is gone.
    stop();
}

void FrameTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_active)
        start();
}

void FrameTimer::start()
{
    if (!m_clock)
        return;
    m_due = FrameClock::firstFrame(FrameClock::frameAtOrBefore(m_clock->now()), FrameClock::stepsFor(m_interval));
    m_active = true;
    // Comes after `m_due` is set, since `add` reschedules from it.
    m_clock->add(this);
}

void FrameTimer::start(int milliseconds)
{
    m_interval = milliseconds;
    start();
}

void FrameTimer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_clock)
        m_clock->remove(this);
}

} // namespace wren
