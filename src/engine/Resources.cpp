/*
 * Finds and parses JSON content below a data folder. The state lives in the current engine, and
 * State() looks it up on each call. A resource path is turned into a file path, the file is read
 * whole and then parsed, and a failure to open or parse it comes out as a ResourceError naming the
 * file.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/JsonText.h"

namespace engine {
namespace {
ResourceState& State() { return Engine::Instance().resources(); }
}  // namespace

ResourceState::ResourceState() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("BRUMALO_DATA"); env && *env) dataFolder = env;
    else dataFolder = BRUMALO_DATA_DIR;
}

std::filesystem::path Resources::DataFolder() { return State().dataFolder; }

bool Resources::NoteIfBroken(const std::exception& error) {
    // Only the first ResourceError is kept; for a later one the answer is false, as for other
    // errors.
    if (!dynamic_cast<const ResourceError*>(&error) || State().broken) return false;
    State().broken = error.what();
    return true;
}

const std::optional<std::string>& Resources::Broken() { return State().broken; }

void Resources::SetDataFolder(std::filesystem::path folder) {
    auto& state = State();
    state.dataFolder = std::move(folder);
    // Templates are keyed by resource path without the folder, so old ones would answer for the
    // new folder's files.
    state.templates.clear();
}

std::filesystem::path Resources::PathOf(std::string_view path) {
    return State().dataFolder / "resources" / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) { return std::filesystem::is_regular_file(PathOf(path)); }

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    auto file = PathOf(path);
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    return ReadJsonFile(file);
}

nlohmann::ordered_json Resources::ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ResourceError(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    try {
        return JsonText::Parse(text.str());
    } catch (const JsonTextError& e) {
        throw ResourceError(fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    }
}

}  // namespace engine
