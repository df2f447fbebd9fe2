#pragma once
// The scenes of the build by index, as authored in SceneList/SceneList.json: the loading screen
// at 0, the inn at 1. A run may put another scene at an index (--scene puts its scene in the
// inn's place). A scene that is not listed has no index (-1). Read once per engine.
#include <string>
#include <vector>

namespace engine {

class SceneList {
public:
    static constexpr const char* ResourcePath = "SceneList/SceneList";

    static int BuildIndexOf(const std::string& sceneName);   // -1 when not listed
    static std::string NameAt(int index);                     // empty when there is none
    static void SetScene(int index, std::string sceneName);   // for this engine only
    static int ActiveBuildIndex();                            // the active scene's

private:
    static std::vector<std::string>& Names();
};

}  // namespace engine
