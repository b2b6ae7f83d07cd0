#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Instant.h"

#include <QObject>
#include <QRectF>

#include <optional>

class QPainter;

namespace wren {

class ArtEnvironment;
class Clock;

/// The garden's legendary celebration layer: the burst plays once over 2.6 s from the first paint after it is
/// switched on, repainting every 33 ms while its host shows it and the window can be seen. At progress 1 the
/// timer stops for good: every later frame would draw nothing. Switching it off and on again plays it again. A
/// fixed progress draws that one moment whatever the surroundings say; without one, reduce motion draws nothing
/// and runs no timer. Main thread only.
class LegendaryCelebrationLayer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int frameIntervalMs = 33;

    /// `clock` and `environment` outlive the layer.
    LegendaryCelebrationLayer(const Clock& clock, ArtEnvironment& environment, QObject* parent = nullptr);
    ~LegendaryCelebrationLayer() override;

    void setActive(bool active);
    bool isActive() const { return m_active; }
    /// A progress 0...1 to draw still; none to play from the first paint.
    void setFixedProgress(std::optional<double> progress);
    void setShown(bool shown);

    /// The progress the layer draws now; none when it draws nothing (off, or reduce motion without a fixed
    /// progress). Before the first paint it is 0.
    std::optional<double> progress() const;
    /// The current frame over the scene `rect`, its colours through `tone`. The first paint while active starts
    /// the celebration.
    void paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone = {});

    std::optional<Instant> startTime() const { return m_start; }
    bool isAnimating() const { return m_timer.isActive(); }
    /// Repaints and sets the timer for what remains. The timer calls it; tests call it after moving a fake clock.
    void tick();

Q_SIGNALS:
    void changed();

private:
    bool isOver() const;
    void updateTimer();

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    FrameTimer m_timer;
    bool m_active = false;
    bool m_shown = false;
    std::optional<double> m_fixedProgress;
    std::optional<Instant> m_start;
};

} // namespace wren
