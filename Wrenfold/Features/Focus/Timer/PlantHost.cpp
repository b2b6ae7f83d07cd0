/*
 * Decides for each new set of inputs whether the plant already in the scene can take them or a new
 * animator has to replace it. The pop never touches the animator: it drives the scene's content
 * scale and opacity, so those two must be back at full before a plant shown without a pop appears.
 */
#include "Features/Focus/Timer/PlantHost.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"

#include <QEasingCurve>

#include <algorithm>

namespace wren {

PlantHost::PlantHost(GardenScene& scene, const Clock& clock, ArtEnvironment& environment, double baseScale,
                     QObject* parent)
    : QObject(parent), m_scene(scene), m_clock(clock), m_environment(environment), m_baseScale(baseScale)
{
    m_pop.setDuration(popDurationMs);
    m_pop.setEasingCurve(QEasingCurve::OutBack);
    m_pop.setStartValue(0.0);
    m_pop.setEndValue(1.0);
    connect(&m_pop, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        applyPop(value.toDouble());
    });
    m_scene.setContentScale(m_baseScale);
}

void PlantHost::setInputs(const TreeInputs& inputs)
{
    if (m_animator && m_animator->inputs().species == inputs.species) {
        m_animator->setInputs(inputs);
        return;
    }
    // Read before `m_animator` is replaced below; afterwards it would always be false and the very
    // first plant would pop in.
    const bool first = !m_animator;
    auto* animator = new TreeAnimator(m_clock, m_environment);
    animator->setInputs(inputs);
    m_scene.setContent(animator);
    m_animator = animator;
    // A pop still running for the previous species would keep writing its scale and opacity over
    // the values set below.
    m_pop.stop();
    if (first || m_environment.reduceMotion()) {
        applyPop(1.0);
        return;
    }
    applyPop(0.0);
    m_pop.start();
}

// With t = 0.5 the scale is 0.9 of the base and the opacity 0.5; with t = 1.1 the scale is 1.02 of
// the base and the opacity stays 1.
void PlantHost::applyPop(double t)
{
    // The curve overshoots past 1 on purpose for the scale; the opacity stops at full.
    m_scene.setContentScale(m_baseScale * (popStartScale + (1.0 - popStartScale) * t));
    m_scene.setContentOpacity(std::clamp(t, 0.0, 1.0));
}

} // namespace wren
