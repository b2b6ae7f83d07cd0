#include "Features/Focus/ArtWidgets/OneShotOverlay.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "WrenCore/Clock.h"

namespace wren {

namespace {

/// An effect this close to its end is over: instants are seconds since 1970 in a double, a few tenths of a
/// microsecond apart today, so a timer firing exactly at the end may read a hair before it.
constexpr double oneShotEndSlack = 1e-3;

} // namespace

OneShotOverlay::OneShotOverlay(const Clock& clock, ArtEnvironment& environment, double durationSeconds,
                               QObject* parent)
    : GardenContent(parent), m_clock(clock), m_environment(environment), m_duration(durationSeconds)
{
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &FrameTimer::timeout, this, &OneShotOverlay::tick);
    // Reduce motion turning on hides the effect at once; a window that can no longer be seen stops the timer.
    connect(&m_environment, &ArtEnvironment::changed, this, &OneShotOverlay::tick);
}

OneShotOverlay::~OneShotOverlay() = default;

void OneShotOverlay::paint(QPainter& painter, const QRectF& box)
{
    if (m_environment.reduceMotion())
        return;
    const Instant now = m_clock.now();
    if (!m_start) {
        m_start = now;
        updateTimer();
    }
    if (isOver())
        return;
    paintAt(painter, box, now - *m_start);
}

void OneShotOverlay::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    updateTimer();
}

QString OneShotOverlay::label() const
{
    return {};
}

bool OneShotOverlay::isOver() const
{
    return m_start && !(m_clock.now() - *m_start < m_duration - oneShotEndSlack);
}

void OneShotOverlay::tick()
{
    updateTimer();
    Q_EMIT changed();
}

void OneShotOverlay::updateTimer()
{
    const bool runs = m_start && !isOver() && m_shown && m_environment.windowIsVisible() &&
                      !m_environment.reduceMotion();
    if (!runs)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

} // namespace wren
