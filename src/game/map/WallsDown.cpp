/*
 * Hides the given walls and rebuilds the navigation mesh at most once per call, only when a wall
 * changed and a mesh already exists.
 */
#include "game/map/WallsDown.h"

#include "engine/NavigationSystem.h"

namespace Halvane::Brumalo {

void TakeDownWalls(const std::vector<engine::Ref<engine::SceneObject>>& walls) {
    bool opened = false;
    for (auto& wall : walls)
        if (wall && wall->activeSelf()) {
            wall->SetActive(false);
            opened = true;
        }
    auto& navigation = engine::NavigationSystem::Instance();
    if (opened && navigation.IsBuilt()) navigation.Rebuild();
}

}  // namespace Halvane::Brumalo
