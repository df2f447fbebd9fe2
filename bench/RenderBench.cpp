// Drawing one frame of the shipped scene (the inn, else the sandbox) with SDL's software renderer:
// depth-buffered shapes, markers, world and screen UI, text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "BenchInn.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/SceneRenderer.h"

static void BM_DrawSceneFrameSoftware(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    // A scratch profile: the scene's start-up writes saved progress.
    const auto profile = std::filesystem::temp_directory_path() / ("brumalo-bench-" + std::to_string(::getpid()));
    engine::Engine world;
    engine::Platform::SetProfileFolder(profile);
    engine::Platform::SetScreenSize(width, height);
    engine::Platform::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
    frontend::SceneBoot::Start("", 20261223);
    engine::Engine::Instance().StepSeconds(2);
    {
        frontend::OffscreenFrame frame(width, height);
        frontend::SceneRenderer renderer(frame);
        renderer.Draw();   // warm the text cache as a running game has it
        for (auto _ : state) {
            renderer.Draw();
            benchmark::DoNotOptimize(frame.Pixel(width / 2, height / 2));
        }
        state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_DrawSceneFrameSoftware)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// One window frame of the completed inn at 60 frames a second: the engine's step, then the
// drawing, as the desktop loop runs them.
static void BM_WindowFrameCompletedInn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::Engine world;
    engine::Platform::SetScreenSize(width, height);
    engine::Platform::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
    engine::Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    bench::CompleteTheGame();
    frontend::SceneBoot::Start("", 20261223);
    const float frame = 1.0f / 60.0f;
    engine::Engine::Instance().StepSeconds(60, frame);
    frontend::OffscreenFrame target(width, height);
    frontend::SceneRenderer renderer(target);
    renderer.Draw();
    std::chrono::duration<double, std::milli> stepping{0};
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        engine::Engine::Instance().Step(frame);
        stepping += std::chrono::steady_clock::now() - before;
        renderer.Draw();
        benchmark::DoNotOptimize(target.Pixel(width / 2, height / 2));
    }
    state.counters["stepMs"] = stepping.count() / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
}
BENCHMARK(BM_WindowFrameCompletedInn)->Args({1080, 1920})->Unit(benchmark::kMillisecond);
