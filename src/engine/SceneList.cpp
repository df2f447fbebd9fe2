/*
 * Maps scene names to build indices and back, using a list kept in the engine's slots. Names reads
 * the list on first use, and lookups and changes go through it, so an entry put in by SetScene is
 * seen by later lookups but not written back.
 */
#include "engine/SceneList.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The optional tells a list not read yet from one that is empty.
struct SceneNames {
    std::optional<std::vector<std::string>> names;
};
}  // namespace

std::vector<std::string>& SceneList::Names() {
    auto& slot = Engine::Instance().slots().Get<SceneNames>();
    if (slot.names) return *slot.names;
    slot.names.emplace();
    auto json = Resources::LoadJson(ResourcePath);
    // Without a list file the names stay empty, and that result is kept.
    if (!json) return *slot.names;
    auto scenes = json->find("scenes");
    if (scenes == json->end() || !scenes->is_array())
        throw ResourceError(Resources::PathOf(ResourcePath).string() + ": field 'scenes': expected an array of scene names");
    for (auto& scene : *scenes) {
        if (!scene.is_string())
            throw ResourceError(Resources::PathOf(ResourcePath).string() + ": field 'scenes': expected an array of scene names");
        slot.names->push_back(scene.get<std::string>());
    }
    return *slot.names;
}

// The first match wins when a name is listed twice.
int SceneList::BuildIndexOf(const std::string& sceneName) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == sceneName) return static_cast<int>(i);
    return -1;
}

std::string SceneList::NameAt(int index) {
    const auto& names = Names();
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

void SceneList::SetScene(int index, std::string sceneName) {
    if (index < 0) return;
    auto& names = Names();
    // Fills the gap with empty names: setting index 4 in a list of 2 leaves 2 and 3 empty.
    if (static_cast<size_t>(index) >= names.size()) names.resize(static_cast<size_t>(index) + 1);
    names[static_cast<size_t>(index)] = std::move(sceneName);
}

int SceneList::ActiveBuildIndex() { return BuildIndexOf(Engine::Instance().ActiveScene().name); }

}  // namespace engine
