#pragma once
// One thing the camera tour shows: the object to follow, and an offset that travels with the view
// (the tour camera keeps its own framing).
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

struct View {
    engine::Ref<engine::Transform> obj;
    engine::Vector3 offset;

    bool operator==(const View& other) const { return obj == other.obj && offset == other.offset; }
};

}  // namespace Halvane::Brumalo
