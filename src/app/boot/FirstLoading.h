#pragma once
// The loading screen (scene 0). When made it starts its stopwatch and, after timeout + logo
// seconds (8 with the defaults), ends the wait for an app-open ad. Its routine, from the top:
//  1. load the game scene (build index nextSceneIdx) in the background, its switch held back;
//  2. the logo plays for logoDuration seconds, the loading screen's own bar following the real
//     load the while;
//  3. without an own bar, the transition mask comes up with its bar at 0;
//  4. the objects held back for after the logo are switched on;
//  5. the bar crawls at 1 / (timeout - 1) a second (0.2) from where it is, never behind the
//     real load and never past 0.9, while the load is below 90 % or an app-open ad is awaited
//     (WaitingForAOA: none loaded yet, and one would be shown at this start);
//  6. it fills to 1 in 0.1 s; the mask comes up at once with a full bar if it is not up yet;
//  7. the app-open routine goes to the executor, the scene switch is allowed, and the game scene
//     replaces this one.
// The app-open routine waits for a scene past the loading one and a frame, reports the time to
// the home scene, and adds an AOAOpenTrigger when the scene has none.
// Mend: a timeout of 1 s or less gives a crawl of 1 a second, not a division by zero or a bar
// that runs backwards. Tests: tests/scenarios/BootTest.cpp.
#include <memory>
#include <vector>

#include "app/boot/LoadingProgressBar.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneLoad.h"

namespace Tesk {

class FirstLoading : public engine::Component {
public:
    static constexpr float MaxWaitingProgress = 0.9f;
    static constexpr float FillSeconds = 0.1f;
    static constexpr double AskAOAEvery = 0.1;   // real seconds between asks whether an app-open ad is ready

    engine::Ref<LoadingProgressBar> loadingProgress;              // optional: the screen's own bar
    std::vector<engine::Ref<engine::SceneObject>> delayActiveObjects;
    int nextSceneIdx = 1;
    float logoDuration = 2;
    float timeout = 6;
    std::shared_ptr<engine::SceneLoad> asyncLoad;

    // The crawl speed for a timeout (seconds), always positive.
    static float CrawlSpeed(float timeout);
    static bool WaitingForAOA();

    void OnCreate() override;
    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Routine LoadYourAsyncScene();
    static engine::Routine OpenApp();
    void ShowOnBar(float amount);
    float Stopwatch() const;

    double startedAt = 0;   // real time of the stopwatch's start
    float lastAmount = 0;
    float v = 0;
    bool realLoadingFinished = false;
};

}  // namespace Tesk
