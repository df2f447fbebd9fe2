#pragma once
// Cached wait instructions: one shared object per duration, so routines do not make a new wait
// each time they pause. The cache is the current engine's: a reference lasts as long as the engine.
#include <cstdint>

#include "engine/Routine.h"

namespace Tesk {

class Yielder {
public:
    static const engine::WaitInstruction& Wait(float seconds);          // game time
    static const engine::WaitInstruction& WaitRealtime(float seconds);  // real time
    static const engine::WaitInstruction& WaitForMiliseconds(int32_t ms) { return Wait(ms / 1000.0f); }
    static const engine::WaitInstruction& WaitForEndOfFrame();
    static const engine::WaitInstruction& WaitForFixedUpdate();
    static size_t CachedCount();                                        // both duration maps together
};

}  // namespace Tesk
