/*
 * Plays a one-time burst whose progress is computed from the clock and a start time, so late or
 * skipped ticks never slow it. Activation only requests a repaint; the first paint then records
 * the start and sets the timer going. Each tick re-evaluates the timer and emits the change
 * signal, which leads to the next paint.
 */
#include "Features/Focus/ArtWidgets/LegendaryCelebrationLayer.h"

#include "Features/Focus/Art/LegendaryCelebration.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "WrenCore/Clock.h"

namespace wren {

namespace {

/// The celebration is over this close to its end (see `oneShotEndSlack`: a timer may read a hair early).
constexpr double legendaryEndSlack = 1e-3;

} // namespace

LegendaryCelebrationLayer::LegendaryCelebrationLayer(const Clock& clock, ArtEnvironment& environment,
                                                     QObject* parent)
    : QObject(parent), m_clock(clock), m_environment(environment)
{
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &FrameTimer::timeout, this, &LegendaryCelebrationLayer::tick);
    connect(&m_environment, &ArtEnvironment::changed, this, &LegendaryCelebrationLayer::tick);
}

LegendaryCelebrationLayer::~LegendaryCelebrationLayer() = default;

void LegendaryCelebrationLayer::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Off forgets the start, so the next time it is switched on it plays from the beginning.
    m_start.reset();
    tick();
}

// The start time is kept, so clearing a fixed progress mid-burst resumes at the clock's elapsed
// time, not where the burst was held.
void LegendaryCelebrationLayer::setFixedProgress(std::optional<double> progress)
{
    if (progress == m_fixedProgress)
        return;
    m_fixedProgress = progress;
    tick();
}

// Hiding stops only the timer; the elapsed time keeps growing, so a burst hidden for 1 s reappears
// 1 s further on.
void LegendaryCelebrationLayer::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    updateTimer();
}

std::optional<double> LegendaryCelebrationLayer::progress() const
{
    if (!m_active)
        return std::nullopt;
    if (m_fixedProgress)
        return m_fixedProgress;
    if (m_environment.reduceMotion())
        return std::nullopt;
    if (!m_start)
        return 0.0;
    return LegendaryCelebration::progressAt(m_clock.now() - *m_start);
}

void LegendaryCelebrationLayer::paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone)
{
    if (m_active && !m_fixedProgress && !m_start && !m_environment.reduceMotion()) {
        m_start = m_clock.now();
        updateTimer();
    }
    const std::optional<double> p = progress();
    // The last frames draw nothing: every ring and particle has faded by then.
    if (!p || *p >= 1 || (!m_fixedProgress && isOver()))
        return;
    paintLegendary(painter, rect, *p, tone);
}

bool LegendaryCelebrationLayer::isOver() const
{
    // With a 2.6 s duration, 2.5995 s elapsed already counts as over. Without a start it is never
    // over.
    return m_start && !(m_clock.now() - *m_start < LegendaryCelebration::durationSeconds - legendaryEndSlack);
}

void LegendaryCelebrationLayer::tick()
{
    // The tick that finds the burst over stops the timer but still emits, so a last repaint can
    // clear it.
    updateTimer();
    Q_EMIT changed();
}

void LegendaryCelebrationLayer::updateTimer()
{
    const bool runs = m_active && !m_fixedProgress && m_start && !isOver() && m_shown &&
                      m_environment.windowIsVisible() && !m_environment.reduceMotion();
    if (!runs)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

} // namespace wren
