/*
 * Hands out shared wait instructions by reference, creating each timed one on the first request
 * for its duration. Scaled and real-time waits sit in separate maps, so equal durations never mix.
 */
#include "tesk/Yielder.h"

#include <unordered_map>

#include "engine/Engine.h"

namespace Tesk {
namespace {
// The engine's shared waits, by duration.
struct Cache {
    std::unordered_map<float, engine::WaitInstruction> waitForSeconds;
    std::unordered_map<float, engine::WaitInstruction> waitForSecondsRealtime;
    Cache() {
        waitForSeconds.reserve(10);
        waitForSecondsRealtime.reserve(10);
    }
};
// The maps live in the current engine's slots, so a new engine starts with its own cache.
Cache& C() { return engine::Engine::Instance().slots().Get<Cache>(); }
}  // namespace

const engine::WaitInstruction& Yielder::Wait(float seconds) {
    auto& map = C().waitForSeconds;
    auto it = map.find(seconds);
    // References to unordered_map elements survive rehashing, so waits handed out earlier stay
    // valid as the map grows.
    if (it == map.end()) it = map.emplace(seconds, engine::Wait(seconds)).first;
    return it->second;
}

const engine::WaitInstruction& Yielder::WaitRealtime(float seconds) {
    auto& map = C().waitForSecondsRealtime;
    auto it = map.find(seconds);
    if (it == map.end()) it = map.emplace(seconds, engine::WaitRealtime(seconds)).first;
    return it->second;
}

const engine::WaitInstruction& Yielder::WaitForEndOfFrame() {
    // Needs no duration key, so one static serves every engine and CachedCount leaves it out.
    static const engine::WaitInstruction wait = engine::EndOfFrame();
    return wait;
}

const engine::WaitInstruction& Yielder::WaitForFixedUpdate() {
    static const engine::WaitInstruction wait = engine::FixedStep();
    return wait;
}

size_t Yielder::CachedCount() { return C().waitForSeconds.size() + C().waitForSecondsRealtime.size(); }

}  // namespace Tesk
