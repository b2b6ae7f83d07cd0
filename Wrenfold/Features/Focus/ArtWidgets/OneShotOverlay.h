#pragma once

#include "Features/Focus/ArtWidgets/GardenContent.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Instant.h"

#include <optional>

namespace wren {

class ArtEnvironment;
class Clock;

/// An effect that plays once over a plant in the garden's 200 × 200 box (the falling leaves, the celebration
/// burst). It starts at its first paint, reading the clock, and draws from the time elapsed since then, so a late
/// timer never slows it down. While it plays and can be seen, a 16 ms timer repaints it; the timer stops for good
/// once the effect is over. Under reduce motion it draws nothing, starts nothing and runs no timer. A new overlay
/// plays again. It has no label of its own: the plant beneath it speaks. Main thread only.
class OneShotOverlay : public GardenContent
{
    Q_OBJECT

public:
    static constexpr int frameIntervalMs = 16;

    /// `clock` and `environment` outlive the overlay.
    OneShotOverlay(const Clock& clock, ArtEnvironment& environment, double durationSeconds, QObject* parent);
    ~OneShotOverlay() override;

    void paint(QPainter& painter, const QRectF& box) final;
    void setShown(bool shown) final;
    QString label() const final;

    double durationSeconds() const { return m_duration; }
    /// When the first paint started it; none before.
    std::optional<Instant> startTime() const { return m_start; }
    /// Whether it has played to its end.
    bool isOver() const;
    /// Whether its repaint timer runs.
    bool isAnimating() const { return m_timer.isActive(); }

    /// Repaints and sets the timer for what remains. The timer calls it; tests call it after moving a fake clock.
    void tick();

protected:
    /// Draws the moment `elapsed` seconds (0...duration) after the start.
    virtual void paintAt(QPainter& painter, const QRectF& box, double elapsed) = 0;

private:
    void updateTimer();

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    const double m_duration;
    FrameTimer m_timer;
    std::optional<Instant> m_start;
    bool m_shown = false;
};

} // namespace wren
