#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace wren::bench {

/// Times `ours` and `other` alternately, swapping which goes first each iteration so neither always meets a warm
/// or a cold cache, and reports "ours_ms", "<otherName>_ms" and "ratio" (ours over the other). `between` runs
/// after each timed call, untimed.
template<class Ours, class Other, class Between>
void compareAlternately(benchmark::State& state, const std::string& otherName, Ours ours, Other other,
                        Between between)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration duration) { return std::chrono::duration<double>(duration).count(); };
    double oursTotal = 0;
    double otherTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool runOurs = (turn == 0) == oursFirst;
            const auto start = Clock::now();
            if (runOurs)
                ours();
            else
                other();
            (runOurs ? oursTotal : otherTotal) += seconds(Clock::now() - start);
            between();
        }
        oursFirst = !oursFirst;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / iterations * 1e3;
    state.counters[otherName + "_ms"] = otherTotal / iterations * 1e3;
    state.counters["ratio"] = otherTotal > 0 ? oursTotal / otherTotal : 0;
}

} // namespace wren::bench
