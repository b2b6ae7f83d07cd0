#pragma once

#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/Trophy/ForestData.h"
#include "Features/Focus/Trophy/TrophySkyCache.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Instant.h"

#include <QWidget>

#include <memory>

namespace wren {

class ArtEnvironment;
class Clock;
class EmptyForestCapsule;
class ForestScrollArea;
class WeatherOverlay;

/// The trophy room's landscape: the sky of `date` with its sun or moon, stars and clouds painted here, the
/// scrolling forest strip over it, the rain or snow above that, and a hint when nothing is planted yet.
class TrophyForestScene final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cloudIntervalMs = 333;
    static constexpr int precipitationIntervalMs = 100;
    /// The hint's lower edge stands this far above the bottom.
    static constexpr int capsuleLift = 150;

    /// `environment` gives the weather, `clock` the clouds' time; both outlive the scene.
    TrophyForestScene(ArtEnvironment& environment, const Clock& clock, QWidget* parent = nullptr);

    /// New plants and the moment whose sky is drawn.
    void setContent(std::shared_ptr<const ForestData> data, Instant date);

    ForestScrollArea& scrollArea() const { return *m_scrollArea; }
    EmptyForestCapsule& capsule() const { return *m_capsule; }
    const SkyModel::Sky& sky() const { return m_sky; }
    const TrophySkyCache& skyCache() const { return m_skyCache; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutChildren();
    void weatherChanged();
    void updateWeatherTimers();

    ArtEnvironment& m_environment;
    const Clock& m_clock;
    std::shared_ptr<const ForestData> m_data;
    Instant m_date;
    double m_hour = 12;
    SkyModel::Sky m_sky;
    ForestScrollArea* m_scrollArea;
    WeatherOverlay* m_weather;
    EmptyForestCapsule* m_capsule;
    /// Scrolling repaints the sky under the transparent scroll view on every frame; it is drawn once.
    TrophySkyCache m_skyCache;
    FrameTimer m_cloudTimer;
    FrameTimer m_precipitationTimer;
};

} // namespace wren
