// Per-frame cost of the runtime itself: dispatch to idle components and pending scheduled calls.
#include <benchmark/benchmark.h>

#include "engine/runtime.hpp"

namespace {

using namespace qv;

// Has an "each frame" hook that does nothing: the dispatch cost alone.
struct Idle : ComponentOf<Idle> {
    static constexpr std::string_view kTypeName = "Idle";
    static void describe(SchemaBuilder<Idle>& s) { s.op("Tick", &Idle::Tick); }
    void onFrame() override {}
    void Tick() {}
};

// No hooks at all: costs nothing per frame.
struct Inert : ComponentOf<Inert> {
    static constexpr std::string_view kTypeName = "Inert";
    static void describe(SchemaBuilder<Inert>&) {}
};

SceneCatalogue oneScene() {
    SceneCatalogue c;
    c.add("Bench", [](SceneBuild&) {});
    return c;
}

template <class C>
void populate(Runtime& rt, int components) {
    rt.start(0);
    // Ten components to an object, as a busy scene would have.
    for (int i = 0; i < components; i += 10) {
        auto& obj = rt.createObject("Obj" + std::to_string(i));
        for (int k = 0; k < 10 && i + k < components; ++k) obj.add<C>();
    }
    rt.frame(1.0 / 60);
}

template <class C>
void BM_FrameWithComponents(benchmark::State& state) {
    Runtime rt(oneScene());
    populate<C>(rt, static_cast<int>(state.range(0)));
    for (auto _ : state) rt.frame(1.0 / 60);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK_TEMPLATE(BM_FrameWithComponents, Idle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameWithComponents, Inert)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Pending calls that are not yet due: the cost of waiting.
void BM_FrameWithPendingCalls(benchmark::State& state) {
    Runtime rt(oneScene());
    populate<Inert>(rt, 0);
    auto& obj = rt.createObject("Caller");
    auto& idle = obj.add<Idle>();
    for (int i = 0; i < state.range(0); ++i) idle.schedule("Tick", 1e6f + static_cast<float>(i));
    rt.frame(1.0 / 60);
    for (auto _ : state) rt.frame(1.0 / 60);
    state.counters["pending"] = static_cast<double>(rt.pendingCalls());
}
BENCHMARK(BM_FrameWithPendingCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Calls that keep falling due: 10 000 repeating calls spread over one second.
void BM_FrameWithRepeatingCalls(benchmark::State& state) {
    Runtime rt(oneScene());
    populate<Inert>(rt, 0);
    auto& idle = rt.createObject("Caller").add<Idle>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) idle.scheduleRepeating("Tick", static_cast<float>(i) / n, 1.0f);
    rt.frame(1.0 / 60);
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithRepeatingCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
