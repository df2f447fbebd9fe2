// The layers' include rules over src/: engine <- services <- core <- frontend. The engine includes
// only itself, the services only the engine, the framework core (tesk) nothing of the core folders
// after it, no core folder the front end; only the desktop front end sees SDL. The framework
// modules (app) reach back into the game for the catalogue alone, by the list below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& Src() {
    static const fs::path src = fs::weakly_canonical(fs::path(BRUMALO_SOURCE_DIR) / "src");
    return src;
}

bool IsSource(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// One include line of a source under src/.
struct Include {
    std::string file;     // the including file, relative to src/
    std::string target;   // as written between the quotes or brackets
    bool angled = false;
    std::string folder;   // for a quoted include of a file under src/: its top folder there, else ""
    std::string header;   // ... and its path relative to src/
};

// A quoted include names a file rooted at src/ or, failing that, beside the including file.
void Resolve(Include& inc, const fs::path& file) {
    for (const fs::path& candidate : {Src() / inc.target, file.parent_path() / inc.target}) {
        if (!fs::exists(candidate)) continue;
        const fs::path rel = fs::weakly_canonical(candidate).lexically_relative(Src());
        if (rel.empty() || *rel.begin() == "..") return;
        inc.folder = rel.begin()->string();
        inc.header = rel.generic_string();
        return;
    }
}

const std::vector<Include>& AllIncludes() {
    static const std::vector<Include> all = [] {
        static const std::regex line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
        std::vector<Include> found;
        for (const auto& entry : fs::recursive_directory_iterator(Src())) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string text;
            std::smatch m;
            while (std::getline(in, text)) {
                if (!std::regex_search(text, m, line)) continue;
                Include inc{entry.path().lexically_relative(Src()).generic_string(), m[2], m[1] == "<", "", ""};
                if (!inc.angled) Resolve(inc, entry.path());
                found.push_back(inc);
            }
        }
        return found;
    }();
    return all;
}

std::string TopFolder(const std::string& file) { return file.substr(0, file.find('/')); }

struct LayerRule {
    const char* name;
    const char* folder;                  // under src/
    std::set<std::string> folders;       // folders under src/ it may include from
    std::set<std::string> headers = {};  // single headers it may include beyond those folders
};
void PrintTo(const LayerRule& rule, std::ostream* os) { *os << rule.name; }

// The framework folders and what lies below them.
const std::set<std::string> Framework = {"engine", "services", "tesk", "app", "ads", "analytics"};

// What the framework modules (app) may include of the game: the catalogue, its records and its
// progress interface, which the progress store and the inventory read, save and implement.
const std::set<std::string> CatalogueForTheFramework = {
    "game/catalogue/GameData.h",           // the catalogue
    "game/catalogue/CatalogueProgress.h",  // the saved progress it reads, implemented by UserDataProgress
    "game/catalogue/ExpandAreaStatus.h",   // catalogue records that the inventory saves
    "game/catalogue/ObjectInOnsen.h",
    "game/catalogue/ObjectInToilet.h",
    "game/GameEnums.h",          // ObjectType of a saved ObjectData
    "game/EventDefine.h",        // OnSakuraChanged and OnUpLevel, announced by UserData
};

const LayerRule layerRules[] = {
    {"Engine", "engine", {"engine"}},
    {"Services", "services", {"engine", "services"}},
    {"Tesk", "tesk", {"engine", "services", "tesk"}},
    {"App", "app", Framework, CatalogueForTheFramework},
    {"Ads", "ads", Framework},
    {"Analytics", "analytics", Framework},
    {"Game", "game", {"engine", "services", "tesk", "app", "ads", "analytics", "game"}},   // all but the front end
};

class LayerIncludes : public ::testing::TestWithParam<LayerRule> {};

}  // namespace

TEST_P(LayerIncludes, NameOnlyTheLayersBelowAndTheListedHeaders) {
    const LayerRule& rule = GetParam();
    std::vector<std::string> offenders;
    for (const Include& inc : AllIncludes()) {
        if (TopFolder(inc.file) != rule.folder || inc.folder.empty()) continue;
        if (rule.folders.count(inc.folder) || rule.headers.count(inc.header)) continue;
        offenders.push_back(inc.file + " -> " + inc.header);
    }
    EXPECT_TRUE(offenders.empty()) << rule.folder << "/ includes: " << ::testing::PrintToString(offenders);
}

INSTANTIATE_TEST_SUITE_P(Folders, LayerIncludes, ::testing::ValuesIn(layerRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layers, TheScanResolvesIncludesOfEveryFolder) {
    std::map<std::string, int> resolved;
    for (const Include& inc : AllIncludes())
        if (!inc.folder.empty()) ++resolved[TopFolder(inc.file)];
    for (const char* folder : {"engine", "tesk", "app", "game", "frontend"}) EXPECT_GT(resolved[folder], 0) << folder;
}

TEST(Layers, NoSourceOutsideTheFrontEndIncludesSdl) {
    static const std::regex sdl(R"(^(SDL2/|SDL[A-Za-z0-9_]*\.h))");
    std::vector<std::string> offenders;
    int frontendIncludes = 0;
    for (const Include& inc : AllIncludes()) {
        if (!std::regex_search(inc.target, sdl)) continue;
        if (TopFolder(inc.file) == "frontend") ++frontendIncludes;
        else offenders.push_back(inc.file);
    }
    EXPECT_TRUE(offenders.empty()) << "SDL included by: " << ::testing::PrintToString(offenders);
    // The scan looked in the right place: the desktop front end itself does include SDL.
    EXPECT_GT(frontendIncludes, 0);
}
