/*
 * Runs the start-up steps on either side of the first scene, and measures the loading time between
 * them. BeforeScene sets up the services and restarts a stopwatch kept in the engine's slots.
 * SceneLoaded reads that stopwatch, so BeforeScene has to run first for the reported time to mean
 * anything.
 */
#include "app/BootStandIn.h"

#include <chrono>
#include <cmath>
#include <string>

#include "ads/AdsBoot.h"
#include "ads/GDPR.h"
#include "ads/RatePopup.h"
#include "analytics/Tracking.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "tesk/Excutor.h"
#include "tesk/TeskConfig.h"
#include "tesk/remote/RemoteConfig.h"

namespace Tesk {
namespace {

// When this run's loading began.
struct LoadingClock {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

float LoadingSeconds() {
    const auto elapsed = std::chrono::steady_clock::now() - engine::Engine::Instance().slots().Get<LoadingClock>().started;
    return std::chrono::duration<float>(elapsed).count();
}

// The device list is captured by value because the scheduled function can run after the caller's
// string is gone.
void TurnOnLogsForListedDevice(const std::string& devices) {
    if (devices.empty()) return;
    Excutor::Schedule(std::function<void()>([devices] {
        if (!BootStandIn::ListsDevice(devices, engine::Platform::DeviceIdentifier())) return;
        // The desktop's log viewer is the console: its debug lines are shown from now on.
        engine::Log::SetConsoleEnabled(true, true);
        engine::Log::Debug("Turn on full log for this device");
        TeskConfig::LogEnable = true;
    }));
}

}  // namespace

// Compares one entry at a time, whole and case-sensitive. With "a1,b2" and device "b2", the first
// pass compares "a1", removes three characters and then compares "b2". Without a comma, substr
// takes the whole remainder, which is the last entry. A device "b" is not found, since part of an
// entry is no match.
bool BootStandIn::ListsDevice(std::string_view devices, std::string_view device) {
    while (true) {
        const auto comma = devices.find(',');
        if (devices.substr(0, comma) == device) return true;
        if (comma == std::string_view::npos) return false;
        devices.remove_prefix(comma + 1);
    }
}

void BootStandIn::BeforeScene() {
    auto* tracking = Tracking::Instance();
    tracking->LogEvent("open_app", Tracking::Service::AllExceptAppsFlyerAndFacebook);
    Excutor::Instance()->Preload();
    auto* config = RemoteConfig::Instance();
    config->Preload();
    GDPR::RegisterRemoteSwitches(*config);   // the consent gate's, until the first scene holds one
    Api::Ads::AdsBoot::Install();             // the ads policy registers its switches as it is made
    config->GetStringAsync("debug_devices", TurnOnLogsForListedDevice);
    tracking->Preload();
    Excutor::Schedule(std::function<void()>([] { RatePopup::Instance()->Preload(); }), RatePromptDelay);
    // Assigning a fresh LoadingClock sets its start to now, so the set-up above is not counted as
    // loading time.
    engine::Engine::Instance().slots().Get<LoadingClock>() = {};
    tracking->LogLoadingStart();
}

void BootStandIn::SceneLoaded() {
    auto* tracking = Tracking::Instance();
    // Read once, so both loading events below report the same duration.
    const float seconds = LoadingSeconds();
    tracking->LogLoadingAsyncEnd(seconds, 100);
    tracking->LogLoadingEnd(seconds);
    tracking->StartTimer();
    tracking->StopTimer();
    tracking->LogEnterHomeScene(tracking->TimerSeconds());
    Api::Ads::AdsBoot::StartAppOpenAtStart();
}

}  // namespace Tesk
