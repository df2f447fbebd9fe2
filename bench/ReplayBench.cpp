// What a recording costs a run and what a replay costs: a step of the shipped inn's first minute
// with and without a recorder noting it (its share is the inputs read off the game each step and
// the state hash every 50th), the state hash alone, and a recorded minute replayed (the file read
// and checked, the profile restored, every step played and its hashes compared).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "frontend/headless/AdWatcher.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/headless/StateHash.h"
#include "frontend/replay/GameInput.h"
#include "frontend/replay/Recorder.h"
#include "frontend/replay/ReplayRunner.h"
#include "services/DesktopNotifications.h"
#include "services/Workers.h"

namespace {

const std::filesystem::path& File() {
    static const auto file = std::filesystem::temp_directory_path() / "brumalo-replay-bench.jsonl";
    return file;
}

// The inn booted and played for `seconds` (the consent form and the ads sat through as headless runs
// do), recorded into File() when `record`.
void PlayInn(bool record, double seconds) {
    frontend::AdWatcher watcher;
    engine::Prefs::UseInMemory();
    services::DesktopNotifications::Instance().Record();
    services::Workers::AnswerAtOnce(true);
    std::string why;
    if (record && !frontend::Recorder::Start(File(), "headless", 7, "", why)) throw std::runtime_error(why);
    frontend::BootSequence::Begin("", 7);
    frontend::BootSequence::RunToEnd(engine::Time::fixedDeltaTime(), [&watcher] { watcher.Update(); });
    frontend::GameInput::PressPlay();
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
        watcher.Update();
        frontend::GameInput::Step(engine::Time::fixedDeltaTime());
    }
}

}  // namespace

static void BM_ReplayInnStep(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    engine::Engine world;
    PlayInn(record, 5);
    for (auto _ : state) frontend::GameInput::Step(engine::Time::fixedDeltaTime());
    if (record) frontend::Recorder::Finish();
    state.SetLabel(record ? "recorded" : "not recorded");
}
BENCHMARK(BM_ReplayInnStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_ReplayStateHash(benchmark::State& state) {
    engine::Engine world;
    PlayInn(false, 5);
    for (auto _ : state) benchmark::DoNotOptimize(frontend::HashOfState());
}
BENCHMARK(BM_ReplayStateHash)->Unit(benchmark::kMicrosecond);

static void BM_ReplayInnMinute(benchmark::State& state) {
    {
        engine::Engine world;
        PlayInn(true, 60);
        frontend::Recorder::Finish();
    }
    for (auto _ : state) {
        engine::Engine world;
        std::ostringstream out, err;
        if (frontend::ReplayRunner(File()).Run(out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File()));
    std::filesystem::remove(File());
}
BENCHMARK(BM_ReplayInnMinute)->Unit(benchmark::kMillisecond);
