#include "Features/Focus/ArtWidgets/WindLeavesLayer.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "WrenCore/Clock.h"

namespace wren {

WindLeavesLayer::WindLeavesLayer(const Clock& clock, ArtEnvironment& environment, QObject* parent)
    : QObject(parent), m_clock(clock), m_environment(environment)
{
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WindLeavesLayer::tick);
    connect(&m_environment, &ArtEnvironment::changed, this, [this] {
        updateTimer();
        Q_EMIT changed();
    });
}

WindLeavesLayer::~WindLeavesLayer() = default;

void WindLeavesLayer::setSpecies(std::optional<TreeSpecies> species)
{
    if (species == m_species)
        return;
    m_species = species;
    updateTimer();
    Q_EMIT changed();
}

void WindLeavesLayer::setFixedTime(std::optional<double> t)
{
    if (t == m_fixedTime)
        return;
    m_fixedTime = t;
    updateTimer();
    Q_EMIT changed();
}

void WindLeavesLayer::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    tick();
}

bool WindLeavesLayer::motionAllowed() const
{
    return m_shown && m_environment.windowIsVisible() && !m_environment.reduceMotion();
}

std::optional<double> WindLeavesLayer::frameTime() const
{
    if (!m_species)
        return std::nullopt;
    if (m_fixedTime)
        return m_fixedTime;
    if (!motionAllowed())
        return std::nullopt;
    return ArtTime::t(m_clock.now());
}

void WindLeavesLayer::paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone) const
{
    const std::optional<double> t = frameTime();
    if (!t)
        return;
    paintWindLeaves(painter, rect, {*t, m_environment.weather().windScale, palette(*m_species), tone});
}

int WindLeavesLayer::visibleLeaves(std::optional<double> t) const
{
    return t ? windLeavesFrame(*t, {1, 1}, m_environment.weather().windScale).count : 0;
}

void WindLeavesLayer::tick()
{
    updateTimer();
    const int visible = visibleLeaves(frameTime());
    const bool repaint = visible > 0 || m_lastVisible > 0;
    m_lastVisible = visible;
    if (repaint)
        Q_EMIT changed();
}

void WindLeavesLayer::updateTimer()
{
    if (m_species && !m_fixedTime && motionAllowed()) {
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        m_timer.stop();
    }
}

} // namespace wren
