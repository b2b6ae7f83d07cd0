#include "Features/Focus/ArtWidgets/TreeAnimator.h"

#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/TreeLabel.h"
#include "Features/Focus/Art/TreeMotion.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double treeDeathSeconds = 1.2;
constexpr double treeProgressSeconds = 0.6;
constexpr double stageSpringResponse = 0.9;
constexpr double stageSpringDamping = 0.75;
/// A session moves its plant in steps of a few ten-thousandths every tick; gliding those would keep a 16 ms timer
/// running for the whole session to move the drawing by less than a pixel, so they are shown at once.
constexpr double smallestGlidedProgressStep = 0.001;
/// A creep held back until it shows is still shown at once up to this step (a pixel of the fastest-growing drawing
/// in the shortest session is a few thousandths); larger steps glide.
constexpr double largestCreepStep = 0.005;
/// Where the seed's shoot grows in from.
constexpr double shootEntryScale = 0.1;
/// The session's progress reaches the drawing in steps of this much (a tenth of a second of a ten-minute session
/// moves it far less than a pixel).
constexpr double shownProgressStep = 0.0005;
/// Growth that moves no edge by a device pixel and fades nothing by a step of 8-bit colour draws nothing.
constexpr double smallestVisibleGrowth = 1.0;
constexpr double smallestVisibleFade = 1.0 / 255;
/// Motion below this many device pixels is not worth a frame.
constexpr double smallestVisibleTravel = 0.25;
/// A glide this close to its end is over: instants are seconds since 1970 in a double, a few tenths of a
/// microsecond apart today, so a timer firing exactly at the end may read a hair before it.
constexpr double glideEndSlack = 1e-3;

double animatorProgressRead(double progress)
{
    return std::isnan(progress) ? 0.0 : progress;
}

/// The stage whose change starts the spring: seed 0, sprout 1, young 2, growing and grown 3.
int springStage(double progress)
{
    return std::min(static_cast<int>(TreeStage::forProgress(progress).value()), 3);
}

bool showsShoot(double progress)
{
    const TreeStage stage = TreeStage::forProgress(progress);
    return stage == TreeStage::seed && stage.fraction(progress) > 0.5;
}

} // namespace

TreeAnimator::TreeAnimator(const Clock& clock, ArtEnvironment& environment, QObject* parent)
    : GardenContent(parent), m_clock(clock), m_environment(environment), m_frameTime(clock.now())
{
    connect(&m_timer, &FrameTimer::timeout, this, &TreeAnimator::tick);
    connect(&m_environment, &ArtEnvironment::changed, this, &TreeAnimator::environmentChanged);
}

TreeAnimator::~TreeAnimator() = default;

double TreeAnimator::glideFraction(const Glide& glide, Instant now)
{
    const double elapsed = now - glide.start;
    if (glideIsOver(glide, now))
        return 1.0;
    if (glide.curve == Curve::spring)
        return Easing::spring(stageSpringResponse, stageSpringDamping, elapsed);
    return Easing::easeInOut(elapsed / glide.duration);
}

bool TreeAnimator::glideIsOver(const Glide& glide, Instant now)
{
    return !(now - glide.start < glide.duration - glideEndSlack);
}

double TreeAnimator::glideValue(const std::optional<Glide>& glide, double settled, Instant now)
{
    if (!glide)
        return settled;
    return glide->from + (glide->to - glide->from) * glideFraction(*glide, now);
}

bool TreeAnimator::isAnimal() const
{
    return animalKind(m_inputs.species).has_value();
}

bool TreeAnimator::motionAllowed() const
{
    return m_shown && m_environment.windowIsVisible() && !m_environment.reduceMotion();
}

bool TreeAnimator::swaying() const
{
    return m_inputs.sways && !m_inputs.isDead && motionAllowed();
}

bool TreeAnimator::glowing() const
{
    return m_inputs.ambient && m_inputs.species == TreeSpecies::elder && !m_inputs.isDead && motionAllowed();
}

void TreeAnimator::setInputs(const TreeInputs& inputs)
{
    const TreeInputs old = m_inputs;
    const bool first = !m_hasInputs;
    // A running session's creep: only the progress moves, within the drawn stage.
    bool creeping = false;
    if (!first && !m_progressGlide && !m_deadnessGlide && !m_shootGlide) {
        // A running session creeps forward a few ten-thousandths a tick: the drawing follows in steps it can show,
        // keeping the frame on screen meanwhile.
        TreeInputs same = inputs;
        same.progress = old.progress;
        const double to = animatorProgressRead(inputs.progress);
        creeping = same == old && springStage(to) == springStage(m_shownProgress) &&
                   showsShoot(to) == showsShoot(m_shownProgress);
        if (creeping &&
            (std::abs(to - m_shownProgress) < shownProgressStep || growthIsInvisible(m_shownProgress, to))) {
            m_inputs = inputs;
            return;
        }
    }
    m_inputs = inputs;
    m_hasInputs = true;
    const Instant now = m_clock.now();
    m_frameTime = now;

    // Where the drawing stands: the progress it shows, which may trail the last inputs by a creep.
    const double oldProgress = first ? animatorProgressRead(old.progress) : m_shownProgress;
    const double newProgress = animatorProgressRead(inputs.progress);
    const bool deathChanged = old.isDead != inputs.isDead;
    const bool stageChanged = springStage(oldProgress) != springStage(newProgress);
    const bool progressChanged = oldProgress != newProgress;
    const bool glides = !first && old.species == inputs.species && !m_environment.reduceMotion();

    if (!glides) {
        m_progressGlide.reset();
        m_deadnessGlide.reset();
        m_shootGlide.reset();
    } else {
        // One curve for everything that changes together; a death wins over a stage change over a plain step.
        Glide glide;
        glide.start = now;
        if (deathChanged) {
            glide.curve = Curve::easeInOut;
            glide.duration = treeDeathSeconds;
        } else if (stageChanged) {
            glide.curve = Curve::spring;
            glide.duration = Easing::springSettleSeconds;
        } else {
            glide.curve = Curve::easeInOut;
            glide.duration = treeProgressSeconds;
        }

        if (progressChanged) {
            // The creep's steps are shown at once too, though they wait until they move the drawing by a pixel.
            const double step = std::abs(newProgress - oldProgress);
            const bool tinyStep = !deathChanged && !stageChanged &&
                                  (step < smallestGlidedProgressStep || (creeping && step < largestCreepStep));
            if (tinyStep) {
                // Keeps a running glide heading for the new value instead of restarting it.
                if (m_progressGlide)
                    m_progressGlide->to = newProgress;
            } else {
                Glide progress = glide;
                // A change of the drawn stage cross-fades from the old drawing at its own progress; otherwise the
                // glide starts where the drawing is now.
                progress.from = stageChanged ? oldProgress : glideValue(m_progressGlide, oldProgress, now);
                progress.to = newProgress;
                m_progressGlide = progress;
            }
        }
        if (deathChanged) {
            Glide deadness = glide;
            deadness.from = glideValue(m_deadnessGlide, old.isDead ? 1.0 : 0.0, now);
            deadness.to = inputs.isDead ? 1.0 : 0.0;
            m_deadnessGlide = deadness;
        }
        if (!showsShoot(oldProgress) && showsShoot(newProgress)) {
            Glide shoot = glide;
            if (shoot.curve == Curve::spring) {
                shoot.curve = Curve::easeInOut;
                shoot.duration = treeProgressSeconds;
            }
            shoot.from = shootEntryScale;
            shoot.to = 1;
            m_shootGlide = shoot;
        }
    }
    m_shownProgress = newProgress;
    settleFinishedGlides();
    updateTimer();
    // While the plant sways, a creep is drawn by the sway's next frame, a few hundredths of a second away, rather
    // than by a paint of its own between two of the frame clock's.
    if (creeping && !m_progressGlide && !m_deadnessGlide && !m_shootGlide && m_timer.isActive()) {
        m_growthWaits = true;
        return;
    }
    Q_EMIT changed();
}

TreeParams TreeAnimator::frameAt(Instant now) const
{
    const double t = ArtTime::t(now);
    TreeParams params;
    params.species = m_inputs.species;
    params.ambient = m_inputs.ambient;
    const WeatherState weather = m_environment.weather();
    params.wetness = weather.wetness;

    const double target = m_shownProgress;
    if (m_progressGlide && TreeArt::rowLayout(m_inputs.species, m_progressGlide->from, {}).row !=
                               TreeArt::rowLayout(m_inputs.species, m_progressGlide->to, {}).row) {
        // The new drawing springs in at its own progress while the old one leaves at its.
        params.progress = m_progressGlide->to;
        params.previousProgress = m_progressGlide->from;
        params.springFraction = glideFraction(*m_progressGlide, now);
    } else {
        params.progress = glideValue(m_progressGlide, target, now);
    }
    params.deadness = glideValue(m_deadnessGlide, m_inputs.isDead ? 1.0 : 0.0, now);
    params.shootScale = glideValue(m_shootGlide, 1.0, now);

    if (m_inputs.fixedWind)
        params.wind = *m_inputs.fixedWind;
    else if (swaying())
        params.wind = WindSample::swaying(t, weather.windScale);
    else if (glowing())
        params.wind = {t, 0, 0};
    else
        params.wind = WindSample::calm();
    return params;
}

bool TreeAnimator::growthIsInvisible(double from, double to) const
{
    if (!m_pixelsPerPoint)
        return false;
    const TreeMotion::Growth growth = TreeMotion::growth(m_inputs.species, from, to);
    return growth.travel * *m_pixelsPerPoint < smallestVisibleGrowth && growth.fade < smallestVisibleFade;
}

void TreeAnimator::paint(QPainter& painter, const QRectF& box)
{
    const QTransform device = painter.deviceTransform();
    const double pixels = std::sqrt(std::abs(device.determinant())) * std::min(box.width(), box.height()) /
                          TreeArt::frameSize;
    m_pixelsPerPoint = std::isfinite(pixels) ? std::optional<double>(pixels) : std::nullopt;
    paintTree(painter, box, frame());
}

void TreeAnimator::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    advance(true);
}

QString TreeAnimator::label() const
{
    const TreeInputs& in = m_inputs;
    if (!m_label || m_label->species != in.species || m_label->progress != in.progress || m_label->isDead != in.isDead)
        m_label = KeptLabel{in.species, in.progress, in.isDead, TreeLabel::text(in.species, in.progress, in.isDead)};
    return m_label->text;
}

void TreeAnimator::tick()
{
    advance(false);
}

void TreeAnimator::advance(bool force)
{
    const Instant now = m_clock.now();
    if (!force && !m_growthWaits && m_pixelsPerPoint && !m_progressGlide && !m_deadnessGlide && !m_shootGlide) {
        // Nobody could tell this frame from the one on screen: keep that one (a later paint draws it again, so a
        // repaint of a neighbour's region leaves no seam) and wait for the next tick.
        const double travel = TreeMotion::travel(frameAt(m_frameTime), frameAt(now)) * *m_pixelsPerPoint;
        if (travel < smallestVisibleTravel) {
            updateTimer();
            return;
        }
    }
    m_frameTime = now;
    m_growthWaits = false;
    settleFinishedGlides();
    updateTimer();
    Q_EMIT changed();
}

std::optional<int> TreeAnimator::timerInterval() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    return m_timer.interval();
}

void TreeAnimator::settleFinishedGlides()
{
    for (std::optional<Glide>* glide : {&m_progressGlide, &m_deadnessGlide, &m_shootGlide}) {
        if (*glide && glideIsOver(**glide, m_frameTime))
            glide->reset();
    }
}

void TreeAnimator::updateTimer()
{
    std::optional<int> interval;
    if (motionAllowed()) {
        if (m_progressGlide || m_deadnessGlide || m_shootGlide)
            interval = glideIntervalMs;
        else if (!m_inputs.fixedWind && (swaying() || glowing()) && !TreeMotion::isStill(frameAt(m_frameTime)))
            interval = isAnimal() ? animalIntervalMs : plantIntervalMs;
    } else {
        // Nobody sees the glides: show where they end.
        m_progressGlide.reset();
        m_deadnessGlide.reset();
        m_shootGlide.reset();
    }
    if (!interval) {
        m_timer.stop();
        return;
    }
    if (m_timer.interval() != *interval || !m_timer.isActive())
        m_timer.start(*interval);
}

void TreeAnimator::environmentChanged()
{
    advance(true);
}

} // namespace wren
