#include "frontend/desktop/DesktopApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ExitCode.h"
#include "frontend/desktop/MixerAudio.h"
#include "frontend/desktop/PngFile.h"
#include "frontend/desktop/PointerInput.h"
#include "frontend/desktop/SceneRenderer.h"
#include "frontend/desktop/ScreenShake.h"
#include "frontend/desktop/WindowSurface.h"
#include "frontend/headless/AdWatcher.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/sim/Autopilot.h"
#include "frontend/headless/PlayStop.h"
#include "frontend/replay/GameInput.h"
#include "frontend/replay/Recorder.h"
#include "game/ui/PlayButton.h"
#include "game/player/PlayerInputCtrl.h"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A new file in `folder` named after the time; a second shot within the same second gets a number.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    auto file = folder / fmt::format("screenshot-{}.png", stamp);
    // Counting starts at 2, so the second shot of a second ends in "-2".
    for (int n = 2; std::filesystem::exists(file); ++n) file = folder / fmt::format("screenshot-{}-{}.png", stamp, n);
    return file;
}

// Owners of what SDL hands out. Declared in this order in Run, they are released in reverse:
// the sound back end, the renderer, the GL context, the window, SDL itself.
struct SdlQuit {
    // SDL_Quit also ends the video and event subsystems that OpenDisplay started.
    ~SdlQuit() { SDL_Quit(); }
};
struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowOwner = std::unique_ptr<SDL_Window, SdlDestroy>;

// The mixer as the engine's audio back end while it lives; it goes before SDL's audio does.
class SoundOutput {
public:
    SoundOutput() {
        auto audio = MixerAudio::Open(MixerAudio::KnownClips());
        // Without a mixer the game runs on with the back end the player already had, and `open`
        // stays false so that nothing is taken away later.
        if (!audio) return;
        engine::AudioPlayer::Instance().SetBackend(std::move(audio));
        open = true;
    }
    ~SoundOutput() {
        if (open) engine::AudioPlayer::Instance().SetBackend(nullptr);
    }
    // A copy's destructor would remove the back end while the original still counts on it.
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Minimised, the sound holds until the window is back.
    void Hold(bool hold) {
        if (!open) return;
        // The cast asks whether the current back end is still the mixer, since the player holds it
        // by its base type.
        if (auto* mixer = dynamic_cast<MixerAudio*>(&engine::AudioPlayer::Instance().Backend())) mixer->Suspend(hold);
    }

private:
    bool open = false;
};

// The desktop's haptics back end, installed when the window opens (the engine owns it).
ScreenShake* ScreenShakeInstalled() {
    auto owned = std::make_unique<ScreenShake>();
    ScreenShake* shake = owned.get();
    engine::Haptics::Instance().SetBackend(std::move(owned));
    return shake;
}

// One run of the window: events, the held keys, a step of the game, a drawn frame, the pacing.
class WindowLoop {
public:
    WindowLoop(const DesktopOptions& options, SDL_Window* window, WindowSurface& surface, SceneRenderer& scene,
               SoundOutput& sound, std::ostream& out, std::ostream& err)
        : options(options), window(window), surface(surface), scene(scene), sound(sound), out(out), err(err),
          vsync(surface.Vsync()), rendererName(surface.Name() + ", " + std::to_string(surface.Samples()) + "x MSAA") {}

    void Run() {
        start = last = Clock::now();
        while (running) {
            MeasureOutput();
            PollEvents();
            if (!running) break;
            if (WaitWhileMinimised()) continue;
            ReadHeldKeys();
            const auto frameStart = Clock::now();
            StepGame(frameStart);
            if ((stop = BrokenContent())) break;
            DrawFrame();
            const auto drawn = Clock::now();
            busySeconds += std::chrono::duration<double>(drawn - frameStart).count();
            surface.Present();
            presentSeconds += std::chrono::duration<double>(Clock::now() - drawn).count();
            ++frames;
            HoldFrameRate(frameStart);
            if (options.seconds > 0 && Elapsed() >= options.seconds) running = false;
        }
    }

    std::optional<PlayStop> stop;   // broken content met while playing ends the window
    // The start is one change of the progress: a first start's seeding, what the scene restores and
    // the points it shows are saved together, once boot has faded into the inn.
    std::unique_ptr<engine::Prefs::Transaction> bootChange;

    // Frames per second, the time each frame kept the main thread busy stepping and drawing, and
    // the time presenting it took (the driver finishing the picture and showing it).
    std::string Report() const {
        const double total = Elapsed();
        const double busy = frames > 0 ? busySeconds / frames * 1000 : 0;
        const double present = frames > 0 ? presentSeconds / frames * 1000 : 0;
        return fmt::format("fps={:.1f} frames={} seconds={:.2f} busy_ms={:.2f} present_ms={:.2f} renderer=\"{}\" vsync={}\n",
                           total > 0 ? frames / total : 0.0, frames, total, busy, present, rendererName, vsync ? "yes" : "no");
    }

private:
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

    // Drawing pixels against window points: they differ on high-density displays.
    void MeasureOutput() {
        int ww = 1, wh = 1;
        width = surface.Width();
        height = surface.Height();
        SDL_GetWindowSize(window, &ww, &wh);
        scaleX = static_cast<float>(width) / std::max(1, ww);
        scaleY = static_cast<float>(height) / std::max(1, wh);
        input.SetScreen(width, height);
    }

    void PollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.CancelAll();
                TellFocus();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, e.button.x * scaleX, e.button.y * scaleY);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK) input.PointerMove(0, e.motion.x * scaleX, e.motion.y * scaleY);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, e.button.x * scaleX, e.button.y * scaleY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(e.tfinger, e.type); break;
            case SDL_TEXTINPUT:
                if (engine::ui::UiSystem::Instance().FocusedInput()) GameInput::Type(e.text.text);
                break;
            case SDL_KEYDOWN: OnKey(e.key); break;
            case SDL_KEYUP: OnKeyUp(e.key); break;
            default: break;
            }
        }
    }

    void OnFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        // Fingers start at 1 to stay apart from the mouse's 0: finger id 17 becomes 1 + 2 = 3.
        const int id = 1 + static_cast<int>(finger.fingerId % 15);
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawing size directly, without scaleX and scaleY.
        const float x = finger.x * width, y = finger.y * height;
        if (type == SDL_FINGERDOWN) input.PointerDown(id, x, y);
        else if (type == SDL_FINGERMOTION) input.PointerMove(id, x, y);
        else input.PointerUp(id, x, y);
    }

    // The game is in front while the window has the input focus and is not minimised (nor sent away
    // with F5); going to the background and back is one event for the notifications, analytics
    // (engine::Application's listeners) and the ads' resume rules.
    void TellFocus() {
        const Uint32 flags = SDL_GetWindowFlags(window);
        const bool front = (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0 && !inBackground;
        GameInput::Foreground(front);
    }

    static bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

    // A focused text field takes the keys; otherwise F3 and F12 act once a press, and a back key
    // pressed here goes back when it comes up, as a phone's does.
    void OnKey(const SDL_KeyboardEvent& key) {
        if (engine::ui::UiSystem::Instance().FocusedInput()) {
            if (key.keysym.sym == SDLK_BACKSPACE) GameInput::Erase();
            else if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_ESCAPE) GameInput::Enter();
            return;
        }
        if (key.repeat) return;
        if (IsBackKey(key.keysym.sym)) backHeld = true;
        switch (key.keysym.sym) {
        case SDLK_F3: scene.ShowStates(!scene.ShowingStates()); break;
        case SDLK_F12: screenshotAsked = true; break;
        case SDLK_F9: ToggleOffline(); break;
        case SDLK_F5: ToggleBackground(); break;
        case SDLK_F6: AskForTestRewardedAd(); break;
        default: break;
        }
    }

    // The device's internet as the game sees it: the watchdog freezes the game while it is off.
    void ToggleOffline() {
        const bool online = !engine::Platform::InternetReachable();
        engine::Platform::SetInternetReachable(online);
        out << "brumalo: " << (online ? "online again" : "offline (F9 to go online)") << std::endl;
    }

    // The phone's home button and the way back, for trying the resume ads where no window manager
    // minimises: a first F5 leaves, the next comes back.
    void ToggleBackground() {
        if (!AdsManager::Initialized()) return;
        inBackground = !inBackground;
        TellFocus();
        if (auto* notice = NoticeText::Instance()) notice->ShowNotice(inBackground ? "In the background (F5 to return)" : "Back", false);
    }

    // The mediation debugger's test ad: a rewarded video whose reward is only a notice.
    void AskForTestRewardedAd() { GameInput::TestRewardedAd(); }

    void OnKeyUp(const SDL_KeyboardEvent& key) {
        if (!IsBackKey(key.keysym.sym) || !backHeld) return;
        backHeld = false;
        GameInput::Back();
    }

    // Minimised: no game time passes and the sound holds until the window is back.
    bool WaitWhileMinimised() {
        const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        // Called on every pass with the current state, so the first pass after the window returns
        // also resumes the sound.
        sound.Hold(minimised);
        if (!minimised) return false;
        input.CancelAll();
        // Sleeps up to 100 ms instead of spinning. With a null event SDL leaves what arrived in
        // the queue, for PollEvents to handle on the next pass.
        SDL_WaitEventTimeout(nullptr, 100);
        // Keeps the minimised time out of the next step's dt.
        last = Clock::now();
        return true;
    }

    // SDL refreshes this key state while events are pumped, so it is read after PollEvents.
    // Scancodes name key positions, so the WASD block stays in place on other keyboard layouts.
    void ReadHeldKeys() {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        // Letters typed into a field must not also walk the player, and keys held when it took
        // focus are let go.
        if (engine::ui::UiSystem::Instance().FocusedInput()) input.SetKeys(false, false, false, false);
        else
            input.SetKeys(keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT],
                          keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP], keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]);
    }

    void StepGame(Clock::time_point now) {
        // A stall (a debugger, a dragged window) must not turn into a burst of catch-up steps.
        const float dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
        last = now;
        // What the input does (a button pressed) is saved with the frame's own changes.
        engine::Prefs::Transaction frame(engine::Prefs::Current());
        input.Apply();
        if (options.autopilot) Autopilot();
        GameInput::Step(dt);
        // Boot has faded into the inn, which waits on the home screen: the start's change is saved.
        if (bootChange && BootSequence::Ended()) bootChange.reset();
    }

    // The autopilot steers the joystick over what the pointer and keys set; made once the player is
    // there. Its hands wait a while on a panel, so that whoever watches sees what it chose from.
    static constexpr float WatchedReactTime = 2.0f;
    void Autopilot() {
        // It answers the consent form and sits through the ads as the headless runs do; the form
        // comes up during boot, which waits for the answer.
        adWatcher.Update();
        if (!playPressed) {
            if (!BootSequence::Ended()) return;   // the loading screen first
            GameInput::PressPlay();   // it plays from the home screen as a player would
            playPressed = true;
        }
        if (!autopilot) {
            auto* player = engine::Engine::Instance().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
            if (!player || !player->joystick) return;
            autopilot.emplace(*player, *player->joystick, [this](const std::string& line) { out << line << "\n"; });
            autopilot->Hands().reactTime = WatchedReactTime;
        }
        autopilot->Update();
    }

    void DrawFrame() {
        // A vibration shakes the picture for a moment (ScreenShake.h).
        int dx = 0, dy = 0;
        if (shake) shake->Offset(Clock::now(), dx, dy);
        surface.Shift(dx, dy);
        scene.Draw(&input.Stick());
        if (screenshotAsked) SaveScreenshot();
    }

    // What is drawn now, before it is presented.
    void SaveScreenshot() {
        screenshotAsked = false;
        const std::vector<uint32_t> pixels = surface.ReadPixels();
        std::string error;
        const auto file = ScreenshotFile(engine::Platform::ProfileFolder());
        if (PngFile::Write(file, width, height, pixels.data(), width, &error))
            out << "brumalo: screenshot saved to " << file.string() << std::endl;
        else
            err << "brumalo: screenshot failed: " << error << std::endl;
    }

    // Without vsync, hold the frame rate the platform asks for (60 by default).
    void HoldFrameRate(Clock::time_point frameStart) const {
        if (vsync) return;
        const int fps = engine::Platform::TargetFrameRate() > 0 ? engine::Platform::TargetFrameRate() : 60;
        const auto next = frameStart + std::chrono::duration<double>(1.0 / fps);
        const auto left = std::chrono::duration<double>(next - Clock::now()).count();
        // At 60 frames per second a pass has 16.67 ms; if 5 are used, 11.67 are left and the delay
        // is 11 whole milliseconds. A late frame does not wait.
        if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
    }

    const DesktopOptions& options;
    SDL_Window* window;
    WindowSurface& surface;
    SceneRenderer& scene;
    SoundOutput& sound;
    std::ostream& out;
    std::ostream& err;

    PointerInput input;
    ScreenShake* shake = ScreenShakeInstalled();
    std::optional<frontend::Autopilot> autopilot;
    AdWatcher adWatcher;
    bool vsync = false;
    std::string rendererName;
    int width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
    bool running = true, screenshotAsked = false, backHeld = false, playPressed = false, inBackground = false;
    Clock::time_point start, last;
    double busySeconds = 0, presentSeconds = 0;
    int64_t frames = 0;
};

}  // namespace

bool DesktopApp::OpenDisplay(std::string& reason) {
    // Asked before SDL, so that a session without a display gets a plain reason. SDL_VIDEODRIVER
    // counts too, since it can name a driver that needs no display.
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
    SdlQuit sdl;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Multisampled where the display has such a framebuffer, else plain.
    WindowOwner window;
    std::unique_ptr<WindowSurface> surface;
    std::string noGl;
    for (bool multisampled : {true, false}) {
        WindowSurface::Prepare(multisampled);
        window.reset(SDL_CreateWindow("Brumalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL));
        if (!window) {
            noGl = std::string("cannot open an OpenGL ES 3 window: ") + SDL_GetError();
            continue;
        }
        try {
            surface = std::make_unique<WindowSurface>(window.get());
            break;
        } catch (const GlUnavailable& e) {
            noGl = e.what();
            window.reset();
        }
    }
    if (!surface) {
        err << "brumalo: " << noGl << "\n";
        return Code(ExitCode::NoGl);
    }
    std::unique_ptr<SceneRenderer> scene;
    try {
        scene = std::make_unique<SceneRenderer>(*surface);
    } catch (const GlUnavailable& e) {
        err << "brumalo: OpenGL ES 3 cannot draw here: " << e.what() << "\n";
        return Code(ExitCode::NoGl);
    } catch (const std::exception& e) {
        err << "brumalo: " << e.what() << "\n";
        return Code(ExitCode::Window);
    }
    SoundOutput sound;

    // The screen's shape before the scene is built, so that its screens lay out for it from the start.
    const int outputWidth = surface->Width(), outputHeight = surface->Height();
    options.insets.ApplyTo(outputWidth, outputHeight);
    scene->SetInsets(options.insets);
    if (float dpi = 0; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        engine::Platform::SetScreenDpi(dpi);

    if (options.offline) engine::Platform::SetInternetReachable(false);
    if (!options.record.empty()) {
        std::string why;
        if (!Recorder::Start(options.record, "window", options.seed, options.scene, why)) {
            err << "brumalo: --record: " << why << "\n";
            return Code(ExitCode::Output);
        }
    }
    auto bootChange = std::make_unique<engine::Prefs::Transaction>(engine::Prefs::Current());
    BootSequence::Begin(options.scene, options.seed);
    WindowLoop loop(options, window.get(), *surface, *scene, sound, out, err);
    loop.bootChange = std::move(bootChange);
    if (!(loop.stop = BrokenContent())) loop.Run();
    if (options.fpsReport) out << loop.Report();
    if (auto why = Recorder::Finish(); !why.empty()) {
        if (loop.stop) err << "brumalo: --record: " << why << "\n";
        else loop.stop = PlayStop{ExitCode::Output, "--record: " + why};
    }
    // The notice was on screen while it lasted; what still cannot be saved is said on leaving.
    engine::Prefs::Current().SaveNow();
    if (!loop.stop) loop.stop = UnsavedProgress();
    if (loop.stop) {
        err << "brumalo: " << loop.stop->line << "\n";
        return Code(loop.stop->code);
    }
    return Code(ExitCode::Ok);
}

}  // namespace frontend
