#include "frontend/desktop/DesktopApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "frontend/ExitCode.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "frontend/desktop/MixerAudio.h"
#include "frontend/desktop/PngWriter.h"
#include "frontend/desktop/PointerInput.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/SceneRenderer.h"

namespace frontend {

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

MixerAudio* Mixer() { return dynamic_cast<MixerAudio*>(&engine::AudioPlayer::Instance().Backend()); }

std::string ScreenshotName() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return fmt::format("screenshot-{}.png", stamp);
}

}  // namespace

bool DesktopApp::OpenDisplay(std::string& reason) {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("SDL cannot start video: ") + SDL_GetError();
        return false;
    }
    return true;
}

int DesktopApp::Run(std::ostream& out, std::ostream& err) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow("Brumalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        err << "brumalo: cannot open the window: " << SDL_GetError() << "\n";
        return Code(ExitCode::Window);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        err << "brumalo: cannot draw into the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        return Code(ExitCode::Window);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    {
        std::unique_ptr<SceneRenderer> scene;
        try {
            scene = std::make_unique<SceneRenderer>(renderer);
        } catch (const std::exception& e) {
            err << "brumalo: " << e.what() << "\n";
            SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
            return Code(ExitCode::Window);
        }
        const bool sound = [] {
            auto audio = MixerAudio::Open(MixerAudio::KnownClips());
            if (!audio) return false;
            engine::AudioPlayer::Instance().SetBackend(std::move(audio));
            return true;
        }();

        SceneBoot::Start(options.scene, options.seed);
        PointerInput input;
        auto& engine = engine::Engine::Instance();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        double busySeconds = 0;
        int64_t frames = 0;
        bool running = true, shot = false;

        auto outputSize = [&](int& w, int& h, float& sx, float& sy) {
            int ww = 1, wh = 1;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_GetWindowSize(window, &ww, &wh);
            sx = static_cast<float>(w) / std::max(1, ww);
            sy = static_cast<float>(h) / std::max(1, wh);
        };

        while (running) {
            int w = 0, h = 0;
            float sx = 1, sy = 1;
            outputSize(w, h, sx, sy);
            input.SetScreen(w, h);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.CancelAll();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, e.button.x * sx, e.button.y * sy);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.state & SDL_BUTTON_LMASK) input.PointerMove(0, e.motion.x * sx, e.motion.y * sy);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, e.button.x * sx, e.button.y * sy);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const int id = 1 + static_cast<int>(e.tfinger.fingerId % 15);
                    const float x = e.tfinger.x * w, y = e.tfinger.y * h;
                    if (e.type == SDL_FINGERDOWN) input.PointerDown(id, x, y);
                    else if (e.type == SDL_FINGERMOTION) input.PointerMove(id, x, y);
                    else input.PointerUp(id, x, y);
                    break;
                }
                case SDL_TEXTINPUT:
                    if (auto* field = engine::ui::UiSystem::Instance().FocusedInput()) field->Type(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (auto* field = engine::ui::UiSystem::Instance().FocusedInput()) {
                        if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
                        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE) field->EndEdit();
                        break;
                    }
                    if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat && !(onBack && onBack())) running = false;
                    if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) shot = true;
                    break;
                default: break;
                }
            }
            if (!running) break;

            if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) {
                // Minimised: no game time passes and the sound holds until the window is back.
                if (sound && Mixer()) Mixer()->Suspend(true);
                input.CancelAll();
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            if (sound && Mixer()) Mixer()->Suspend(false);

            const Uint8* keys = SDL_GetKeyboardState(nullptr);
            if (engine::ui::UiSystem::Instance().FocusedInput()) input.SetKeys(false, false, false, false);
            else
                input.SetKeys(keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT],
                              keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP], keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]);

            const auto now = Clock::now();
            // A stall (a debugger, a dragged window) must not turn into a burst of catch-up steps.
            const float dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
            last = now;
            input.Apply();
            engine.Step(dt);

            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            scene->Draw(&input.Stick());
            if (shot) {
                shot = false;
                std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
                std::string error;
                auto file = engine::Platform::ProfileFolder() / ScreenshotName();
                if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0 &&
                    PngWriter::Write(file, w, h, pixels.data(), w, &error))
                    out << "brumalo: screenshot saved to " << file.string() << std::endl;
                else
                    err << "brumalo: screenshot failed: " << (error.empty() ? SDL_GetError() : error) << std::endl;
            }
            busySeconds += std::chrono::duration<double>(Clock::now() - now).count();
            SDL_RenderPresent(renderer);
            ++frames;

            if (!vsync) {
                // No vsync here: hold the frame rate the platform asks for (60 by default).
                const int fps = engine::Platform::TargetFrameRate() > 0 ? engine::Platform::TargetFrameRate() : 60;
                const auto next = now + std::chrono::duration<double>(1.0 / fps);
                const auto left = std::chrono::duration<double>(next - Clock::now()).count();
                if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
            }
            if (options.seconds > 0 && std::chrono::duration<float>(Clock::now() - start).count() >= options.seconds)
                running = false;
        }

        if (options.fpsReport) {
            const double total = std::chrono::duration<double>(Clock::now() - start).count();
            const double busy = frames > 0 ? busySeconds / frames * 1000 : 0;
            out << fmt::format("fps={:.1f} frames={} seconds={:.2f} busy_ms={:.2f} renderer={} vsync={}\n",
                               total > 0 ? frames / total : 0.0, frames, total, busy, info.name ? info.name : "?",
                               vsync ? "yes" : "no");
        }
        // The mixer goes before SDL's audio does.
        engine::AudioPlayer::Instance().SetBackend(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Code(ExitCode::Ok);
}

}  // namespace frontend
