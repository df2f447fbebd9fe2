/*
 * Loads the next scene behind a progress bar and reports the loading times to analytics. OnCreate
 * starts the clock and the limit on waiting for an app-open ad; OnStart runs LoadYourAsyncScene,
 * which crawls the bar until the scene is loaded and the ad wait is over, fills it, covers the
 * screen with the mask and lets the scene in. OpenApp then carries on in the new scene. The bar is
 * loadingProgress when set, otherwise the Transition mask's.
 */
#include "app/boot/FirstLoading.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "analytics/Tracking.h"
#include "app/UserData.h"
#include "app/boot/AOAOpenTrigger.h"
#include "app/boot/Transition.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneList.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tesk/Excutor.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(FirstLoading);

// Share of the bar added per second: a timeout of 6 gives 1 / 5 = 0.2, a full bar in 5 s. At a
// timeout of 1 or less the speed is 1, a full bar in one second.
float FirstLoading::CrawlSpeed(float timeout) {
    // Before, 1 / (timeout - 1) divided by zero at 1 and ran backwards below it.
    const float crawl = timeout - 1;
    return crawl > 0 ? 1 / crawl : 1;
}

// True only while an ad is allowed at this start but not loaded yet; a loaded ad, a switch that is
// off or no manager ends the wait.
bool FirstLoading::WaitingForAOA() {
    auto* ads = AdsManager::Instance();
    if (!ads || ads->HasAOA()) return false;
    return UserData::FirstInstall() ? ads->AoaOpenFirstInstallEnable() : ads->AoaOpenEnable();
}

void FirstLoading::OnCreate() {
    startedAt = engine::Time::realtimeSinceStartup();
    // Setting timeout to 0 is what ends the ad wait in the loading loop; the scene load itself has
    // no time limit. The logo's time is added because that loop starts only after the logo.
    if (timeout > 0) Invoke("EndAOAWait", timeout + logoDuration, [this] { timeout = 0; });
}

void FirstLoading::OnStart() {
    Tracking::Instance()->LogLoadingStart();
    StartRoutine(LoadYourAsyncScene());
}

float FirstLoading::Stopwatch() const { return static_cast<float>(engine::Time::realtimeSinceStartup() - startedAt); }

// Caps the bar at MaxWaitingProgress however far the crawl has run; the last stretch is left to
// the fill step after the loop.
void FirstLoading::ShowOnBar(float amount) {
    const float shown = std::clamp(amount, 0.0f, MaxWaitingProgress);
    if (loadingProgress) loadingProgress->SetProgress(shown, true);
    else if (auto* mask = Transition::Instance()) mask->ShowProgress(shown, true);
}

engine::Routine FirstLoading::LoadYourAsyncScene() {
    asyncLoad = engine::SceneFile::LoadSceneAsync(engine::SceneList::NameAt(nextSceneIdx));
    if (logoDuration > 0) {
        const double logoEnds = engine::Time::time() + logoDuration;
        while (engine::Time::time() < logoEnds) {
            if (loadingProgress && loadingProgress->gameObject().activeInHierarchy()) ShowOnBar(asyncLoad->progress());
            co_await engine::NextFrame();
        }
    }
    if (!loadingProgress)
        if (auto* mask = Transition::Instance()) {
            mask->ShowProgress(0, true);
            mask->FadeIn({}, {}, 0, 1, Transition::FadeDuration);
        }
    for (auto& object : delayActiveObjects)
        if (object) object->SetActive(true);

    // The crawl goes on from where the bar stands after the logo, so it does not jump back.
    lastAmount = loadingProgress ? loadingProgress->CurrentProgress() : 0;
    realLoadingFinished = false;
    v = CrawlSpeed(timeout);
    // Asking whether an app-open ad is ready may start a load, so it is asked a few times a second
    // (AskAOAEvery), not every frame.
    bool waitingAOA = WaitingForAOA();
    double nextAsk = engine::Time::realtimeSinceStartup() + AskAOAEvery;
    while (asyncLoad->progress() < MaxWaitingProgress || (timeout > 0 && waitingAOA)) {
        // The bar moves by time but never lags behind the real load: at 0.2 per second a 0.1 s
        // frame takes 0.30 to 0.32, and a load already at 0.5 lifts it to 0.5. The sum may pass 1,
        // hence the limit in the reported percentage.
        lastAmount += v * engine::Time::deltaTime();
        lastAmount = std::max(lastAmount, asyncLoad->progress());
        ShowOnBar(lastAmount);
        // Reached when the load is done but the ad is still awaited; the flag keeps the report to
        // one.
        if (!realLoadingFinished && asyncLoad->progress() >= MaxWaitingProgress) {
            realLoadingFinished = true;
            Tracking::Instance()->LogLoadingAsyncEnd(Stopwatch(), static_cast<int>(std::round(std::min(lastAmount, 1.0f) * 100)));
        }
        co_await engine::NextFrame();
        if (engine::Time::realtimeSinceStartup() >= nextAsk) {
            waitingAOA = WaitingForAOA();
            nextAsk = engine::Time::realtimeSinceStartup() + AskAOAEvery;
        }
    }
    // The load can also finish during the frame wait, or before the loop, and end it without a
    // report, so it is made here.
    if (!realLoadingFinished)
        Tracking::Instance()->LogLoadingAsyncEnd(Stopwatch(), static_cast<int>(std::round(std::min(lastAmount, 1.0f) * 100)));

    if (loadingProgress) {
        loadingProgress->DoFill(1, FillSeconds);
        co_await engine::Wait(FillSeconds);
    } else if (auto* mask = Transition::Instance()) {
        // Worked out once from what is left, so the rest takes about FillSeconds: from 0.6 the
        // speed is 0.4 / FillSeconds.
        const float speed = (1 - lastAmount) / FillSeconds;
        while (lastAmount < 1) {
            lastAmount = std::min(1.0f, lastAmount + speed * engine::Time::deltaTime());
            mask->ShowProgress(lastAmount, true);
            co_await engine::NextFrame();
        }
    }

    engine::Log::Debug(fmt::format("Loading end: waitingAOA={}, totalLoadingTime = {:.2f}", WaitingForAOA(),
                                   engine::Time::realtimeSinceStartup()));
    // A mask not yet showing is put up at full progress with no fade time before activation, so
    // that it covers the scene change and AOAOpenTrigger has something to fade.
    if (auto* mask = Transition::Instance(); mask && !mask->IsShowing()) {
        engine::Log::Debug("End with fake Transition mask with full progress");
        if (loadingProgress) loadingProgress->Hide();
        mask->ShowProgress(1, true);
        mask->FadeIn({}, {}, 0, 1, 0);
    }
    Tracking::Instance()->LogLoadingEnd(Stopwatch());
    // Run by Excutor, not as this component's own routine, as it has to continue after the scene
    // change.
    Excutor::Schedule(OpenApp());
    Tracking::Instance()->StartTimer();
    asyncLoad->allowSceneActivation = true;
    co_await engine::WaitUntil([this] { return asyncLoad->isDone(); });
    asyncLoad.reset();
}

// Waits until a scene with a build index above 0 is active, plus one frame, then stops the timer
// started just before activation. A scene without an AOAOpenTrigger gets one, since otherwise
// nothing here would fade the mask away.
engine::Routine FirstLoading::OpenApp() {
    co_await engine::WaitUntil([] { return engine::SceneList::ActiveBuildIndex() > 0; });
    co_await engine::NextFrame();
    auto* tracking = Tracking::Instance();
    tracking->StopTimer();
    tracking->LogEnterHomeScene(tracking->TimerSeconds());
    if (!engine::Engine::Instance().ActiveScene().FindObjectOfType<AOAOpenTrigger>(true)) {
        engine::Engine::Instance().ActiveScene().CreateObject("AOAOpenTrigger")->AddComponent<AOAOpenTrigger>();
        engine::Log::Debug("\x1b[35mForce add AOAOpenTrigger\x1b[0m");
    }
}

void FirstLoading::Bind(engine::FieldBinder& b) {
    b.Field("loadingProgress", loadingProgress);
    b.Field("delayActiveObjects", delayActiveObjects);
    b.Field("nextSceneIdx", nextSceneIdx);
    b.Field("logoDuration", logoDuration);
    b.Field("timeout", timeout);
}

}  // namespace Tesk
