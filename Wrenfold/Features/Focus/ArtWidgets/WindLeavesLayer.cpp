/*
 * Holds one moment as the current frame and draws the leaves as the wind has them then; painting
 * never reads the clock. Setters and environment changes go through `refresh`, which takes the
 * moment anew and announces that everything may differ. The timer goes through `tick`, which also
 * keeps the moment before, so that the host can repaint the old and new places of the leaves. Both
 * count the visible leaves before they set the timer, because its interval depends on that count.
 */
#include "Features/Focus/ArtWidgets/WindLeavesLayer.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "WrenCore/Clock.h"

#include <cmath>

namespace wren {

namespace {

/// How far a leaf reaches from its centre: half the diagonal of its 18 × 10 box at size factor s, and a point for
/// the antialiasing.
int windLeafReach(double size)
{
    // At size 1 the half diagonal is 10.3, rounded up to 11, and the reach is 13. The spare room
    // also covers the fraction that `movedRegion` drops when it floors the centre.
    return static_cast<int>(std::ceil(std::hypot(9.0, 5.0) * size)) + 2;
}

} // namespace

WindLeavesLayer::WindLeavesLayer(const Clock& clock, ArtEnvironment& environment, QObject* parent)
    : QObject(parent), m_clock(clock), m_environment(environment)
{
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &FrameTimer::timeout, this, &WindLeavesLayer::tick);
    connect(&m_environment, &ArtEnvironment::changed, this, &WindLeavesLayer::refresh);
}

WindLeavesLayer::~WindLeavesLayer() = default;

void WindLeavesLayer::setSpecies(std::optional<TreeSpecies> species)
{
    if (species == m_species)
        return;
    m_species = species;
    refresh();
}

void WindLeavesLayer::setFixedTime(std::optional<double> t)
{
    if (t == m_fixedTime)
        return;
    m_fixedTime = t;
    refresh();
}

void WindLeavesLayer::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    refresh();
}

bool WindLeavesLayer::motionAllowed() const
{
    return m_shown && m_environment.windowIsVisible() && !m_environment.reduceMotion();
}

std::optional<double> WindLeavesLayer::liveTime() const
{
    if (!m_species)
        return std::nullopt;
    if (m_fixedTime)
        return m_fixedTime;
    if (!motionAllowed())
        return std::nullopt;
    return ArtTime::t(m_clock.now());
}

void WindLeavesLayer::paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone, const EdgeClip* clip) const
{
    // The frame's leaves were counted when it was taken: in calm air a paint has nothing to work out.
    if (!m_frameTime || !m_species || m_lastVisible == 0)
        return;
    paintWindLeaves(painter, rect, {*m_frameTime, m_environment.weather().windScale, palette(*m_species), tone}, clip);
}

QRegion WindLeavesLayer::movedRegion(const QRectF& rect) const
{
    QRegion region;
    // One wind scale serves both moments, since the environment's `changed` signal leads to
    // `refresh`, which drops the previous one.
    const double windScale = m_environment.weather().windScale;
    for (const std::optional<double>& t : {m_previousTime, m_frameTime}) {
        if (!t)
            continue;
        const WindLeavesFrame frame = windLeavesFrame(*t, rect.size(), windScale);
        for (int n = 0; n < frame.count; ++n) {
            const WindLeaf& leaf = frame.leaves[static_cast<std::size_t>(n)];
            const QPointF centre = rect.topLeft() + leaf.position;
            const int reach = windLeafReach(leaf.size);
            region += QRect(static_cast<int>(std::floor(centre.x())) - reach,
                            static_cast<int>(std::floor(centre.y())) - reach, 2 * reach + 1, 2 * reach + 1);
        }
    }
    return region;
}

int WindLeavesLayer::visibleLeaves(std::optional<double> t) const
{
    return t ? windLeavesFrame(*t, {1, 1}, m_environment.weather().windScale).count : 0;
}

void WindLeavesLayer::refresh()
{
    m_frameTime = liveTime();
    // `changed` stands for a full repaint, so there are no old places to report.
    m_previousTime.reset();
    m_lastVisible = visibleLeaves(m_frameTime);
    updateTimer();
    Q_EMIT changed();
}

void WindLeavesLayer::tick()
{
    m_previousTime = m_frameTime;
    m_frameTime = liveTime();
    const int visible = visibleLeaves(m_frameTime);
    // Going from one leaf to none still needs a repaint, or the last leaf would stay on screen;
    // only none to none is skipped. This must be read before `m_lastVisible` is overwritten.
    const bool repaint = visible > 0 || m_lastVisible > 0;
    m_lastVisible = visible;
    updateTimer();
    if (repaint)
        Q_EMIT moved();
}

void WindLeavesLayer::updateTimer()
{
    if (!m_species || m_fixedTime || !motionAllowed()) {
        m_timer.stop();
        return;
    }
    int interval = frameIntervalMs;
    if (m_lastVisible == 0 && m_frameTime) {
        // Calm air: sleep until the first of the coming frames that shows a leaf.
        const double step = frameIntervalMs / 1000.0;
        // If the first leaf shows three steps ahead, the loop ends at 3 and the timer sleeps 150
        // ms. If none shows, it ends at 1200 steps, and the tick after 60 seconds searches again
        // from there.
        int steps = 1;
        const int maxSteps = calmLookAheadMs / frameIntervalMs;
        while (steps < maxSteps && visibleLeaves(*m_frameTime + steps * step) == 0)
            ++steps;
        interval = steps * frameIntervalMs;
    }
    // A running timer with the right interval is left alone, because starting it again would begin
    // its wait anew.
    if (!m_timer.isActive() || m_timer.interval() != interval)
        m_timer.start(interval);
}

} // namespace wren
