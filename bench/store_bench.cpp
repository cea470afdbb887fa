// What a save of the settings costs as the store grows: the document alone, and the whole
// save to a file (lock, read back, merge, write, sync, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "platform/common/file_store.hpp"

namespace {

using namespace qv;

void fill(SettingsStore& s, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "KEY_" + std::to_string(i);
        if (i % 3 == 0)
            s.setInt(key, i);
        else if (i % 3 == 1)
            s.setFloat(key, static_cast<float>(i) * 0.5f);
        else
            s.setString(key, "value " + std::to_string(i));
    }
}

void BM_StoreDocument(benchmark::State& state) {
    SettingsStore s;
    fill(s, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.toJson());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreDocument)
    ->Arg(10000)
    ->Arg(80000)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_StoreSaveToFile(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv-store-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    Log log;
    SettingsStore s;
    s.open(std::make_unique<FileBackend>((dir / "settings.json").string()), log);
    fill(s, static_cast<int>(state.range(0)));
    s.flush(log);
    int n = 0;
    for (auto _ : state) {
        s.setInt("TOTAL_CASH", ++n);  // one change, as a frame of play makes
        s.flush(log);
    }
    state.SetComplexityN(state.range(0));
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSaveToFile)
    ->Arg(10000)
    ->Arg(80000)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
