// Drawing one frame of the shipped scene (the inn, else the sandbox) with the GL renderer offscreen
// (Mesa's llvmpipe where there is no GPU): lit instanced shapes, shadows, world and screen UI, text.
// "CPU" is the main thread's time; "Time" also waits for the driver to finish the picture, as a
// window's present does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include <GLES3/gl3.h>

#include "BenchInn.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/SceneRenderer.h"

static void BM_DrawSceneFrame(benchmark::State& state) {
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
            glFinish();
        }
        state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_DrawSceneFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

namespace {

// Guests added about the forecourt until `count` stand in the inn, as a busy completed inn has them.
size_t GuestsUpTo(size_t count) {
    auto& engine = engine::Engine::Instance();
    auto* manager = engine.FindObjectOfType<Halvane::Brumalo::CustomerManager>();
    size_t now = engine.FindObjectsOfType<Halvane::Brumalo::Customer>().size();
    for (size_t i = now; manager && i < count; ++i) {
        const float x = -7.0f + static_cast<float>(i % 15), z = -4.0f - static_cast<float>((i / 15) % 20) * 0.8f;
        if (manager->SpawnCustomer({x, 0, z}, nullptr)) ++now;
    }
    return now;
}

}  // namespace

// One window frame at 60 frames a second: the engine's step, then the drawing, as the desktop
// loop runs them, on the completed inn with 300 guests (arg 1) or a new game (arg 0).
static void BM_WindowFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool completed = state.range(2) != 0;
    engine::Engine world;
    engine::Platform::SetScreenSize(width, height);
    engine::Platform::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
    engine::Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    if (completed) bench::CompleteTheGame();
    frontend::SceneBoot::Start("", 20261223);
    const float frame = 1.0f / 60.0f;
    engine::Engine::Instance().StepSeconds(60, frame);
    const size_t guests = completed ? GuestsUpTo(300) : engine::Engine::Instance().FindObjectsOfType<Halvane::Brumalo::Customer>().size();
    frontend::OffscreenFrame target(width, height);
    frontend::SceneRenderer renderer(target);
    renderer.Draw();
    std::chrono::duration<double, std::milli> stepping{0}, drawing{0};
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        engine::Engine::Instance().Step(frame);
        const auto stepped = std::chrono::steady_clock::now();
        stepping += stepped - before;
        renderer.Draw();
        drawing += std::chrono::steady_clock::now() - stepped;
        glFinish();
    }
    state.counters["stepMs"] = stepping.count() / static_cast<double>(state.iterations());
    state.counters["drawMs"] = drawing.count() / static_cast<double>(state.iterations());
    state.counters["guests"] = static_cast<double>(guests);
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
}
BENCHMARK(BM_WindowFrame)->ArgNames({"w", "h", "completed"})->Args({1080, 1920, 1})->Args({1080, 1920, 0})->Args({540, 960, 1})->Unit(benchmark::kMillisecond);
