#pragma once
// `--record FILE`: writes this run as it is played (Recording.h has the format). Started before
// boot, it writes the start line at once (the seed, the content digest, the device's facts, the ad
// networks' settings and every entry of the saved progress), and from then on notes what enters the
// game at the step it enters: the UI's pointer events (it watches the UiSystem), the calls of
// GameInput, and the facts it reads off the game before each step when they changed since the step
// before (the joystick, the internet, the screen). During each step it notes the wall-clock
// readings (it is the run's clock, Tesk::DateTime) and the remote configuration's answer; after
// every hashEvery-th step the state hash. What the game does inside a step itself is no input.
//
// What could make a replay differ is pinned for the run: the services' one-shot jobs answer at
// once (services::Workers) and the notification service's answer is waited for in the call that
// asks for it, so both land in the same step in the replay; the rest (frame times, clock, remote
// answer) is in the file. Lives in the engine's slot; Finish writes the end line.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/UiSystem.h"
#include "frontend/replay/Recording.h"

namespace engine {
class FloatingJoystick;
}

namespace frontend {

class Recorder final : public engine::ui::PointerWatcher {
public:
    static constexpr int HashEvery = 50;

    // Starts recording the current engine's run into `file`; nullptr with `error` said when the
    // file cannot be written.
    static Recorder* Start(const std::filesystem::path& file, const std::string& mode, uint64_t seed, const std::string& scene,
                           std::string& error);
    static Recorder* Current();   // the run's recorder, or null
    // Writes the end line and stops; "" when the whole file was written, else why not.
    static std::string Finish();

    void Note(const RecordedInput& input);   // it entered the game now
    void BeforeStep(float frameTime);
    void AfterStep();
    int64_t Steps() const { return steps; }

    void OnPointer(Kind kind, int pointerId, engine::Vector2 screenPoint) override;

    Recorder(const std::filesystem::path& file, RecordingStart start);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

private:
    struct Stick {
        bool held = false;
        float x = 0, y = 0;
        bool operator==(const Stick&) const = default;
    };
    void NoteChangedFacts();
    engine::FloatingJoystick* Joystick();
    void Write(const std::string& line);

    std::filesystem::path file;
    std::ofstream out;
    std::string writeError;
    RecordingStart start;
    RecordedStep pending;          // what the next step notes
    int64_t steps = 0;
    std::optional<float> lastDt;
    ScreenFacts screen;
    bool online = true;
    engine::Ref<engine::FloatingJoystick> joystick;
    Stick stick;                   // as the game left it after the last step
    bool remoteNoted = false;
};

}  // namespace frontend
