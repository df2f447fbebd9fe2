/*
 * Keeps an object's components and its place in the tree in step with the engine. Switching an
 * object on or off, or attaching a component, ends in the engine activating or deactivating
 * components, according to whether the object and all its ancestors are switched on.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), ownerScene(&scene) {}

SceneObject::~SceneObject() {
    MarkDead();
    // Children go first so that their Refs to this parent still read null consistently.
    transformPart.children.clear();
    components.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transformPart; t; t = t->parent())
        if (!t->gameObject().activeFlag) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeFlag == value) return;
    // Compared before and after, since under an inactive parent the flag changes without any
    // component being affected.
    bool was = activeInHierarchy();
    activeFlag = value;
    bool now = activeInHierarchy();
    if (was != now) OnHierarchyActivityChanged(now);
}

namespace {

// Objects whose activity follows this one: itself and descendants not switched off themselves.
void CollectFollowing(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&object);
    auto& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) CollectFollowing(child, out);
    }
}

}  // namespace

void SceneObject::OnHierarchyActivityChanged(bool nowActive) {
    auto& engine = Engine::Instance();
    // Collected before any hook runs, and as Refs, because hooks may destroy or rearrange the
    // objects being visited.
    std::vector<Ref<SceneObject>> objects;
    CollectFollowing(*this, objects);
    for (auto& ref : objects) {
        SceneObject* object = ref.Get();
        if (!object || object->activeInHierarchy() != nowActive) continue;  // a hook changed it again
        // Index loop: hooks may add components to the object.
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component* c = object->components[i].get();
            if (nowActive) {
                engine.ActivateComponent(c);
            } else {
                engine.DeactivateComponent(c);
            }
        }
    }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    ownerScene = scene;
    for (auto& child : transformPart.children) child->SetSceneRecursive(scene);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and registration come before activation, so the component is already attached when it
    // is activated.
    raw->owner = this;
    componentHooks |= raw->Hooks();
    components.push_back(std::move(component));
    auto& engine = Engine::Instance();
    engine.Register(raw);
    componentStamp = engine.ComponentChanges();
    // On an inactive object the component waits until OnHierarchyActivityChanged reaches it.
    if (activeInHierarchy() && !destroying) engine.ActivateComponent(raw);
    return raw;
}

void SceneObject::DontDestroyOnLoad() {
    // Passed up to the root, so it is a whole tree that moves.
    if (transformPart.parent()) transformPart.root()->gameObject().DontDestroyOnLoad();
    else Engine::Instance().MoveToPersistent(this);
}

}  // namespace engine
