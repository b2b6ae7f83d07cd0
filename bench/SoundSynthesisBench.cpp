// 60 s of each soundscape, as the audio thread renders it, and a case with all 24 voices sounding. The
// counter "core" is the share of one core: CPU time over the 60 s of audio (Google Benchmark prints this
// inverted rate with a time unit: "12.3ms" means 0.0123, 1.23 %). Budget: at most 0.05 everywhere.

#include "Features/Focus/Sound/MusicGenerator.h"
#include "Features/Focus/Sound/SoundGenerator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double rate = 44100.0;
constexpr int seconds = 60;
constexpr int samples = seconds * int(rate);

void Soundscape60s(benchmark::State& state)
{
    const auto scape = wren::allSoundscapes[std::size_t(state.range(0))];
    state.SetLabel(wren::toString(scape).toStdString());
    auto generator = std::make_unique<wren::SoundGenerator>(scape, rate, 42);
    bool inRange = true;
    for (auto _ : state) {
        generator->reset(scape, rate, 42);
        for (int i = 0; i < samples; ++i) {
            const double sample = generator->next();
            inRange = inRange && std::abs(sample) <= 0.95;
            benchmark::DoNotOptimize(sample);
        }
    }
    if (!inRange)
        state.SkipWithError("a sample left -0.95 ... 0.95");
    state.counters["core"] = benchmark::Counter(double(seconds), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(Soundscape60s)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// The worst case of the voice pool: 24 long strings notes restarted each second, over cinematic music.
void AllVoices60s(benchmark::State& state)
{
    auto music = std::make_unique<wren::MusicGenerator>(wren::MusicStyle::cinematic, rate, 42);
    bool inRange = true;
    int active = 0;
    for (auto _ : state) {
        music->reset(wren::MusicStyle::cinematic, rate, 42);
        for (int i = 0; i < samples; ++i) {
            if (i % int(rate) == 0) {
                for (int v = 0; v < wren::MusicGenerator::voiceCount; ++v)
                    music->play(wren::Timbre::strings, 48 + v, 0.05, 0.2, 5.0, 1.0);
            }
            const double sample = music->next();
            inRange = inRange && std::abs(sample) <= 1.0;
            benchmark::DoNotOptimize(sample);
        }
        active = 0;
        for (const auto& voice : music->voices())
            active += voice.active ? 1 : 0;
    }
    if (!inRange)
        state.SkipWithError("a sample left -1 ... 1");
    if (active != wren::MusicGenerator::voiceCount)
        state.SkipWithError("not all voices were sounding");
    state.counters["core"] = benchmark::Counter(double(seconds), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(AllVoices60s)->Unit(benchmark::kMillisecond);

} // namespace
