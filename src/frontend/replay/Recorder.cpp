/*
 * Turns a run into the lines of a file. Start gathers the opening facts; the constructor writes
 * them and hooks the recorder to the UI's pointers and the clock. From then on inputs, clock
 * readings and changed facts collect in `pending`, which AfterStep numbers, writes and empties, so
 * what arrives between two steps belongs to the later one. The first write error is kept in
 * writeError, silences later writes and comes out of Finish.
 */
#include "frontend/replay/Recorder.h"

#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "frontend/headless/StateHash.h"
#include "frontend/replay/ContentDigest.h"
#include "services/AdNetworkSettings.h"
#include "services/DesktopNotifications.h"
#include "services/FirebaseMessaging.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/Workers.h"
#include "tesk/DateTime.h"

namespace frontend {

namespace {

// Found by its type among the engine's slots. A slot whose pointer is null, as after Finish,
// counts as no recorder.
struct RecorderSlot {
    std::unique_ptr<Recorder> recorder;
};

// Every entry of the saved progress as it is stored (keys and values enciphered as they are).
std::vector<SavedEntry> CopyOfProfile() {
    auto& store = engine::Prefs::Current();
    std::vector<SavedEntry> entries;
    for (const auto& key : store.Keys()) {
        SavedEntry e;
        e.key = key;
        e.kind = store.KindOf(key);
        // The kind decides which value field is filled. A key of another kind is skipped rather
        // than stored without a value.
        if (e.kind == engine::Prefs::Kind::Int) e.number = store.GetInt(key);
        else if (e.kind == engine::Prefs::Kind::Float) e.decimal = store.GetFloat(key);
        else if (e.kind == engine::Prefs::Kind::String) e.text = store.GetString(key);
        else continue;
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

// The facts are taken before the Recorder exists, because its constructor changes how the clock
// and the services behave. A file that cannot be opened shows up in writeError, not as an
// exception, and that recorder is dropped without reaching the slot.
Recorder* Recorder::Start(const std::filesystem::path& file, const std::string& mode, uint64_t seed, const std::string& scene,
                          std::string& error) {
    RecordingStart start;
    start.seed = seed;
    start.content = ContentDigest(engine::Resources::DataFolder());
    start.scene = scene;
    start.mode = mode;
    start.hashEvery = HashEvery;
    start.deviceId = engine::Platform::DeviceIdentifier();
    start.screen = ScreenFacts::OfPlatform();
    start.online = engine::Platform::InternetReachable();
    start.focus = engine::Application::HasFocus();
    start.ads = services::AdNetworkSettings::ForThisRun();
    start.profile = CopyOfProfile();
    auto recorder = std::make_unique<Recorder>(file, std::move(start));
    if (!recorder->writeError.empty()) {
        error = recorder->writeError;
        return nullptr;
    }
    auto& slot = engine::Engine::Instance().slots().Get<RecorderSlot>();
    slot.recorder = std::move(recorder);
    return slot.recorder.get();
}

// Null without an engine, without a slot and after Finish, so callers have one test to make.
Recorder* Recorder::Current() {
    if (!engine::Engine::Exists()) return nullptr;
    auto* slot = engine::Engine::Instance().slots().Find<RecorderSlot>();
    return slot ? slot->recorder.get() : nullptr;
}

std::string Recorder::Finish() {
    auto* slot = engine::Engine::Instance().slots().Find<RecorderSlot>();
    if (!slot || !slot->recorder) return {};
    auto& r = *slot->recorder;
    r.Write(EndLine(r.steps, HashOfState()));
    r.out.close();
    // Closing writes out what is still buffered, so the stream is tested once more after it. The
    // error is copied before reset(), which destroys the object r refers to.
    if (r.writeError.empty() && !r.out) r.writeError = "cannot write " + r.file.string();
    std::string error = r.writeError;
    slot->recorder.reset();
    return error;
}

Recorder::Recorder(const std::filesystem::path& f, RecordingStart s) : file(f), start(std::move(s)) {
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        writeError = "cannot write " + file.string() + ": " + std::strerror(errno);
        return;
    }
    Write(StartLine(start));
    // These become the values to compare with, so the first step notes a change only if something
    // differs from the start line.
    screen = start.screen;
    online = start.online;
    // The recorded run repeats: what the services answer lands in the step it lands in here.
    services::Workers::AnswerAtOnce(true);
    services::DesktopNotifications::Instance().AnswerInInit();
    services::FirebaseMessaging::Instance().HoldMessages();
    engine::ui::UiSystem::Instance().WatchPointers(this);
    // A reading is kept in order and handed on unchanged. The lambda holds `this`, which is why
    // the destructor must take the clock back.
    Tesk::DateTime::SetClock([this] {
        const auto now = Tesk::DateTime::SystemUtcNow();
        pending.clock.push_back(now.Ticks());
        return now;
    });
}

Recorder::~Recorder() {
    Tesk::DateTime::SetClock({});
    engine::ui::UiSystem::Instance().WatchPointers(nullptr);
}

void Recorder::Write(const std::string& line) {
    if (!writeError.empty()) return;
    out << line << '\n';
    if (!out) writeError = "cannot write " + file.string() + ": " + std::strerror(errno);
}

// The one FloatingJoystick::SetInput and the window's PointerInput find: the scene's first.
engine::FloatingJoystick* Recorder::Joystick() {
    if (auto* j = joystick.Get()) return j;
    auto* found = engine::Engine::Instance().FindObjectOfType<engine::FloatingJoystick>(true);
    if (found) {
        joystick = found;
        stick = {};   // a new stick starts let go
    }
    return found;
}

// Compares screen, internet and stick with the last known values and queues the differences. Note
// calls it as well, so a change made before an input also stands before it in the file.
void Recorder::NoteChangedFacts() {
    if (const auto now = ScreenFacts::OfPlatform(); !(now == screen)) {
        screen = now;
        RecordedInput in;
        in.kind = RecordedInput::Kind::Screen;
        in.screen = now;
        pending.inputs.push_back(in);
    }
    if (const bool now = engine::Platform::InternetReachable(); now != online) {
        online = now;
        RecordedInput in;
        in.kind = RecordedInput::Kind::Online;
        in.on = now;
        pending.inputs.push_back(in);
    }
    if (auto* j = Joystick()) {
        const Stick now{j->IsHeld(), j->Horizontal(), j->Vertical()};
        if (!(now == stick)) {
            stick = now;
            RecordedInput in;
            // A stick that is not held gives Release whatever its axes say; a held one gives a new
            // entry whenever an axis has moved.
            in.kind = now.held ? RecordedInput::Kind::Stick : RecordedInput::Kind::Release;
            in.x = now.x;
            in.y = now.y;
            pending.inputs.push_back(in);
        }
    }
}

void Recorder::Note(const RecordedInput& input) {
    if (engine::Engine::Instance().InStep()) return;   // the game's own doing, which its replay does again
    NoteChangedFacts();
    pending.inputs.push_back(input);
}

void Recorder::OnPointer(Kind kind, int pointerId, engine::Vector2 p) {
    RecordedInput in;
    in.kind = kind == Kind::Down ? RecordedInput::Kind::Down
              : kind == Kind::Drag ? RecordedInput::Kind::Drag
              : kind == Kind::Up   ? RecordedInput::Kind::Up
                                   : RecordedInput::Kind::Cancel;
    in.pointer = pointerId;
    in.x = p.x;
    in.y = p.y;
    Note(in);
}

void Recorder::BeforeStep(float frameTime) {
    NoteChangedFacts();
    // The comparison is exact: steps of 0.02, 0.02 and 0.03 put a dt on the first and the third.
    if (!lastDt || *lastDt != frameTime) pending.dt = lastDt = frameTime;
}

void Recorder::AfterStep() {
    pending.step = ++steps;
    // Looked for after each step until an answer is there, so it stands in the file once, at the
    // step after which it was first seen.
    if (!remoteNoted)
        if (auto answer = services::FirebaseRemoteConfig::Instance().LastAnswer()) {
            pending.remote = std::move(answer);
            remoteNoted = true;
        }
    // steps is raised before this and so counts from 1: with hashEvery at 50 the hashes fall on
    // steps 50, 100 and so on.
    if (steps % start.hashEvery == 0) pending.hash = HashOfState();
    // A step with nothing to note gets no line, so a line has to carry its own step number.
    if (!pending.Empty()) Write(StepLine(pending));
    if (pending.hash) out.flush();   // a run killed now leaves a file that says how far it came
    pending = {};
    // What the game itself left on the stick is no input.
    if (auto* j = Joystick()) stick = {j->IsHeld(), j->Horizontal(), j->Vertical()};
}

}  // namespace frontend
