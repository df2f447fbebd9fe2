// The window's memory over an hour of game time: the loop of `brumalo --autopilot` (the autopilot
// steers, the engine steps, the frame is drawn with world-space signs changing size as the camera
// follows the player) run headless into an offscreen frame of the window's default size. Reports
// the resident memory after the first five game minutes, at the end, and the process's peak;
// flat memory means the end is close to the five-minute mark. Run it alone for a true peak:
//   brumalo_bench --benchmark_filter=WindowMemory
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/SceneRenderer.h"
#include "frontend/sim/Autopilot.h"
#include "game/player/PlayerInputCtrl.h"

namespace {

// Megabytes of a /proc/self/status line: VmRSS (now) or VmHWM (the peak so far).
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

}  // namespace

static void BM_WindowMemoryUnderAutopilot(benchmark::State& state) {
    constexpr int Width = 540, Height = 960;
    const double gameSeconds = static_cast<double>(state.range(0)) * 60;
    const float frameTime = 1.0f / 30;   // a window drawing 30 frames a second
    const auto profile = std::filesystem::temp_directory_path() / ("brumalo-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        engine::Engine world;
        engine::Platform::SetProfileFolder(profile);
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, float(Width), float(Height)});
        frontend::SceneBoot::Start("", 7, frameTime);
        auto* player = engine::Engine::Instance().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
        if (!player || !player->joystick) {
            state.SkipWithError("the scene has no player to steer");
            break;
        }
        frontend::Autopilot autopilot(*player, *player->joystick, [](const std::string&) {});
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame);
        double afterFiveMinutes = 0;
        int64_t frames = 0;
        while (engine::Time::time() < gameSeconds) {
            autopilot.Update();
            engine::Engine::Instance().Step(frameTime);
            renderer.Draw();
            ++frames;
            if (afterFiveMinutes == 0 && engine::Time::time() >= 300) afterFiveMinutes = StatusMegabytes("VmRSS");
        }
        state.counters["rssAt5minMB"] = afterFiveMinutes;
        state.counters["rssEndMB"] = StatusMegabytes("VmRSS");
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["errands"] = static_cast<double>(autopilot.Errands());
    }
    state.counters["peakRssMB"] = StatusMegabytes("VmHWM");
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_WindowMemoryUnderAutopilot)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);
