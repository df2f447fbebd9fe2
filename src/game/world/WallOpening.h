#pragma once
// Opens the walls an owned part of the inn hides (area barriers, door panels of bedrooms, baths
// and toilet blocks): hides them and, when the navigation mesh is already built, builds it again
// so that guests and staff walk through the new openings.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo::WallOpening {

// Returns whether any wall was standing.
bool Hide(const std::vector<engine::Ref<engine::SceneObject>>& walls);

}  // namespace Halvane::Brumalo::WallOpening
