#pragma once
// Frame and game clocks. Game time = real time x timeScale; real time advances by the frame time
// handed to Engine::Step, so nothing here reads the wall clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();            // game seconds of this frame (the fixed step inside fixed steps)
    static float unscaledDeltaTime();    // real seconds of this frame
    static float fixedDeltaTime();       // 0.02 by default
    static void SetFixedDeltaTime(float step);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();                // game clock (the fixed clock inside fixed steps)
    static double fixedTime();           // game time of the last fixed step
    static double unscaledTime();        // real clock since the engine started
    static double realtimeSinceStartup();
    static int64_t frameCount();         // frames completed
    static bool inFixedStep();

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float frameTime);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
