#pragma once
// The start of the application, before the first scene exists (the front ends call
// OnBeforeFirstScene for it and for the internet watchdog): "open_app" to analytics (all but
// AppsFlyer and Facebook), the device's identifier to the debug log, 60 frames a second and a
// screen that never sleeps, the executor, then the services in this order: remote configuration
// (and "debug_devices": a listed device turns full logging on), notifications (and push
// messages), analytics, advertising (the ads policy on the run's ad networks). The review prompt
// is made 5 s (real time) later.
// Tests: tests/scenarios/BootTest.cpp.
#include <string_view>

#include "engine/Component.h"

namespace Tesk {

class Bootstrap : public engine::Component {
public:
    bool preloadAds = true;
    bool preloadAnalytics = true;
    bool preloadInAppReview = true;
    bool preloadCloudMessaging = true;
    bool preloadRemoteConfig = true;
    bool coreLogEnable = false;   // not read

    static constexpr float ReviewPromptDelay = 5;   // real seconds

    static void OnBeforeFirstScene();
    // "debug_devices": identifiers split at commas, as they are (no trimming).
    static bool ListsDevice(std::string_view devices, std::string_view device);

    void OnCreate() override;
};

}  // namespace Tesk
