#pragma once
// The order in which Engine::FindObjectsOfType meets components: the active scene, then the
// persistent one; roots in their scene's order; an object's components in the order they were
// added, then its children, depth first. Read from the scenes as they are now, so that it holds
// across every move, for lists that are kept sorted instead of found again.
namespace engine {
class Component;
}

namespace frontend {

class TreeOrder {
public:
    // Whether `a` comes before `b`; both live, in the active or the persistent scene.
    static bool Before(const engine::Component& a, const engine::Component& b);
};

}  // namespace frontend
