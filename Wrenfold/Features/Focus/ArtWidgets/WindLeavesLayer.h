#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QObject>
#include <QRectF>
#include <QTimer>

#include <optional>

class QPainter;

namespace wren {

class ArtEnvironment;
class Clock;

/// The garden's layer of leaves blown by strong wind, in the palette of its wind species. With a fixed time it
/// draws that one moment whatever the surroundings say; otherwise it follows the clock while its host shows it,
/// the window can be seen and motion is not reduced, repainting every 50 ms, and draws nothing at all otherwise.
/// Frames in which no leaf shows (calm air) ask for no repaint. Main thread only.
class WindLeavesLayer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int frameIntervalMs = 50;

    /// `clock` and `environment` outlive the layer.
    WindLeavesLayer(const Clock& clock, ArtEnvironment& environment, QObject* parent = nullptr);
    ~WindLeavesLayer() override;

    /// The species whose leaves blow; none draws nothing.
    void setSpecies(std::optional<TreeSpecies> species);
    std::optional<TreeSpecies> species() const { return m_species; }
    /// Seconds since 2001-01-01 UTC to draw still; none to follow the clock.
    void setFixedTime(std::optional<double> t);
    void setShown(bool shown);

    /// The moment the layer draws now: the fixed time, else the clock's while the leaves may move; none when it
    /// draws nothing.
    std::optional<double> frameTime() const;
    /// The current frame over the scene `rect`, its colours through `tone` (the garden's dark desaturation).
    void paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone = {}) const;

    bool isAnimating() const { return m_timer.isActive(); }
    /// Asks for a repaint when leaves show now or showed at the last tick, and sets the timer. The timer calls
    /// it; tests call it after moving a fake clock.
    void tick();

Q_SIGNALS:
    void changed();

private:
    bool motionAllowed() const;
    void updateTimer();
    /// How many leaves show at `t` (the count does not depend on the scene's size).
    int visibleLeaves(std::optional<double> t) const;

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    QTimer m_timer;
    std::optional<TreeSpecies> m_species;
    std::optional<double> m_fixedTime;
    bool m_shown = false;
    int m_lastVisible = 0;
};

} // namespace wren
