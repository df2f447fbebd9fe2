#pragma once
// Changing the look of a room or a staff member: the new look is made from its template beside
// the old one, takes over the old one's local pose, and the old one goes. The new look is made
// first, so a missing template leaves the old look in place (and is logged, naming `owner`).
#include <string>
#include <string_view>

#include "engine/Transform.h"

namespace Halvane::Brumalo {

// The new look's root, or null when its template is missing.
engine::Transform* SwapLook(engine::Transform& old, const std::string& look, std::string_view owner);

}  // namespace Halvane::Brumalo
