// One call of StableHash::unit per iteration; the drawings call it many times per frame.

#include "WrenCore/Focus/StableHash.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void StableHashUnit(benchmark::State& state)
{
    std::int64_t seed = 0;
    for (auto _ : state) {
        // A fresh seed each time, so the result cannot be hoisted out of the loop.
        benchmark::DoNotOptimize(seed);
        const double value = wren::StableHash::unit(seed);
        benchmark::DoNotOptimize(value);
        seed += 7919;
    }
}
BENCHMARK(StableHashUnit);

} // namespace
