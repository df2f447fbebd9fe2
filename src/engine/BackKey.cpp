#include "engine/BackKey.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The frame in which the last release reads, by Time::frameCount.
struct BackKeyState {
    int64_t releasedFrame = -1;
};
BackKeyState& State() { return Engine::Instance().slots().Get<BackKeyState>(); }
}  // namespace

void BackKey::Release() {
    // Outside a step the frame to come has not begun yet: frameCount counts it once it has.
    State().releasedFrame = Time::frameCount() + (Engine::Instance().InStep() ? 0 : 1);
}

bool BackKey::WasReleased() { return State().releasedFrame == Time::frameCount(); }

}  // namespace engine
