#pragma once
// What the simulated ad networks and their consent and review services need from whoever puts
// things on screen: the ads layer draws full-screen ads, the banner and the two dialogs in the
// UI (the window draws that UI; headless runs keep it as data that tests and the autopilot tap).
// Every call comes on the main thread, and so must every answer.
#include <functional>
#include <string>

#include "services/AdKind.h"

namespace services {

class AdStage {
public:
    virtual ~AdStage() = default;

    struct FullScreen {
        std::string network;     // "admob", "applovin"
        std::string unitId;
        std::string placement;
        AdKind kind = AdKind::Interstitial;
        double seconds = 5;      // how long it plays
    };
    // Puts the ad up; `clicked` on every tap on the ad itself, `ended(completed)` once when it is
    // closed, completed when it played to its end.
    virtual void ShowFullScreen(const FullScreen& ad, std::function<void()> clicked, std::function<void(bool completed)> ended) = 0;
    // The banner of `network`, at the bottom edge (else the top), `height` canvas-independent
    // points tall; `clicked` on a tap on it.
    virtual void ShowBanner(const std::string& network, const std::string& unitId, bool bottom, float height,
                            std::function<void()> clicked) = 0;
    virtual void HideBanner(const std::string& network) = 0;
    // The consent form: `answered(accepted)` once.
    virtual void ShowConsentForm(std::function<void(bool accepted)> answered) = 0;
    // What the store's review sheet would do; `done` once it is dismissed.
    virtual void ShowReview(std::function<void()> done) = 0;
};

}  // namespace services
