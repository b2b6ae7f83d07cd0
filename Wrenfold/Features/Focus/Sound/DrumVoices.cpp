/*
 * Hits store a level and, except for the ride, a decay factor per sample, which `next` multiplies
 * in to avoid an exponential per level. Those factors hold for one `dt`, so hits and `next` must
 * be given the same one.
 */
#include "Features/Focus/Sound/DrumVoices.h"

#include <cmath>
#include <numbers>

namespace wren {

namespace {
constexpr double drumTwoPi = 2.0 * std::numbers::pi;
}

void DrumVoices::kick(double level, double base, double sweep, double decay, double dt) noexcept
{
    kickLevel = level;
    kickAge = 0.0;
    kickBase = base;
    kickSweep = sweep;
    kickDecay = decay;
    kickLevelDecay = std::exp(-kickDecay * dt);
}

void DrumVoices::snare(double noise, double tone, double dt) noexcept
{
    snareNoise = noise;
    snareTone = tone;
    snareAge = 0.0;
    snareDecayNoise = std::exp(-20.0 * dt);
}

void DrumVoices::hat(double level, double rate, double dt) noexcept
{
    hatLevel = level;
    hatDecay = std::exp(-rate * dt);
}

void DrumVoices::ride(double level) noexcept
{
    rideLevel = level;
    rideAge = 0.0;
}

double DrumVoices::next(SoundRandom& rng, double dt, bool vinyl) noexcept
{
    double sum = 0.0;
    if (kickLevel > 0.001) {
        // The pitch falls from base plus sweep towards base: with the defaults, from 135 Hz to 45
        // Hz.
        kickPhase += drumTwoPi * dt * (kickBase + kickSweep * std::exp(-28.0 * kickAge));
        if (kickPhase > drumTwoPi)
            kickPhase -= drumTwoPi;
        sum += kickLevel * std::sin(kickPhase);
        kickLevel = kickLevel * kickLevelDecay;
        kickAge += dt;
    }
    if (snareNoise > 0.001) {
        const double w = rng.white();
        sum += snareTone * std::sin(drumTwoPi * 185.0 * snareAge) + 0.5 * snareNoise * w;
        snareNoise = snareNoise * snareDecayNoise;
        // The squared factor makes the tone fade twice as fast as the noise, whose level alone
        // decides when the snare ends.
        snareTone = snareTone * (snareDecayNoise * snareDecayNoise);
        snareAge += dt;
    }
    if (hatLevel > 0.001) {
        const double w = rng.white();
        // The difference of successive noise values keeps the highs and removes the lows.
        sum += 0.4 * hatLevel * (w - hatPrevious);
        hatPrevious = w;
        hatLevel = hatLevel * hatDecay;
    }
    if (rideLevel > 0.001) {
        const double w = rng.white();
        sum += 0.1 * rideLevel * std::sin(drumTwoPi * 5300.0 * rideAge) + 0.25 * rideLevel * (w - hatPrevious);
        hatPrevious = w;
        rideLevel = rideLevel * std::exp(-5.0 * dt);
        rideAge += dt;
    }
    if (vinyl) {
        // Gives about seven pops a second on average, whatever the sample rate.
        if (rng.unit() < 7.0 * dt)
            popLevel = 0.03 + 0.06 * rng.unit();
        if (popLevel > 0.001) {
            sum += popLevel * rng.white();
            popLevel = popLevel * std::exp(-500.0 * dt);
        }
        sum += 0.004 * rng.white();
    }
    return sum;
}

} // namespace wren
