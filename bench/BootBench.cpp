// What the start costs: the shipped inn loaded whole in one frame, against the background load
// that builds it 50 objects a frame behind the loading screen (the longest slice is the frame the
// player may see stutter), and the whole boot headless, from the first scene to the inn shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneLoad.h"
#include "frontend/headless/BootSequence.h"
#include "services/DesktopNotifications.h"

namespace {
using Ms = std::chrono::duration<double, std::milli>;

void NewGame() {
    engine::Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
}
}  // namespace

static void BM_InnLoadWhole(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine world;
        NewGame();
        engine::SceneFile::LoadScene("Inn");
        benchmark::DoNotOptimize(world.ActiveScene().ObjectCount());
    }
}
BENCHMARK(BM_InnLoadWhole)->Unit(benchmark::kMillisecond);

static void BM_InnLoadInBackground(benchmark::State& state) {
    double longest = 0, frames = 0, switchIn = 0;
    for (auto _ : state) {
        engine::Engine world;
        NewGame();
        auto load = engine::SceneFile::LoadSceneAsync("Inn", static_cast<size_t>(state.range(0)));
        load->allowSceneActivation = true;
        int n = 0;
        while (!load->isDone()) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 60);
            const double ms = Ms(std::chrono::steady_clock::now() - t0).count();
            longest = std::max(longest, ms);
            if (load->isDone()) switchIn = ms;
            ++n;
        }
        frames = n;
    }
    state.counters["frames"] = frames;
    state.counters["longestFrameMs"] = longest;
    state.counters["switchFrameMs"] = switchIn;
}
BENCHMARK(BM_InnLoadInBackground)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_BootToInnHeadless(benchmark::State& state) {
    double frames = 0;
    // A scratch profile: boot writes the device id and the analytics there.
    const auto profile = std::filesystem::temp_directory_path() / ("brumalo-bench-boot-" + std::to_string(::getpid()));
    for (auto _ : state) {
        engine::Engine world;
        engine::Platform::SetProfileFolder(profile);
        engine::Prefs::UseInMemory();
        services::DesktopNotifications::Instance().Record();
        frontend::BootSequence::Begin("", 20261223);
        frames = frontend::BootSequence::RunToEnd(0.02f);
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_BootToInnHeadless)->Unit(benchmark::kMillisecond);
