#pragma once
// An ads source for the callers' tests: a rewarded video is ready (or not, as set), and a show
// waits for the test to end it, watched to the end (Finish) or closed early (Skip).
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsSource.h"

class ScriptedRewardSource : public Tesk::Api::Ads::AdsSource {
public:
    bool rewardReady = true;
    std::vector<std::string> shown;   // the placements asked for

    // Puts a new one behind the facade and gives it to the test.
    static ScriptedRewardSource& Install() {
        auto made = std::make_unique<ScriptedRewardSource>();
        auto* raw = made.get();
        AdsManager::Instance()->SetSource(std::move(made));
        return *raw;
    }
    bool Showing() const { return static_cast<bool>(closed); }
    void Finish() { End(true); }
    void Skip() { End(false); }

    bool HasRewardVideo() override { return rewardReady; }
    void ShowRewardVideo(const std::string& placement, std::function<void()> e, std::function<void()> c) override {
        shown.push_back(placement);
        earned = std::move(e);
        closed = std::move(c);
    }
    bool HasInterstitial() override { return false; }
    void ShowInterstitial(const std::string&, bool, std::function<void()> c) override {
        if (c) c();
    }
    bool HasAOA() override { return false; }
    bool AoaOpenEnable() override { return false; }
    bool AoaOpenFirstInstallEnable() override { return false; }
    void ShowAOA(const std::string&, std::function<void()> c) override {
        if (c) c();
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool IsBannerOnBottom() override { return true; }
    float BannerHeight() override { return 0; }
    bool IsAdShowing() override { return Showing(); }

private:
    void End(bool watched) {
        auto e = std::move(earned);
        auto c = std::move(closed);
        earned = nullptr;
        closed = nullptr;
        if (watched && e) e();
        if (c) c();
    }
    std::function<void()> earned, closed;
};
