#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/EdgeClip.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QObject>
#include <QRectF>
#include <QRegion>

#include <optional>

class QPainter;

namespace wren {

class ArtEnvironment;
class Clock;

/// The garden's layer of leaves blown by strong wind, in the palette of its wind species. With a fixed time it
/// draws that one moment whatever the surroundings say; otherwise it follows the clock while its host shows it,
/// the window can be seen and motion is not reduced, and draws nothing at all otherwise. It repaints every 50 ms
/// while a leaf is in the air; in calm air its timer sleeps until the first frame (on the same 50 ms steps) in
/// which the wind, a pure function of the time, will show a leaf. A frame names where its leaves were and are, so
/// the host repaints those places alone. Main thread only.
class WindLeavesLayer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int frameIntervalMs = 50;
    /// The farthest ahead the calm air's look-out reaches; the timer wakes then to look again.
    static constexpr int calmLookAheadMs = 60'000;

    /// `clock` and `environment` outlive the layer.
    WindLeavesLayer(const Clock& clock, ArtEnvironment& environment, QObject* parent = nullptr);
    ~WindLeavesLayer() override;

    /// The species whose leaves blow; none draws nothing.
    void setSpecies(std::optional<TreeSpecies> species);
    std::optional<TreeSpecies> species() const { return m_species; }
    /// Seconds since 2001-01-01 UTC to draw still; none to follow the clock.
    void setFixedTime(std::optional<double> t);
    void setShown(bool shown);

    /// The moment the layer draws: the fixed time, else the clock's at the last tick or change while the leaves
    /// may move; none when it draws nothing.
    std::optional<double> frameTime() const { return m_frameTime; }
    /// Where the last tick's leaves were before it and are now, over the scene `rect`: what a host repaints on
    /// `moved`.
    QRegion movedRegion(const QRectF& rect) const;
    /// The current frame over the scene `rect`, its colours through `tone` (the garden's dark desaturation), clipped
    /// to `clip`'s outline if given.
    void paint(QPainter& painter, const QRectF& rect, const ColorAdjust& tone = {},
               const EdgeClip* clip = nullptr) const;

    bool isAnimating() const { return m_timer.isActive(); }
    /// Whether leaves fly across the scene now: in calm air the timer only waits for the first gust.
    bool leavesFly() const { return m_timer.isActive() && m_lastVisible > 0; }
    /// The running timer's interval: 50 ms while leaves fly, longer in calm air.
    int timerInterval() const { return m_timer.interval(); }
    /// Takes the clock's moment and sends `moved` when leaves show now or showed before, and sets the timer. The
    /// timer calls it; tests call it after moving a fake clock.
    void tick();

Q_SIGNALS:
    /// Everything may look different (the species, the surroundings).
    void changed();
    /// Only the leaves moved: see `movedRegion`.
    void moved();

private:
    bool motionAllowed() const;
    /// The moment to draw as things stand: the fixed time, the clock's, or none.
    std::optional<double> liveTime() const;
    /// Takes the live moment as the frame and sends `changed`.
    void refresh();
    void updateTimer();
    /// How many leaves show at `t` (the count does not depend on the scene's size).
    int visibleLeaves(std::optional<double> t) const;

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    FrameTimer m_timer;
    std::optional<TreeSpecies> m_species;
    std::optional<double> m_fixedTime;
    bool m_shown = false;
    int m_lastVisible = 0;
    std::optional<double> m_frameTime;
    /// The frame `m_frameTime` replaced at the last tick.
    std::optional<double> m_previousTime;
};

} // namespace wren
