// What one frame of a whole level costs: the busiest level (eight laps, every item laid lap by
// lap, mines, opponents, the truck) played by the simulator's driver, measured over its first
// laps after the items of lap 1 and the mines are on the road. The driver's own thinking is
// left out of the time.
#include <benchmark/benchmark.h>

#include "app/sim/autoplay.hpp"
#include "content/catalogue.hpp"
#include "engine/runtime.hpp"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    qv::Runtime rt(qv::gameCatalogue(), 1);
    qv::prepareGameRuntime(rt);
    rt.store.setInt("SHOW_TUTORAIL", 1);
    if (!rt.start("level10Survival")) {
        state.SkipWithError("level10Survival did not load");
        return;
    }
    qv::AutoPlayer driver(1);
    int frame = 0;
    for (; frame < 600; ++frame) {  // past the opening, with lap 1's items laid
        driver.beforeFrame(rt, frame);
        rt.frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        // The driver reads the road to decide; only the game's own frame is measured.
        state.PauseTiming();
        driver.beforeFrame(rt, frame);
        state.ResumeTiming();
        ++frame;
        rt.frame(1.0 / 60.0);
    }
    // A crashed car freezes play, and a frozen frame costs next to nothing: say so.
    state.counters["crashed"] = rt.store.getInt("CAR_CRASHED");
}
BENCHMARK(BM_LevelFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
