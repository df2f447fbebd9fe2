#pragma once
// `brumalo replay FILE`: plays a recording (Recording.h) headless and checks it. The file is read
// whole first (a damaged one is refused with one line naming the line and the field) and its
// content digest compared with the content folder's (other content is refused). The recorded
// profile is restored into a temporary profile folder, never the player's; the device's facts, the
// ad networks' settings, the remote configuration's answer and the wall-clock readings are pinned
// to what the recording says; then every step is played with its frame time and the inputs that
// entered before it, through the same calls (GameInput, the UI's pointer events, the joystick).
// It stops at the first step whose state hash differs from the recorded one, naming the step and
// both hashes (ExitCode::Diverged), or says that every noted hash matched.
#include <filesystem>
#include <functional>
#include <ostream>

namespace CLI {
class App;
}

namespace frontend {

class ReplayRunner {
public:
    explicit ReplayRunner(std::filesystem::path file, bool progress = false) : file(std::move(file)), progress(progress) {}
    int Run(std::ostream& out, std::ostream& err);

private:
    std::filesystem::path file;
    bool progress;
};

// Adds the `replay` subcommand; the answer runs it once the data folder is set.
std::function<int()> AddReplayCommand(CLI::App& app);

}  // namespace frontend
