#pragma once

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/ArtWidgets/GardenContent.h"
#include "Features/Focus/ArtWidgets/TreeInputs.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Instant.h"

#include <optional>

namespace wren {

class ArtEnvironment;
class Clock;

/// The plant view's animation: turns the screen's inputs, the environment and the clock into the frame
/// `paintTree` draws. Value changes glide (a death over 1.2 s ease-in-out, a change of the drawn stage on a
/// spring, other progress steps over 0.6 s ease-in-out; when several change at once the first of these sets the
/// curve), computed from the clock rather than counted in ticks. Its timer runs only while its host shows it, the
/// window can be seen and motion is not reduced: every 16 ms while a value glides, else every 50 ms (125 ms for an
/// animal) while the plant sways or the elder glows, else not at all. A tick whose wind would move no point of the
/// drawing by a quarter of a device pixel from the frame on screen keeps that frame and asks for no repaint (the seed,
/// which ignores the wind, and the calm of a lull), and a seed runs no timer at all. The creeping progress of a
/// running session reaches the drawing in steps of 0.0005, and only once it moves an edge of the drawing by a device
/// pixel or fades a part by a step of 8-bit colour (the seed's drawing changes only with its shoot). Main thread only.
class TreeAnimator final : public GardenContent
{
    Q_OBJECT

public:
    static constexpr int glideIntervalMs = 16;
    static constexpr int plantIntervalMs = 50;
    static constexpr int animalIntervalMs = 125;

    /// `clock` and `environment` outlive the animator.
    TreeAnimator(const Clock& clock, ArtEnvironment& environment, QObject* parent = nullptr);
    ~TreeAnimator() override;

    const TreeInputs& inputs() const { return m_inputs; }
    /// The first inputs are shown at once; later ones glide from what is on screen.
    void setInputs(const TreeInputs& inputs);

    /// The frame at the time of the last tick that changed it (or input, or environment change).
    TreeParams frame() const { return frameAt(m_frameTime); }

    void paint(QPainter& painter, const QRectF& box) override;
    void setShown(bool shown) override;
    bool isShown() const { return m_shown; }
    QString label() const override;

    /// Reads the clock, settles finished glides, repaints and sets the timer for what remains. The timer calls it;
    /// tests call it after moving a fake clock.
    void tick();

    /// The running timer's interval in milliseconds; none when no timer runs.
    std::optional<int> timerInterval() const;
    /// Whether the frame changes with time; hosts may keep the still frame otherwise.
    bool isAnimating() const { return m_timer.isActive(); }

private:
    enum class Curve { easeInOut, spring };
    /// One value gliding from `from` to `to`, started at `start`.
    struct Glide
    {
        double from = 0;
        double to = 0;
        Instant start;
        Curve curve = Curve::easeInOut;
        double duration = 0;
    };

    /// The fraction of `glide` done at `now` (above 1 while a spring overshoots); 1 once it is over.
    static double glideFraction(const Glide& glide, Instant now);
    static bool glideIsOver(const Glide& glide, Instant now);
    /// The value a glide shows at `now`, or `settled` when there is none.
    static double glideValue(const std::optional<Glide>& glide, double settled, Instant now);

    TreeParams frameAt(Instant now) const;
    /// Whether the drawing grown from `from` to `to` looks the same on the last paint's pixels.
    bool growthIsInvisible(double from, double to) const;
    /// A tick; `force` repaints even a frame that looks the same (the surroundings changed).
    void advance(bool force);
    bool motionAllowed() const;
    bool swaying() const;
    bool glowing() const;
    bool isAnimal() const;
    void settleFinishedGlides();
    void updateTimer();
    void environmentChanged();

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    FrameTimer m_timer;
    TreeInputs m_inputs;
    bool m_hasInputs = false;
    bool m_shown = false;
    Instant m_frameTime;
    /// The progress the drawing shows when nothing glides: the inputs' progress, taken in steps of at least
    /// `shownProgressStep` while it creeps.
    double m_shownProgress = 0;
    /// A creep of the growth that the sway's next frame shows, whatever the wind does by then.
    bool m_growthWaits = false;
    /// Device pixels per point of the 200-point frame at the last paint; none before the first.
    std::optional<double> m_pixelsPerPoint;
    std::optional<Glide> m_progressGlide;
    std::optional<Glide> m_deadnessGlide;
    std::optional<Glide> m_shootGlide;
    /// The label as last worked out, and the inputs it was worked out from: the garden asks for it at every frame.
    struct KeptLabel
    {
        TreeSpecies species;
        double progress;
        bool isDead;
        QString text;
    };
    mutable std::optional<KeptLabel> m_label;
};

} // namespace wren
