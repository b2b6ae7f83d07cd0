/*
 * Starts and advances one note of the generated music. `start` turns the timbre and frequency into
 * per-sample factors, so that `next` needs no exponentials and gets its partials from one sine and
 * one cosine. Strings follow an envelope computed from the note's age, while the other timbres
 * multiply running decay levels. The same `dt` must be passed to both methods, because the decay
 * and pitch steps are fixed at the start. A voice ends itself by clearing `active`.
 */
#include "Features/Focus/Sound/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren {

namespace {

constexpr double synthTwoPi = 2.0 * std::numbers::pi;

// `a2` to `a5` are the strengths of partials 2 to 5 relative to the fundamental.
struct TimbreShape
{
    double lowRate;  // decay per second of the body
    double highRate; // decay per second of the upper partials
    double a2, a3, a4, a5;
};

// Piano and pluck decay faster the higher the note; the others at a fixed rate.
TimbreShape shape(Timbre timbre, double f)
{
    switch (timbre) {
    case Timbre::piano:
        // A 210 Hz note gets a body rate of 0.3 + 0.7 = 1.0 and an upper rate of 1.4 + 2.5 = 3.9
        // per second.
        return {f / 700.0 + 0.7, f / 150.0 + 2.5, 0.5, 0.28, 0.14, 0.07};
    case Timbre::rhodes:
        return {1.4, 6.0, 0.28, 0.0, 0.1, 0.0};
    case Timbre::pluck:
        return {f / 400.0 + 1.8, f / 80.0 + 7.0, 0.6, 0.4, 0.25, 0.15};
    case Timbre::bell:
        return {2.2, 5.0, 0.2, 0.0, 0.08, 0.0};
    case Timbre::bass:
        return {2.0, 6.0, 0.35, 0.1, 0.0, 0.0};
    case Timbre::synthBass:
        return {1.5, 5.0, 0.5, 0.33, 0.25, 0.2};
    case Timbre::saw:
        return {4.0, 9.0, 0.5, 0.33, 0.25, 0.2};
    case Timbre::strings:
        return {0.0, 0.0, 0.5, 0.25, 0.0, 0.0};
    }
    return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

} // namespace

void SynthVoice::start(Timbre newTimbre, double frequency, double newAmp, double dt, double newAttack, double newHold,
                       double newRelease) noexcept
{
    const TimbreShape s = shape(newTimbre, frequency);
    const bool isStrings = newTimbre == Timbre::strings;
    timbre = newTimbre;
    active = true;
    age = 0.0;
    amp = newAmp;
    phase = 0.0;
    // The offset keeps the two string oscillators from starting in step.
    detunedPhase = 0.3;
    step = synthTwoPi * frequency * dt;
    low = 1.0;
    high = 1.0;
    lowDecay = isStrings ? 1.0 : std::exp(-s.lowRate * dt);
    highDecay = isStrings ? 1.0 : std::exp(-s.highRate * dt);
    attackLevel = 0.0;
    // The level closes in on 1 with a time constant of 2 ms, which avoids a click at the onset.
    attackRate = 1.0 - std::exp(-500.0 * dt);
    hold = isStrings ? newHold : 0.0;
    attack = isStrings ? newAttack : 0.001;
    release = isStrings ? newRelease : 0.001;
    a2 = s.a2;
    a3 = s.a3;
    a4 = s.a4;
    a5 = s.a5;
}

double SynthVoice::next(double dt, double tremolo) noexcept
{
    if (!active)
        return 0.0;
    phase += step;
    // One subtraction is enough only while `step` stays below a full turn. It also keeps `phase`
    // plus a quarter turn within the range `fastSin` accepts.
    if (phase > synthTwoPi)
        phase -= synthTwoPi;
    const double s1 = fastSin(phase);
    const double c1 = fastSin(phase + std::numbers::pi / 2.0);
    // Angle-sum identities build each higher partial from the lower ones.
    const double s2 = 2.0 * s1 * c1;
    const double c2 = 1.0 - 2.0 * s1 * s1;
    const double s3 = s1 * c2 + c1 * s2;

    double sample = 0.0;
    if (timbre == Timbre::strings) {
        double env = std::min(age / attack, 1.0);
        env = env * env * (3.0 - 2.0 * env);
        // `hold` counts from the start of the note, attack included. With hold 2 and release 1,
        // the factor is 0.5 at 2.5 s and the voice ends at 3 s.
        if (age > hold) {
            const double r = 1.0 - (age - hold) / release;
            if (r <= 0.0) {
                active = false;
                age += dt;
                return 0.0;
            }
            env = env * r;
        }
        // At 250 Hz the second oscillator runs at 251 Hz, so the pair beats once a second.
        detunedPhase += 1.004 * step;
        if (detunedPhase > synthTwoPi)
            detunedPhase -= synthTwoPi;
        sample = 0.6 * amp * env * (s1 + a2 * s2 + a3 * s3 + 0.7 * fastSin(detunedPhase));
    } else {
        attackLevel += (1.0 - attackLevel) * attackRate;
        low = low * lowDecay;
        high = high * highDecay;
        const double level = amp * low;
        // The age test gives even a very quiet note its first 50 ms.
        if (level < 0.0004 && age > 0.05) {
            active = false;
            age += dt;
            return 0.0;
        }
        const double c3 = c2 * c1 - s1 * s2;
        const double s4 = c1 * s3 + s1 * c3;
        const double s5 = c1 * s4 + s1 * (c1 * c3 - s1 * s3);
        const double t = timbre == Timbre::rhodes ? tremolo : 1.0;
        sample = t * attackLevel * level * (s1 + high * (a2 * s2 + a3 * s3 + a4 * s4 + a5 * s5));
    }
    age += dt;
    return sample;
}

} // namespace wren
