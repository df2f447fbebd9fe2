// What reporting costs: the frame path's share (a record queued, a whole tracked event through the
// facade and both back-ends, a remote-config read) and the writer's throughput into a database file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "analytics/TeskByteBrewAnalytics.h"
#include "analytics/Tracking.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "services/AnalyticsStore.h"
#include "services/ByteBrew.h"
#include "services/FirebaseApp.h"
#include "tesk/Excutor.h"
#include "tesk/firebase/TeskFirebaseAnalytic.h"
#include "tesk/remote/RemoteConfig.h"

namespace {

// A world whose facade and back-ends deliver (their stand-ins answer after a few milliseconds).
Tracking* ReadyWorld() {
    engine::Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    services::FirebaseApp::Instance().SetLatency(0);
    services::ByteBrew::Instance().SetLatency(0);
    Tesk::Excutor::Instance();
    auto* tracking = Tracking::Instance();
    tracking->Preload();
    for (int i = 0; i < 2000; ++i) {
        if (Tesk::Api::Analytics::TeskFirebaseAnalytic::Instance()->Available() &&
            Tesk::Api::Analytics::TeskByteBrewAnalytics::Instance()->SdkInitialized())
            break;
        engine::Engine::Instance().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return tracking;
}

}  // namespace

// One record put on the writer's queue: all the frame pays for each delivered call.
static void BM_AnalyticsRecordQueued(benchmark::State& state) {
    engine::Engine world;
    services::AnalyticsStore store(engine::Prefs::InMemory, "bench", "");
    const nlohmann::ordered_json params{{"placement", "home"}, {"screen_name", "Header"}};
    int64_t queued = 0;
    for (auto _ : state) {
        store.Record("firebase", "event", "button_click", params);
        if (++queued % 20000 == 0) {   // kept below the queue's bound, where records would be dropped
            state.PauseTiming();
            store.Flush();
            state.ResumeTiming();
        }
    }
    store.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsRecordQueued)->Unit(benchmark::kNanosecond);

// One tracked event with three parameters through the facade to Firebase, ByteBrew and the custom
// service, on the main thread, once both back-ends are ready.
static void BM_TrackingLogEvent(benchmark::State& state) {
    engine::Engine world;
    auto* tracking = ReadyWorld();
    for (auto _ : state)
        tracking->LogEvent("upgrade_purchase", Tracking::ParameterBuilder::Create("id", "room_1_2").Add("level", 1).Add("price", uint64_t{40}),
                           Tracking::Service::AllExceptAppsFlyerAndFacebook);
    services::AnalyticsStore::Current().Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackingLogEvent)->Unit(benchmark::kMicrosecond);

// The writer's throughput: N records queued and written to a database file in WAL mode.
static void BM_AnalyticsStoreWritesToFile(benchmark::State& state) {
    engine::Engine world;
    const auto file = std::filesystem::temp_directory_path() / "brumalo-bench-analytics.sqlite3";
    const nlohmann::ordered_json params{{"placement", "home"}, {"ad_platform", "admob"}};
    for (auto _ : state) {
        std::filesystem::remove(file);
        services::AnalyticsStore store(file, "bench", "");
        for (int64_t i = 0; i < state.range(0); ++i) store.Record("firebase", "event", "ad_inter_show", params);
        store.Flush();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyticsStoreWritesToFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typed read of a fetched key: the remote text parsed on each read.
static void BM_RemoteConfigGetLong(benchmark::State& state) {
    engine::Engine world;
    ReadyWorld();
    auto* config = Tesk::RemoteConfig::Instance();
    config->AddDefault("ad_inter_capping", int64_t{30});
    for (int i = 0; i < 2000 && !config->Available(); ++i) {
        engine::Engine::Instance().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) benchmark::DoNotOptimize(config->GetLong("ad_inter_capping"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoteConfigGetLong)->Unit(benchmark::kNanosecond);
