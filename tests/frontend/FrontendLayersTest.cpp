// Only the desktop front end may see SDL: the engine, the services and the game stay portable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

bool IncludesSdl(const std::filesystem::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"](SDL2/|SDL[A-Za-z0-9_]*\.h))");
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (std::regex_search(line, include)) return true;
    return false;
}

}  // namespace

TEST(FrontendLayers, NoSourceOutsideTheFrontEndIncludesSdl) {
    const std::filesystem::path src = std::filesystem::path(BRUMALO_SOURCE_DIR) / "src";
    const std::filesystem::path frontend = src / "frontend";
    std::vector<std::string> offenders;
    int frontendFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc")) continue;
        const bool inFrontend = entry.path().string().rfind(frontend.string() + "/", 0) == 0;
        if (!IncludesSdl(entry.path())) continue;
        if (inFrontend) ++frontendFiles;
        else offenders.push_back(std::filesystem::relative(entry.path(), src).string());
    }
    EXPECT_TRUE(offenders.empty()) << "SDL included by: " << ::testing::PrintToString(offenders);
    // The scan looked in the right place: the desktop front end itself does include SDL.
    EXPECT_GT(frontendFiles, 0);
}
