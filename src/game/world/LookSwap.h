#pragma once
// A look replaced by another template, as rooms and staff change theirs on an upgrade. The new
// look is made first, under the old root's parent and in its local pose, so that a template that
// cannot be made leaves the old look in place (logged, naming the owner); then the old root goes
// with its children, last first, and the new root takes its place.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

// The new root, or null when `visualGraphic` is unset or the template made nothing.
engine::Transform* SwapLook(engine::Ref<engine::Transform>& visualGraphic, const std::string& look, std::string_view owner);

}  // namespace Halvane::Brumalo
