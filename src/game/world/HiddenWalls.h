#pragma once
// Opens a part of the inn: hides the walls that keep it closed and, when the navigation mesh was
// already built, rebuilds it so walkers find the new doors.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

void HideWalls(const std::vector<engine::Ref<engine::SceneObject>>& walls);

}  // namespace Halvane::Brumalo
