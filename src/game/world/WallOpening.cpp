#include "game/world/WallOpening.h"

#include "engine/NavigationSystem.h"

namespace Halvane::Brumalo::WallOpening {

bool Hide(const std::vector<engine::Ref<engine::SceneObject>>& walls) {
    bool opened = false;
    for (auto& wall : walls)
        if (wall && wall->activeSelf()) {
            wall->SetActive(false);
            opened = true;
        }
    // Opened during play, after the mesh was built: walk through the new doors.
    auto& navigation = engine::NavigationSystem::Instance();
    if (opened && navigation.IsBuilt()) navigation.Rebuild();
    return opened;
}

}  // namespace Halvane::Brumalo::WallOpening
