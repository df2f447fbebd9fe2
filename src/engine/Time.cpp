/*
 * Reads and advances the current engine's clocks, looked up afresh on every call. BeginFrame moves
 * the real and game clocks. BeginFixedStep and EndFixedStep bracket a fixed step, and in between
 * deltaTime and time answer with the fixed values.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {
namespace {
Clock& C() { return Engine::Instance().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float step) {
    // Zero, negative and NaN steps keep the old value.
    if (step > 0) C().fixedDelta = step;
}
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
double Time::time() { return C().inFixed ? C().fixedTime : C().gameTime; }
double Time::fixedTime() { return C().fixedTime; }
double Time::unscaledTime() { return C().realTime; }
double Time::realtimeSinceStartup() { return C().realTime; }
int64_t Time::frameCount() { return C().frames; }
bool Time::inFixedStep() { return C().inFixed; }

void Time::BeginFrame(float frameTime) {
    auto& c = C();
    c.frames++;
    c.unscaledDelta = frameTime;
    c.realTime += frameTime;
    // At scale 0.5 a 0.1 s frame adds 0.05 to gameTime and 0.1 to realTime.
    c.delta = frameTime * c.scale;
    c.gameTime += c.delta;
}

void Time::BeginFixedStep() {
    auto& c = C();
    c.fixedTime += c.fixedDelta;
    c.inFixed = true;
}

void Time::EndFixedStep() { C().inFixed = false; }

}  // namespace engine
