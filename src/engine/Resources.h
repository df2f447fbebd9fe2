#pragma once
// Authored content under data/resources/, addressed by path without extension. The data folder
// is the current engine's: every engine starts from BRUMALO_DATA, else the build's data folder.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/OneLine.h"

namespace engine {

// A resource or scene file that exists but cannot be used; the message names file, object and field
// on one line, whatever names the file holds (OneLine).
class ResourceError : public std::runtime_error {
public:
    explicit ResourceError(const std::string& message) : std::runtime_error(OneLine(message)) {}
};

// The engine's content state: where authored content lives and the templates read from it.
struct ResourceState {
    ResourceState();
    std::filesystem::path dataFolder;
    std::map<std::string, nlohmann::ordered_json> templates;   // by resource path; SceneFile's
    std::optional<std::string> broken;                          // the first broken file a hook met
};

class Resources {
public:
    static std::filesystem::path DataFolder();                 // BRUMALO_DATA, else the build's data folder
    static void SetDataFolder(std::filesystem::path folder);   // forgets the templates read so far
    // "GameData/GameData" -> <data>/resources/GameData/GameData.json
    static std::filesystem::path PathOf(std::string_view path);
    static bool Exists(std::string_view path);
    // nullopt when the file is missing; ResourceError when it is not valid JSON or passes the
    // limits of JsonText (nesting, numbers).
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);
    static nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& file);  // throws ResourceError

    // Content found broken while playing (a template or look that a hook, routine or callback
    // loads): the engine goes on with the frame, as with any error, and keeps the first such
    // message here instead of logging it; the front ends end the program with it (exit 3) after
    // the frame. True when `error` was kept (a ResourceError, the first one).
    static bool NoteIfBroken(const std::exception& error);
    static const std::optional<std::string>& Broken();
};

}  // namespace engine
