#pragma once
// A fresh profile folder for one run (`sim`'s new game, a replay's copy of the recorded profile),
// removed with everything in it afterwards; the store is closed first.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Prefs.h"

namespace frontend {

class TempProfile {
public:
    explicit TempProfile(const char* prefix = "brumalo-sim") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary profile folder in " + pattern);
        folder = pattern;
    }
    ~TempProfile() {
        engine::Prefs::CloseCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;
    std::filesystem::path folder;
};

}  // namespace frontend
