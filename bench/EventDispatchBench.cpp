/*
 * Times a single event dispatch against 1, 10 or 100 listeners on plain objects, on scene
 * components and for an event carrying a string, and once for an event nobody handles. Each
 * benchmark creates an Engine before it asks for the dispatcher, registers its listeners outside
 * the timed loop and leaves only Dispatch inside it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"

using Halvane::Brumalo::EventDefine;

namespace {

struct Counter {
    uint64_t calls = 0;
    // Adds the payload, which is 1 in these benchmarks, so the sum equals the number of calls and
    // the handler has to read the event.
    void OnReward(const EventDefine::RewardSakura& e) { calls += e.sakura; }
};

struct CounterComponent : engine::Component {
    uint64_t calls = 0;
    void OnReward(const EventDefine::RewardSakura& e) { calls += e.sakura; }
};

}  // namespace

// One dispatch to N plain receivers.
static void BM_DispatchPlainReceivers(benchmark::State& state) {
    engine::Engine world;
    auto* bus = Tesk::EventDispatcher::Instance();
    // Sized in full before any address is taken: growing the vector later would move the counters
    // away from the registered pointers.
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (auto& c : counters) bus->AddListener(&c, &Counter::OnReward);
    for (auto _ : state) bus->Dispatch(EventDefine::RewardSakura{1});
    benchmark::DoNotOptimize(counters.front().calls);
    // Counts handler calls, not dispatches: 1000 iterations with 100 listeners report 100000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchPlainReceivers)->Arg(1)->Arg(10)->Arg(100);

// One dispatch to N scene components (each call checks that its receiver still lives).
static void BM_DispatchComponents(benchmark::State& state) {
    engine::Engine world;
    auto* bus = Tesk::EventDispatcher::Instance();
    auto& scene = engine::Engine::Instance().ActiveScene();
    std::vector<CounterComponent*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = scene.CreateObject("counter")->AddComponent<CounterComponent>();
        bus->AddListener(c, &CounterComponent::OnReward);
        counters.push_back(c);
    }
    for (auto _ : state) bus->Dispatch(EventDefine::RewardSakura{1});
    benchmark::DoNotOptimize(counters.front()->calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchComponents)->Arg(1)->Arg(10)->Arg(100);

// A record that owns a string: one copy per dispatch, whatever the number of listeners.
static void BM_DispatchStringRecord(benchmark::State& state) {
    struct Listener {
        size_t length = 0;
        void On(const EventDefine::OnExpandedArea& e) { length += e.areaId.size(); }
    };
    engine::Engine world;
    auto* bus = Tesk::EventDispatcher::Instance();
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto& l : listeners) bus->AddListener(&l, &Listener::On);
    // Built once, so its construction is not timed. At 26 characters the id exceeds the usual
    // small-string buffers, so copying it allocates.
    const EventDefine::OnExpandedArea record{"area_hot_spring_terrace_02"};
    for (auto _ : state) bus->Dispatch(record);
    benchmark::DoNotOptimize(listeners.front().length);
}
BENCHMARK(BM_DispatchStringRecord)->Arg(1)->Arg(10)->Arg(100);

// Nobody listens: the common case for many events.
static void BM_DispatchUnheard(benchmark::State& state) {
    engine::Engine world;
    auto* bus = Tesk::EventDispatcher::Instance();
    Counter c;
    // Listens to a different event, so the dispatcher is not empty when OnStartGame is sent.
    bus->AddListener(&c, &Counter::OnReward);
    for (auto _ : state) bus->Dispatch<EventDefine::OnStartGame>();
}
BENCHMARK(BM_DispatchUnheard);
