// The inn's screens: the UI layout pass over every canvas of the shipped inn (the screens and the
// world's signs), and drawing the screen-space UI alone with the settings panel closed or open.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/GlUiPainter.h"
#include "frontend/desktop/TextRenderer.h"
#include "frontend/desktop/UiRenderer.h"
#include "frontend/desktop/ViewCamera.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UICtrl.h"

namespace {

constexpr int Width = 540, Height = 960;

// The inn two seconds in, in a scratch profile; the settings panel open when asked.
struct InnScreens {
    std::filesystem::path profile = std::filesystem::temp_directory_path() / ("brumalo-bench-ui-" + std::to_string(::getpid()));
    engine::Engine world;
    explicit InnScreens(bool panelOpen) {
        engine::Platform::SetProfileFolder(profile);
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, Width, Height});
        frontend::SceneBoot::Start("", 20261223);
        if (panelOpen) Halvane::Brumalo::UICtrl::Instance()->Show<Halvane::Brumalo::SettingPanel>(false, {}, true, true);
        world.StepSeconds(2);
    }
    ~InnScreens() { std::filesystem::remove_all(profile); }
};

}  // namespace

static void BM_InnUiLayout(benchmark::State& state) {
    InnScreens inn(state.range(0) != 0);
    auto& ui = engine::ui::UiSystem::Instance();
    for (auto _ : state) ui.Layout();
    state.counters["drawItems"] = static_cast<double>(ui.DrawList().size());
}
BENCHMARK(BM_InnUiLayout)->ArgName("panelOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_InnScreensDraw(benchmark::State& state) {
    InnScreens inn(state.range(0) != 0);
    frontend::OffscreenFrame frame(Width, Height);
    frontend::TextRenderer text;
    frontend::GlUiPainter painter(text);
    frontend::UiRenderer renderer(painter);
    const auto view = frontend::ViewCamera::FromScene(Width, Height);
    engine::ui::UiSystem::Instance().Layout();
    for (auto _ : state) {
        frame.Begin();
        painter.Begin(Width, Height);
        renderer.Draw(Height, view, false);
        painter.End();
        frame.End();
        text.EndFrame();
        benchmark::DoNotOptimize(frame.Pixel(Width / 2, Height / 2));
    }
}
BENCHMARK(BM_InnScreensDraw)->ArgName("panelOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
