/*
 * Answers which of two components comes first without numbering the tree: it climbs the parent
 * links from both objects to a shared level, then asks the nearest list holding both sides which
 * it meets first. That list is one object's components, one parent's children or one scene's
 * roots. Nothing is cached, so a call costs two climbs and one scan, and a move shows in the next
 * call.
 */
#include "frontend/sim/TreeOrder.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace frontend {

namespace {

using engine::SceneObject;

const SceneObject* ParentOf(const SceneObject* o) {
    const engine::Transform* p = o->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

int Depth(const SceneObject* o) {
    int depth = 0;
    for (o = ParentOf(o); o; o = ParentOf(o)) ++depth;
    return depth;
}

// Zero or fewer levels leave the object as it is, so Before can lift both sides without asking
// which is deeper: depths 5 and 3 give 2 and -2, and just the first climbs.
const SceneObject* Lift(const SceneObject* o, int levels) {
    for (; levels > 0; --levels) o = ParentOf(o);
    return o;
}

// Which of two members of `list` comes first.
template <class T> bool FirstOf(const std::vector<std::unique_ptr<T>>& list, const T* a, const T* b) {
    for (auto& member : list) {
        if (member.get() == a) return true;
        if (member.get() == b) return false;
    }
    return false;
}

int SceneRank(const engine::Scene& scene) {
    auto& engine = engine::Engine::Instance();
    if (&scene == &engine.ActiveScene()) return 0;
    return &scene == &engine.PersistentScene() ? 1 : 2;
}

}  // namespace

bool TreeOrder::Before(const engine::Component& a, const engine::Component& b) {
    const SceneObject* objectA = &a.gameObject();
    const SceneObject* objectB = &b.gameObject();
    if (objectA == objectB) return FirstOf(objectA->Components(), &a, &b);
    // Both at the same depth; one that is the other's ancestor comes first (an object's
    // components come before its children's).
    const int depthA = Depth(objectA), depthB = Depth(objectB);
    const SceneObject* upA = Lift(objectA, depthA - depthB);
    const SceneObject* upB = Lift(objectB, depthB - depthA);
    if (upA == objectB) return false;
    if (upB == objectA) return true;
    // Then up to the two siblings below the nearest common parent.
    while (ParentOf(upA) != ParentOf(upB)) upA = ParentOf(upA), upB = ParentOf(upB);
    // With no common parent both sides are roots, perhaps of different scenes. The scenes' ranks
    // must be compared first, since one scene's root list can't order a root of another.
    if (const SceneObject* parent = ParentOf(upA)) {
        const engine::Transform& t = parent->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const SceneObject* child = &t.GetChild(i)->gameObject();
            if (child == upA) return true;
            if (child == upB) return false;
        }
        return false;
    }
    const int rankA = SceneRank(upA->scene()), rankB = SceneRank(upB->scene());
    if (rankA != rankB) return rankA < rankB;
    return FirstOf(upA->scene().Roots(), upA, upB);
}

}  // namespace frontend
