#pragma once
// One simulated ad network SDK (AdMob's or AppLovin MAX's stand-in), behaving as its vendor does:
// Initialize starts it asynchronously; Load asks for an ad of a unit and answers after the
// configured latency, filled, unfilled ("3_No fill") or failed ("0_Internal error") by draws from
// the network's own seeded sequence; Show puts a loaded ad up through the AdStage (a full-screen
// ad opens, pays, plays, may be clicked, and closes, rewarding only when it played to its end; a
// banner shows until hidden) and consumes it. Every callback may arrive on a worker thread
// (`thread=worker`): the caller must hand it to its main-thread executor before touching state.
//
// Time is the engine's real clock, read by Pump() (called once per frame by the ads facade), so
// headless runs, which advance that clock by the frame time, repeat exactly. The draws are the
// network's own (seed of the run and the network's name), so ads never shift the game's draws.
// Without a stage a full-screen ad plays to its end on its own after `length` seconds.
// Tests: tests/services/SimulatedAdNetworkTest.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/AdKind.h"
#include "services/AdNetworkSettings.h"

namespace services {

class AdStage;

class SimulatedAdNetwork {
public:
    using Callback = std::function<void()>;
    using LoadDone = std::function<void(std::optional<AdError>)>;   // no error: an ad is ready
    struct ShowHandlers {
        Callback opened;
        Callback clicked;
        std::function<void(AdError)> failedToShow;   // the ad never opened; nothing else follows
        std::function<void(AdRevenue)> paid;
        Callback rewarded;                           // rewarded kinds that played to the end, before `closed`
        Callback closed;
    };
    struct Counts {
        int loads = 0, filled = 0, unfilled = 0, failed = 0, shown = 0, completed = 0, closedEarly = 0, clicks = 0;
    };

    SimulatedAdNetwork(std::string name, const AdNetworkSettings& settings, uint64_t seed, AdStage* const& stage);

    const std::string& Name() const { return name; }
    void Initialize(Callback done);   // `done` once, after `start` seconds
    bool Initialized() const { return initialized; }
    void Load(const std::string& unitId, AdKind kind, LoadDone done);
    bool IsReady(const std::string& unitId) const;
    void Discard(const std::string& unitId);   // drops the loaded ad, if any
    void Show(const std::string& unitId, const std::string& placement, ShowHandlers handlers);
    void HideBanner(const std::string& unitId);

    // `callback` after `seconds`, delivered the way this network's callbacks are (the consent
    // and review services behind a network answer this way).
    void Later(double seconds, Callback callback);
    void Deliver(const Callback& callback) const;   // on a worker thread of its own when set so
    double StartSeconds() const { return settings.start; }

    // Runs what is due by `now` (engine real seconds), earliest first, in the order asked.
    void Pump(double now);
    bool Busy() const { return !due.empty(); }
    const Counts& Tally() const { return counts; }
    const std::vector<AdRevenue>& Revenue() const { return revenue; }

private:
    struct Due {
        double at;
        uint64_t order;
        Callback work;
    };
    struct Loaded {
        AdKind kind;
    };
    void After(double seconds, Callback work);
    double Draw();                                    // 0..1
    AdRevenue Earned(const std::string& unitId, AdKind kind, const std::string& placement) const;
    void PlayFullScreen(const std::string& unitId, AdKind kind, const std::string& placement, ShowHandlers handlers);

    std::string name;
    const AdNetworkSettings& settings;
    AdStage* const& stage;
    std::mt19937_64 draws;
    double now = 0;
    uint64_t nextOrder = 0;
    bool initialized = false;
    std::vector<Due> due;
    std::map<std::string, Loaded> loaded;   // by unit id
    Counts counts;
    std::vector<AdRevenue> revenue;
};

}  // namespace services
