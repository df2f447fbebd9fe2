#pragma once
// The kinds of ad the simulated networks serve.
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

enum class AdKind { AppOpen, Banner, Interstitial, Rewarded, RewardedInterstitial, MRec };

constexpr std::string_view NameOf(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen: return "app-open";
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded interstitial";
        case AdKind::MRec: return "medium rectangle";
    }
    return "ad";
}

constexpr bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner && kind != AdKind::MRec; }
constexpr bool IsRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

// A network's error: code and message, as the SDKs report them.
struct AdError {
    int code = 0;
    std::string message;
};

// One impression's earnings, as the SDK reports it for revenue tracking.
struct AdRevenue {
    std::string network;       // "admob", "applovin"
    std::string adSource;      // the network that filled it
    std::string unitId;
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    double value = 0;          // in `currency`
    int64_t valueMicros = 0;   // the same in millionths
    std::string currency = "USD";
    int precision = 1;         // estimated
};

}  // namespace services
