#pragma once
// Stand-in for the ByteBrew SDK. InitializeByteBrew() starts it on a worker thread; after the
// latency IsByteBrewInitialized() answers true (it never does when scripted to fail), which the
// game polls once a frame, as it would the vendor's flag. Once initialised, custom events, user
// attributes, tracked ad events and progression events are delivered to the AnalyticsStore
// (backend "bytebrew"); calls made before that are ignored, as the SDK ignores them.
// Parameters are text, as ByteBrew takes them. WaitForInitialization() lets a caller that is about
// to end give a start in flight a bounded moment to finish.
#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Workers.h"

namespace services {

class ByteBrew {
public:
    static constexpr std::string_view Backend = "bytebrew";
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    enum class ProgressionStatus { Started, Completed, Failed };

    static ByteBrew& Instance();   // the current engine's

    void InitializeByteBrew();
    bool IsByteBrewInitialized() const { return initialised.load(); }
    // Waits up to `seconds` of real time for a start in flight; answers whether the SDK is
    // initialised (at once when it is, or when no start is under way).
    bool WaitForInitialization(double seconds) const;

    void NewCustomEvent(std::string_view name);
    void NewCustomEvent(std::string_view name, std::string_view value);
    void NewCustomEvent(std::string_view name, float value);
    void NewCustomEvent(std::string_view name, const Parameters& parameters);
    void SetCustomUserDataAttribute(std::string_view key, std::string_view value);
    void TrackAdEvent(std::string_view adType, std::string_view provider, std::string_view adUnit, double revenue);
    void NewProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage,
                             std::string_view value = {});

    // Control surface for tests.
    void SetLatency(double seconds) { latency = seconds; }
    void SetInitialisationFails(bool fails) { failing = fails; }

    void Shutdown() { workers.StopAll(); }
    void TearDown() { Shutdown(); }

private:
    std::atomic<bool> initialised{false};
    std::atomic<bool> starting{false};   // the start job runs
    bool started = false;
    double latency = 0.05;
    bool failing = false;
    Workers workers;
};

}  // namespace services
