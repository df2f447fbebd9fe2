#pragma once
// Shared by the fuzz targets (libFuzzer): an engine world for the code under test, quiet, and a
// way to stop on a broken promise so that libFuzzer keeps the input that showed it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace fuzz {

// A promise of the code under test did not hold: abort, and libFuzzer saves the input.
inline void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// A new engine with an empty in-memory store; with `everyInput` false, one made at the first input
// is kept (for code that leaves nothing in the world). Nothing is printed.
inline void World(bool everyInput) {
    static std::unique_ptr<engine::Engine> world;
    if (world && !everyInput) return;
    world.reset();
    world = std::make_unique<engine::Engine>();
    engine::Log::SetConsoleEnabled(false, false);
    engine::Prefs::UseInMemory();
}

// For every input its own world, so that nothing one input left behind shapes the next.
inline void FreshWorld() { World(true); }

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
