#pragma once
// Walls that come down when something opens: an area, a bath, a toilet block, the storage.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

// Hides the walls still standing. A navigation mesh already built is rebuilt when anything came
// down, so that guests and staff walk through the new doorways.
void TakeDownWalls(const std::vector<engine::Ref<engine::SceneObject>>& walls);

}  // namespace Halvane::Brumalo
