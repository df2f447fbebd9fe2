#pragma once
// A look replaced by another template, as rooms and staff change theirs on an upgrade. The new
// look is made first, under the old root's parent and in its local pose, so that a template that
// cannot be made leaves the old look in place (logged, naming the owner); then the old root goes
// with its children, last first, and the new root takes its place.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

// The new root, or null when `visualGraphic` is unset or the template made nothing.
engine::Transform* SwapLook(engine::Ref<engine::Transform>& visualGraphic, const std::string& look, std::string_view owner);

// The template of look `option` (from 1) of catalogue level `lv` of `id`; empty when there is
// none. A level the catalogue lacks is logged with `missingLevel`, a format taking the id (an
// empty one says nothing); a look the level lacks, by the catalogue.
std::string LookOfLevel(const std::string& id, uint32_t lv, uint32_t option, std::string_view missingLevel);

}  // namespace Halvane::Brumalo
