#include <benchmark/benchmark.h>

#include "engine/runtime.hpp"

static void BM_EmptyFrame(benchmark::State& state) {
    qv::Runtime rt;
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);
