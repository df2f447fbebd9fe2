#pragma once
// Frame and game clocks. Game time = real time x timeScale; real time advances by the frame time
// handed to Engine::Step, so nothing here reads the wall clock. The clocks are the current
// engine's: every engine starts at zero.
#include <cstdint>

namespace engine {

// The engine's clocks; read and written through Time.
struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    double gameTime = 0;
    double fixedTime = 0;
    double realTime = 0;
    int64_t frames = 0;
    bool inFixed = false;
};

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
    static void BeginFrame(float frameTime);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
