/*
 * Turns two conditions kept elsewhere, broken content and a failed save, into an optional stop
 * that carries an exit code and a line to print; nullopt means play on.
 */
#include "frontend/headless/PlayStop.h"

#include "app/SaveFailureNotice.h"
#include "engine/Resources.h"

namespace frontend {

std::optional<PlayStop> BrokenContent() {
    if (const auto& broken = engine::Resources::Broken()) return PlayStop{ExitCode::Data, *broken};
    return std::nullopt;
}

std::optional<PlayStop> UnsavedProgress() {
    if (auto failure = Tesk::SaveFailureNotice::Current()) return PlayStop{ExitCode::Unsaved, Tesk::SaveFailureNotice::Line(*failure)};
    return std::nullopt;
}

std::optional<PlayStop> StopAfterFrame() {
    // Broken content is asked first, so it wins when both conditions hold.
    if (auto stop = BrokenContent()) return stop;
    return UnsavedProgress();
}

}  // namespace frontend
