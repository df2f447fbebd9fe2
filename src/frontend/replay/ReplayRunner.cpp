/*
 * Plays a recording step by step and compares the game's state hash wherever the recording holds
 * one. ReplayRunner::Run first refuses what cannot be replayed, then opens a temporary profile and
 * fills it, pins the outside facts, boots the scene with the recorded seed and enters the step
 * loop. That order matters, because boot may already read the profile, the device's facts or the
 * clock. The recording lists only steps with something to note, so the loop counts through all
 * steps and moves along the list when the numbers meet. AddReplayCommand connects this to the
 * command line.
 */
#include "frontend/replay/ReplayRunner.h"

#include <unistd.h>

#include <deque>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ExitCode.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/headless/PlayStop.h"
#include "frontend/headless/StateHash.h"
#include "frontend/headless/TempProfile.h"
#include "frontend/replay/ContentDigest.h"
#include "frontend/replay/GameInput.h"
#include "frontend/replay/Recording.h"
#include "services/AdNetworkSettings.h"
#include "services/DesktopNotifications.h"
#include "services/FirebaseMessaging.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/Workers.h"
#include "tesk/DateTime.h"

namespace frontend {

namespace {

// Kept in the engine's slots instead of as a local of Run, so the folder outlasts the call. The
// optional lets the slot exist before the folder is made.
struct ReplayProfile {
    std::optional<TempProfile> folder;
};

void RestoreProfile(const std::vector<SavedEntry>& entries) {
    auto& store = engine::Prefs::Current();
    // A named object, so that it spans the whole loop; an unnamed temporary would end on this line
    // and leave the writes outside it.
    engine::Prefs::Transaction all(store);
    for (const auto& e : entries) {
        if (e.kind == engine::Prefs::Kind::Int) store.SetInt(e.key, e.number);
        else if (e.kind == engine::Prefs::Kind::Float) store.SetFloat(e.key, e.decimal);
        else store.SetString(e.key, e.text);
    }
}

// The wall clock as the recorded run read it, reading after reading; past the last, the last again.
class RecordedClock {
public:
    explicit RecordedClock(const Recording& recording) {
        // All readings go into one queue, matched by their order and not by their step. With 10
        // and 20 in step 1 and 30 in step 3, the calls give 10, 20, 30 and then 30 again and
        // again.
        for (const auto& step : recording.steps) readings.insert(readings.end(), step.clock.begin(), step.clock.end());
    }
    Tesk::DateTime Next() {
        if (!readings.empty()) {
            last = readings.front();
            readings.pop_front();
        }
        // Only when the recording holds no reading at all; after the first one, last is always
        // set.
        if (!last) return Tesk::DateTime::SystemUtcNow();
        return Tesk::DateTime(*last, Tesk::DateTimeKind::Utc);
    }

private:
    std::deque<int64_t> readings;
    std::optional<int64_t> last;
};

// The input handed in again through the call it came through.
void HandIn(const RecordedInput& in) {
    using Kind = RecordedInput::Kind;
    auto& ui = engine::ui::UiSystem::Instance();
    switch (in.kind) {
    case Kind::Down: ui.PointerDown(in.pointer, {in.x, in.y}); break;
    case Kind::Drag: ui.PointerDrag(in.pointer, {in.x, in.y}); break;
    case Kind::Up: ui.PointerUp(in.pointer, {in.x, in.y}); break;
    case Kind::Cancel: ui.CancelPointer(in.pointer); break;
    case Kind::Stick:
    case Kind::Release:
        // Looked up at each input instead of kept, so it is whichever joystick exists at that
        // moment. When none is found, the input is passed over.
        if (auto* stick = engine::Engine::Instance().FindObjectOfType<engine::FloatingJoystick>(true)) {
            if (in.kind == Kind::Stick) stick->SetInput(in.x, in.y);
            else stick->Release();
        }
        break;
    case Kind::Back: GameInput::Back(); break;
    case Kind::Type: GameInput::Type(in.text); break;
    case Kind::Erase: GameInput::Erase(); break;
    case Kind::Enter: GameInput::Enter(); break;
    case Kind::Focus: GameInput::Foreground(in.on); break;
    case Kind::Online: engine::Platform::SetInternetReachable(in.on); break;
    case Kind::Screen: in.screen.ApplyToPlatform(); break;
    case Kind::Play: GameInput::PressPlay(); break;
    case Kind::TestAd: GameInput::TestRewardedAd(); break;
    }
}

// Pins what the recorded run got from outside the game, before boot asks for any of it.
void PinTheRun(const Recording& recording, RecordedClock& clock) {
    const auto& start = recording.start;
    engine::Platform::SetDeviceIdentifier(start.deviceId);
    start.screen.ApplyToPlatform();
    engine::Platform::SetInternetReachable(start.online);
    engine::Application::SetFocus(start.focus);
    services::AdNetworkSettings::ChooseForRun(start.ads);
    services::Workers::AnswerAtOnce(true);
    auto& notifications = services::DesktopNotifications::Instance();
    notifications.Record();   // a replay shows nothing on the desktop
    notifications.AnswerInInit();
    services::FirebaseMessaging::Instance().HoldMessages();
    services::ConfigDocument remote;
    remote.error = "the recorded run got no answer";
    // The last answer in the recording wins. When no step has one, the document keeps the error
    // text set above.
    for (const auto& step : recording.steps)
        if (step.remote) remote = *step.remote;
    services::FirebaseRemoteConfig::Instance().AnswerWith(remote);
    Tesk::DateTime::SetClock([&clock] { return clock.Next(); });
}

}  // namespace

int ReplayRunner::Run(std::ostream& out, std::ostream& err) {
    Recording recording;
    try {
        recording = ReadRecording(file);
    } catch (const RecordingError& e) {
        err << "brumalo replay: " << e.what() << "\n";
        return Code(ExitCode::Recording);
    }
    // Compared before anything is set up: with other content the states would drift apart, and a
    // differing hash would say nothing about the game's code.
    const auto content = ContentDigest(engine::Resources::DataFolder());
    if (content != recording.start.content) {
        err << fmt::format("brumalo replay: {} was recorded from other content ({}) than the content folder {} holds ({}); "
                           "replay it with the content it was recorded with (--data)\n",
                           file.string(), recording.start.content, engine::Resources::DataFolder().string(), content);
        return Code(ExitCode::Data);
    }

    // Removed with the engine, once every service that writes into it (analytics) has stopped.
    auto& profile = engine::Engine::Instance().slots().Get<ReplayProfile>().folder.emplace("brumalo-replay");
    // The folder is set and the store opened before RestoreProfile, which writes into whatever
    // store is current. Pinning follows, and boot comes last.
    engine::Platform::SetProfileFolder(profile.folder);
    engine::Prefs::OpenProfile(profile.folder).SetSync(engine::Prefs::Sync::Normal);
    RestoreProfile(recording.start.profile);
    RecordedClock clock(recording);
    PinTheRun(recording, clock);

    auto& engine = engine::Engine::Instance();
    BootSequence::Begin(recording.start.scene, recording.start.seed);
    // Used until a step notes a frame time. A noted one then holds for the steps after it, so a
    // steady run needs it only once.
    float dt = engine::Time::fixedDeltaTime();
    size_t next = 0, hashes = 0, inputs = 0;
    // Prints the reason if there is one and hands the stop back, so that both checks below can
    // report and test in one condition.
    auto stopped = [&](std::optional<PlayStop> stop) {
        if (stop) err << "brumalo replay: " << stop->line << "\n";
        return stop;
    };
    if (auto stop = stopped(BrokenContent())) return Code(stop->code);
    for (int64_t step = 1; step <= recording.end; ++step) {
        // With steps 1, 50 and 51 noted, next stays at the second entry from step 2 to 49 and
        // moves on at 50. This works in one pass because LineReader::Step accepts only rising
        // numbers.
        const RecordedStep* noted = next < recording.steps.size() && recording.steps[next].step == step ? &recording.steps[next++] : nullptr;
        {
            // The inner braces end this transaction with the frame, before StopAfterFrame and
            // HashOfState are called.
            engine::Prefs::Transaction frame(engine::Prefs::Current());
            if (noted) {
                if (noted->dt) dt = *noted->dt;
                // Handed in before the step runs, because a step's inputs are those that reached
                // the game ahead of it.
                for (const auto& in : noted->inputs) HandIn(in);
                inputs += noted->inputs.size();
            }
            engine.Step(dt);
        }
        if (auto stop = stopped(StopAfterFrame())) return Code(stop->code);
        // A step's own hash comes first; the end line's hash serves for the last step if that
        // noted none. With hashes at 50 and 100 and an end at 120, three comparisons are made.
        const std::string* recorded = noted && noted->hash ? &*noted->hash : step == recording.end ? &recording.endHash : nullptr;
        if (recorded) {
            ++hashes;
            if (const auto now = HashOfState(); now != *recorded) {
                // Returns to the start of the line and erases it, so that the message does not run
                // into the progress text.
                if (progress) out << "\r\033[K";
                err << fmt::format("brumalo replay: {} differs at step {} (game time {:.2f} s): state hash {} recorded, {} replayed\n",
                                   file.string(), step, engine::Time::time(), *recorded, now);
                return Code(ExitCode::Diverged);
            }
        }
        // The text has no line break, so it is flushed by hand to show up while the loop goes on.
        if (progress && step % 500 == 0) out << fmt::format("\rstep {} of {}", step, recording.end) << std::flush;
    }
    if (progress) out << "\r\033[K";
    out << fmt::format("replay: {} matched: {} steps ({:.2f} s of game time, {} mode), {} inputs, {} state hashes alike\n",
                       file.string(), recording.end, engine::Time::time(), recording.start.mode, inputs, hashes);
    return Code(ExitCode::Ok);
}

std::function<int()> AddReplayCommand(CLI::App& app) {
    // The option writes into this string during parsing, after this function has returned, so it
    // cannot be a local. The option only refers to it and the returned function owns it, so the
    // caller has to keep that function until parsing is done.
    auto file = std::make_shared<std::string>();
    auto* replay = app.add_subcommand("replay", "Play a recording (--record FILE) headless in a temporary copy of its profile and "
                                                "stop at the first step whose state hash differs; exits 9 then, 10 when the file "
                                                "cannot be read, 3 when it was recorded from other content");
    replay->add_option("FILE", *file, "The recording to play")->required()->check(CLI::ExistingFile);
    // Progress is shown only when standard output is a terminal, which keeps the control codes out
    // of files and pipes.
    return [file] { return ReplayRunner(*file, isatty(STDOUT_FILENO) != 0).Run(std::cout, std::cerr); };
}

}  // namespace frontend
