#pragma once

#include "Features/Focus/Sound/SoundRandom.h"

namespace wren {

/// The drum and texture voices of the generated music: kick, snare, hi-hat, ride, and the vinyl crackle and
/// hiss of the lofi style. Hits set the state; `next()` sums one sample. A silent drum costs nothing.
struct DrumVoices
{
    double kickLevel = 0.0;
    double kickAge = 0.0;
    double kickPhase = 0.0;
    double kickBase = 45.0;
    double kickSweep = 90.0;
    double kickDecay = 14.0;
    double kickLevelDecay = 1.0;
    double snareNoise = 0.0;
    double snareTone = 0.0;
    double snareAge = 0.0;
    double snareDecayNoise = 1.0;
    double hatLevel = 0.0;
    double hatDecay = 1.0;
    double hatPrevious = 0.0; // the last noise value, shared by hat and ride
    double rideLevel = 0.0;
    double rideAge = 0.0;
    double popLevel = 0.0;

    /// Restarts level and pitch sweep; the phase runs on so a quick second kick does not click.
    void kick(double level, double base, double sweep, double decay, double dt) noexcept;
    void snare(double noise, double tone, double dt) noexcept;
    void hat(double level, double rate, double dt) noexcept;
    void ride(double level) noexcept;

    /// One sample of all drums, plus crackle and hiss when `vinyl` is set.
    double next(SoundRandom& rng, double dt, bool vinyl) noexcept;

    bool operator==(const DrumVoices&) const = default;
};

} // namespace wren
