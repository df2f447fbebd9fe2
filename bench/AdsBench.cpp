// What advertising costs a frame: the networks' pump with nothing due and with loads in flight,
// one load answered on a worker thread (the thread is made and joined per callback), and the
// policy's readiness query the reward buttons make.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "services/AdNetworks.h"

namespace {

services::AdNetworks& Networks(const char* choice) {
    std::string error;
    auto settings = services::AdNetworkSettings::Parse(choice, error);
    if (!settings) throw std::runtime_error(error);
    services::AdNetworkSettings::ChooseForRun(*settings);
    return services::AdNetworks::Instance();
}

void BM_PumpWithLoadsInFlight(benchmark::State& state) {
    engine::Engine world;
    auto& networks = Networks("fill=1,fail=0,latency=500,thread=main");
    for (int64_t i = 0; i < state.range(0); ++i)
        networks.Admob().Load("unit" + std::to_string(i), services::AdKind::Interstitial, nullptr);
    double now = 0;
    for (auto _ : state) networks.Pump(now += 1e-6);
    state.SetLabel(networks.Admob().Busy() ? "loads in flight" : "nothing due");
}
BENCHMARK(BM_PumpWithLoadsInFlight)->Arg(0)->Arg(8)->Arg(64);

void BM_LoadAnsweredOn(benchmark::State& state) {
    engine::Engine world;
    auto& networks = Networks(state.range(0) ? "fill=1,fail=0,latency=0,thread=worker" : "fill=1,fail=0,latency=0,thread=main");
    double now = 0;
    int answers = 0;
    for (auto _ : state) {
        networks.Admob().Load("unit", services::AdKind::Rewarded, [&answers](std::optional<services::AdError>) { ++answers; });
        networks.Pump(now += 1);
    }
    benchmark::DoNotOptimize(answers);
    state.SetLabel(state.range(0) ? "worker thread" : "main thread");
}
BENCHMARK(BM_LoadAnsweredOn)->Arg(0)->Arg(1);

void BM_HasRewardVideo(benchmark::State& state) {
    engine::Engine world;
    engine::Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    Networks("fill=1,fail=0,latency=0.5,start=0.1,thread=main");
    AdsManager::Instance()->SetSource(std::make_unique<AdsPolicy>(services::AdNetworks::Instance()));
    world.StepSeconds(8, 0.02f);   // past the start-up (without a stage the consent service answers by itself)
    bool ready = false;
    for (auto _ : state) ready ^= AdsManager::Instance()->HasRewardVideo();
    benchmark::DoNotOptimize(ready);
}
BENCHMARK(BM_HasRewardVideo);

}  // namespace
