#pragma once

#include "Features/Focus/ArtWidgets/TreeInputs.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

namespace wren {

class ArtEnvironment;
class Clock;
class GardenScene;
class TreeAnimator;

/// Puts a session's plant into a garden scene and keeps it current: new inputs of the same species glide in the
/// plant's animator; another species gets a new animator that pops in (its scale from 0.8 to 1 of the base scale
/// and its opacity from 0 to 1, 500 ms with a slight overshoot; at once under reduced motion).
class PlantHost final : public QObject
{
    Q_OBJECT

public:
    static constexpr int popDurationMs = 500;
    static constexpr double popStartScale = 0.8;

    /// `scene`, `clock` and `environment` outlive the host; `baseScale` is the plant's scale in the scene.
    PlantHost(GardenScene& scene, const Clock& clock, ArtEnvironment& environment, double baseScale,
              QObject* parent = nullptr);

    void setInputs(const TreeInputs& inputs);
    /// The scene's animator; null before the first inputs.
    TreeAnimator* animator() const { return m_animator; }
    /// The pop of a new species; tests step it with `setCurrentTime`.
    QVariantAnimation& pop() { return m_pop; }

private:
    void applyPop(double t);

    GardenScene& m_scene;
    const Clock& m_clock;
    ArtEnvironment& m_environment;
    double m_baseScale;
    QPointer<TreeAnimator> m_animator;
    QVariantAnimation m_pop;
};

} // namespace wren
