/*
 * Keeps a queue of timed work that Pump runs by the clock it is given, and builds loading, showing
 * and revenue on it. Load queues its outcome, and a filled ad sits in a map by unit until Show or
 * Discard takes it out, though a banner stays after showing. Deliver decides on which thread the
 * callbacks run. Nothing queued happens until Pump is called.
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "services/AdStage.h"

namespace services {
namespace {

uint64_t Mix(uint64_t x) {   // splitmix64's finaliser: spreads the seed and the name apart
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t NameHash(const std::string& name) {   // FNV-1a: the same on every platform
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// The hash reads this->name because the parameter has been moved from by then; this relies on name
// being declared before draws.
SimulatedAdNetwork::SimulatedAdNetwork(std::string name, const AdNetworkSettings& settings, uint64_t seed, AdStage* const& stage)
    : name(std::move(name)), settings(settings), stage(stage), draws(Mix(seed ^ NameHash(this->name))) {}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The result
// is at least 0 and below 1, so a fail setting of 0 never fails a load and a fill of 1 never
// leaves one unfilled.
double SimulatedAdNetwork::Draw() { return static_cast<double>(draws() >> 11) * 0x1.0p-53; }

// The delay counts from the clock of the latest Pump, not from the moment of the call.
void SimulatedAdNetwork::After(double seconds, Callback work) { due.push_back({now + seconds, nextOrder++, std::move(work)}); }

void SimulatedAdNetwork::Later(double seconds, Callback callback) {
    After(seconds, [this, callback = std::move(callback)] { Deliver(callback); });
}

// Blocks until the callback has returned, in worker mode too, so a callback must not wait for the
// calling thread.
void SimulatedAdNetwork::Deliver(const Callback& callback) const {
    if (!callback) return;
    if (!settings.workerThread) {
        callback();
        return;
    }
    // The SDKs call back on threads of their own. Joined at once, so the order of deliveries (and
    // so of what the executor queues) is the order they fell due.
    std::thread worker(callback);
    worker.join();
}

void SimulatedAdNetwork::Pump(double clock) {
    now = clock;
    while (true) {
        auto next = std::min_element(due.begin(), due.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        if (next == due.end() || next->at > now) return;
        // The entry is moved out and erased before it runs, because the work may queue more and so
        // reallocate the vector. Work queued with no delay is due at once and runs in this same
        // Pump.
        auto work = std::move(next->work);
        due.erase(next);
        work();
    }
}

void SimulatedAdNetwork::Initialize(Callback done) {
    After(settings.start, [this, done = std::move(done)] {
        initialized = true;
        Deliver(done);
    });
}

void SimulatedAdNetwork::Load(const std::string& unitId, AdKind kind, LoadDone done) {
    ++counts.loads;
    After(settings.latency, [this, unitId, kind, done = std::move(done)] {
        // Both draws every time, so one setting's change never shifts the other's sequence.
        const double failDraw = Draw(), fillDraw = Draw();
        std::optional<AdError> error;
        // With fail 0.1 and fill 0.8, draws of 0.05 and 0.5 fail, 0.5 and 0.85 give no fill, and
        // 0.5 and 0.3 fill the unit.
        if (failDraw < settings.fail) {
            ++counts.failed;
            error = AdError{0, "Internal error"};
        } else if (fillDraw >= settings.fill) {
            ++counts.unfilled;
            error = AdError{3, "No fill"};
        } else {
            ++counts.filled;
            loaded[unitId] = {kind};
        }
        Deliver([done, error] {
            if (done) done(error);
        });
    });
}

bool SimulatedAdNetwork::IsReady(const std::string& unitId) const { return loaded.count(unitId) > 0; }

void SimulatedAdNetwork::Discard(const std::string& unitId) { loaded.erase(unitId); }

AdRevenue SimulatedAdNetwork::Earned(const std::string& unitId, AdKind kind, const std::string& placement) const {
    AdRevenue r;
    r.network = name;
    r.adSource = name;
    r.unitId = unitId;
    r.kind = kind;
    r.placement = placement;
    // Kinds that are not full-screen earn a tenth: a revenue setting of 0.005 pays a banner
    // 0.0005, which is 500 micros.
    r.value = IsFullScreen(kind) ? settings.revenue : settings.revenue / 10;
    r.valueMicros = std::llround(r.value * 1e6);
    return r;
}

void SimulatedAdNetwork::Show(const std::string& unitId, const std::string& placement, ShowHandlers handlers) {
    auto held = loaded.find(unitId);
    if (held == loaded.end()) {
        Deliver([handlers] {
            if (handlers.failedToShow) handlers.failedToShow(AdError{4, "Ad not ready"});
        });
        return;
    }
    const AdKind kind = held->second.kind;
    if (!IsFullScreen(kind)) {
        // A banner stays loaded: it shows until hidden or dropped, and pays as it shows.
        if (stage && kind == AdKind::Banner) stage->ShowBanner(name, unitId, true, 50, [this, handlers] {
            ++counts.clicks;
            Deliver(handlers.clicked);
        });
        ++counts.shown;
        revenue.push_back(Earned(unitId, kind, placement));
        Deliver([handlers, paid = revenue.back()] {
            if (handlers.paid) handlers.paid(paid);
        });
        return;
    }
    // Taken out before the failure draw, so a failed show uses the ad up too and the unit needs a
    // new Load.
    loaded.erase(held);
    if (Draw() < settings.showFail) {
        Deliver([handlers] {
            if (handlers.failedToShow) handlers.failedToShow(AdError{1, "Ad failed to show"});
        });
        return;
    }
    PlayFullScreen(unitId, kind, placement, std::move(handlers));
}

void SimulatedAdNetwork::PlayFullScreen(const std::string& unitId, AdKind kind, const std::string& placement, ShowHandlers handlers) {
    ++counts.shown;
    revenue.push_back(Earned(unitId, kind, placement));
    Deliver(handlers.opened);
    Deliver([handlers, paid = revenue.back()] {
        if (handlers.paid) handlers.paid(paid);
    });
    auto ended = [this, kind, handlers](bool completed) {
        ++(completed ? counts.completed : counts.closedEarly);
        if (completed && IsRewarded(kind)) Deliver(handlers.rewarded);
        Deliver(handlers.closed);
    };
    if (!stage) {
        After(settings.length, [ended] { ended(true); });
        return;
    }
    AdStage::FullScreen ad{name, unitId, placement, kind, settings.length};
    // The flag is shared because the callback may be copied. A second report of the end from the
    // stage is ignored, so one ad is never counted or rewarded twice.
    auto once = std::make_shared<bool>(false);
    stage->ShowFullScreen(
        ad,
        [this, handlers] {
            ++counts.clicks;
            Deliver(handlers.clicked);
        },
        [ended, once](bool completed) {
            if (*once) return;
            *once = true;
            ended(completed);
        });
}

void SimulatedAdNetwork::HideBanner(const std::string& unitId) {
    auto held = loaded.find(unitId);
    // The stage is told only the network's name, so a unit holding another kind of ad must be
    // turned away here. A unit with nothing loaded still hides the banner.
    if (held != loaded.end() && held->second.kind != AdKind::Banner) return;
    if (stage) stage->HideBanner(name);
}

}  // namespace services
