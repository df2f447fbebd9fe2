/*
 * Brings up the application's services from one component that OnBeforeFirstScene puts into the
 * active scene. OnCreate makes the calls in a fixed order, and the preload flags choose which of
 * the optional services start.
 */
#include "app/boot/Bootstrap.h"

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdsBoot.h"
#include "ads/GDPR.h"
#include "ads/RatePopup.h"
#include "analytics/Tracking.h"
#include "app/notifications/CloudMessaging.h"
#include "app/notifications/PushNotifications.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "tesk/Excutor.h"
#include "tesk/TeskConfig.h"
#include "tesk/remote/RemoteConfig.h"

namespace Tesk {

namespace {
// Receives the "debug_devices" text from remote configuration; an empty one schedules nothing. The
// text is copied into the scheduled task, because the reference may no longer be valid when that
// runs.
void TurnOnLogsForListedDevice(const std::string& devices) {
    if (devices.empty()) return;
    Excutor::Schedule(std::function<void()>([devices] {
        if (!Bootstrap::ListsDevice(devices, engine::Platform::DeviceIdentifier())) return;
        // The desktop's log viewer is the console: its debug lines are shown from now on.
        engine::Log::SetConsoleEnabled(true, true);
        engine::Log::Debug("Turn on full log for this device");
        TeskConfig::LogEnable = true;
        if (AdsManager::Initialized()) AdsManager::Instance()->SetLogEnable(true);
    }));
}
}  // namespace

void Bootstrap::OnBeforeFirstScene() {
    engine::Engine::Instance().ActiveScene().CreateObject("Bootstrap")->AddComponent<Bootstrap>();
}

bool Bootstrap::ListsDevice(std::string_view devices, std::string_view device) {
    while (true) {
        // For "a,b" the first pass compares "a" and drops two characters; the second finds no
        // comma, so substr with npos takes the whole rest, "b". In "a, b" the last entry is " b",
        // which does not match "b".
        const auto comma = devices.find(',');
        if (devices.substr(0, comma) == device) return true;
        if (comma == std::string_view::npos) return false;
        devices.remove_prefix(comma + 1);
    }
}

void Bootstrap::OnCreate() {
    Tracking::Instance()->LogEvent("open_app", Tracking::Service::AllExceptAppsFlyerAndFacebook);
    engine::Log::Debug("Device id: " + engine::Platform::DeviceIdentifier());
    TeskConfig::isAndroid = true;
    engine::Platform::SetTargetFrameRate(60);
    engine::Platform::SetKeepAwake(true);
    // Comes ahead of the services because the log check and the review prompt below are scheduled
    // on it.
    Excutor::Instance()->Preload();
    if (preloadRemoteConfig) {
        auto* config = RemoteConfig::Instance();
        config->Preload();
        GDPR::RegisterRemoteSwitches(*config);   // the consent gate's, until the first scene holds one
        config->GetStringAsync("debug_devices", TurnOnLogsForListedDevice);
    }
    PushNotifications::Instance()->Preload();
    if (preloadCloudMessaging) Api::TeskFirebase::CloudMessaging::Instance()->Preload();
    if (preloadAnalytics) Tracking::Instance()->Preload();
    if (preloadAds) {
        Api::Ads::AdsBoot::Install();   // the ads policy on the run's ad networks; it registers its switches
        AdsManager::Instance()->Preload();
    }
    // The task captures nothing, so it does not depend on this component still existing when the
    // delay ends.
    if (preloadInAppReview)
        Excutor::Schedule(std::function<void()>([] { RatePopup::Instance()->Preload(); }), ReviewPromptDelay);
}

}  // namespace Tesk
