/*
 * Tracks the wall volumes overlapping a sensor and derives isColliding and target from that list
 * after every change.
 */
#include "game/player/CollisionSide.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CollisionSide);

void CollisionSide::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Wall)) return;
    // Removing the wall before appending it prevents duplicates and moves it to the back, which
    // Refresh reads as the most recent.
    std::erase_if(walls, [&other](const auto& w) { return !w || w.Get() == &other; });
    walls.emplace_back(&other);
    Refresh();
}

void CollisionSide::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(Tags::Wall)) return;
    std::erase_if(walls, [&other](const auto& w) { return !w || w.Get() == &other; });
    Refresh();
}

// The engine ends this sensor's pairs when it goes inactive and re-enters them when it comes back.
void CollisionSide::OnDisable() {
    walls.clear();
    Refresh();
}

void CollisionSide::Refresh() {
    std::erase_if(walls, [](const auto& w) { return !w; });
    isColliding = !walls.empty();
    // With A then B touched, target is B; leaving B makes it A again.
    target = isColliding ? engine::Ref<engine::SceneObject>(&walls.back()->gameObject()) : nullptr;
}

}  // namespace Halvane::Brumalo
