// Three game minutes of `brumalo sim` (seed 1) on a profile on disk, with the store syncing its log
// at every commit (synchronous=FULL, the game's setting) or only at checkpoints (NORMAL): the
// wall time of the run and the syncs, writes and commits it costs. The temp folder's file system
// decides what a sync costs; run it where players keep their profiles (ext4 here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/VfsProbe.h"
#include "frontend/headless/SimRunner.h"

namespace {

void BM_SimOnDisk(benchmark::State& state) {
    const auto sync = state.range(0) ? engine::Prefs::Sync::Full : engine::Prefs::Sync::Normal;
    double syncs = 0, writes = 0, commits = 0;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brumalo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) state.SkipWithError("mkdtemp failed");
        {
            engine::Engine world;
            engine::LogCapture quiet;
            VfsProbe::Scope probe;
            frontend::SimOptions options;
            options.seed = 1;
            options.minutes = 3;
            options.profile = pattern;
            bool set = false;
            options.watch = [&] {
                if (!set) engine::Prefs::Current().SetSync(sync);
                set = true;
            };
            std::ostringstream out;
            if (frontend::SimRunner(options).Run(out, out) != 0) state.SkipWithError("the sim did not end well");
            commits += static_cast<double>(engine::Prefs::Current().Commits());
            engine::Prefs::CloseCurrent();
            syncs += static_cast<double>(probe->syncs);
            writes += static_cast<double>(probe->writes);
        }
        std::filesystem::remove_all(pattern);
    }
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
    state.counters["commits"] = benchmark::Counter(commits, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_SimOnDisk)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
