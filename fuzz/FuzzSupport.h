#pragma once
// Shared by the fuzz targets (libFuzzer): a quiet, fresh engine world for each input, and a way to
// stop on a broken promise so that libFuzzer keeps the input that showed it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"

namespace fuzz {

// A promise of the code under test did not hold: abort, and libFuzzer saves the input.
inline void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Every input starts from a new engine and an empty in-memory store; nothing is printed.
inline void FreshWorld() {
    static bool quiet = [] {
        engine::Log::SetConsoleEnabled(false, false);
        return true;
    }();
    (void)quiet;
    engine::Engine::Reset();
    engine::Platform::Reset();
    engine::SceneFile::ClearTemplateCache();
    engine::Prefs::UseInMemory();
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
