#include <benchmark/benchmark.h>

#include "engine/Log.h"

// Cost of one debug line reaching one capturing sink.
static void BM_LogDebugLine(benchmark::State& state) {
    engine::LogCapture capture;
    for (auto _ : state) {
        engine::Log::Debug("a debug line of ordinary length");
        if (state.iterations() % 4096 == 0) capture.Clear();
    }
}
BENCHMARK(BM_LogDebugLine);
