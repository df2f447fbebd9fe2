#pragma once
// Why a run must end after a frame: authored content found broken while playing (a template or a
// look a hook loaded; ExitCode::Data), or progress that cannot be saved (ExitCode::Unsaved). The
// window plays on while it cannot save (its notice says so) and stops only for the first.
#include <optional>
#include <string>

#include "frontend/ExitCode.h"

namespace frontend {

struct PlayStop {
    ExitCode code;
    std::string line;   // what to say, without the program's name
};

std::optional<PlayStop> BrokenContent();
std::optional<PlayStop> UnsavedProgress();
std::optional<PlayStop> StopAfterFrame();   // the first of the two

}  // namespace frontend
